#pragma once

#include <QString>

// Number masks of Format; used by Format.cpp only.
namespace vb::numericmask {

// Returns True when the mask holds a digit place "0" or "#" outside quoted text.
bool hasDigitPlaces(const QString &mask);
// Formats a finite number with up to four ";"-separated sections; significantDigits is 15 for a
// Double and 7 for a Single.
QString formatNumber(double value, int significantDigits, const QString &mask);
// Returns the text of the fourth (Null) section, or "" when the mask has none.
QString nullText(const QString &mask);

} // namespace vb::numericmask
