#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

// The regional-settings gate of the start.
namespace modSettingsCheck {

// The locale information the program asks for: the language name with its country.
inline constexpr std::int32_t LOCALE_SLANGUAGE = 0x00000002;

// Returns true when the user's locale is named "English (United Kingdom)" or "English (British)".
// Otherwise returns false and, when showMessage, first warns in a box titled
// "Invalid Regional Settings".
bool CheckRegionalSettings(bool showMessage);

// Returns a locale's information text, e.g. "English (United Kingdom)" for en_GB and
// LOCALE_SLANGUAGE; "" for an information type it does not know.
QString GetLocaleText(const QLocale &locale, std::int32_t infoType);

} // namespace modSettingsCheck
