#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

/*
 * The text rules of the date box, free of any widget: which texts name dates, their day numbers,
 * the digit layouts and the formatted text of the child box.
 */
namespace prjDateTB::DateTextRules {

// Returns the date that a text names in the general reading (day, month, year; "/" or "-").
std::optional<vb::Date> generalDate(const QString &text);

// True when text names a date, or does once every first character of seperatorInDate is read as "/".
bool isActualDate(const QString &text, const QString &seperatorInDate);

// Returns the day number of a date text, the first character of seperatorInDate read as "/".
// Raises vb::RuntimeError 13 when the text names no date.
std::int32_t actualDateLong(const QString &text, const QString &seperatorInDate);

// Lays a text of digits out as a date: eight digits ddmmyyyy as dd/mm/yyyy (fourDigitYear), six
// digits ddmmyy as dd/mm/yy. A text holding anything but digits, or digits of another length,
// comes back unchanged (and so names no date).
QString digitLayout(const QString &text, bool fourDigitYear);

// Writes a day number as dd, seperator, mm, seperator and the year (four or two digits).
QString writeDate(std::int32_t dayNumber, QChar seperator, bool fourDigitYear = true);

// The formatted text of the child box: the text read as a date and written in the display format
// ("dd/mm/yyyy", "dd-mm-yyyy" or "dd.mm.yyyy"); a text of six or eight digits is read through its
// digit layout; a text that names no date comes back unchanged.
QString formattedText(const QString &text, const QString &displayFormat);

// The mask and display format of a separator code: "##-##-####" and "dd-mm-yyyy" for 45.
QString maskOf(std::int32_t seperator);
QString displayFormatOf(std::int32_t seperator);

} // namespace prjDateTB::DateTextRules
