/*
 * Decides whether the program may start under the user's regional settings. The check turns the
 * current locale into a name through GetLocaleText and compares that name as text, so the spelling
 * built there decides the result. Main passes true and ends with exit code 0 when the answer is
 * false.
 */
#include "startup/modSettingsCheck.h"

#include "platform/settings/UserLocale.h"
#include "platform/ui/Interaction.h"

namespace modSettingsCheck {

bool CheckRegionalSettings(bool showMessage)
{
    const QString language = GetLocaleText(settings::UserLocale::current(), LOCALE_SLANGUAGE);
    // The match is exact: "English (United States)" from en_US fails, and so does plain "English".
    if (language == QLatin1String("English (British)") || language == QLatin1String("English (United Kingdom)"))
        return true;
    if (showMessage) {
        ui::MsgBox(QStringLiteral("Your regional settings are currently set to; ") + language + QStringLiteral(". ")
                       + QLatin1Char('\n') + QStringLiteral("Pelmar Almont")
                       + QStringLiteral(" requires that the regional settings are set to 'English (United Kingdom)' "
                                        "or English (British).")
                       + QLatin1Char('\n')
                       + QStringLiteral("Please change your settings through Control Panel before running the "
                                        "application."),
                   ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Invalid Regional Settings"));
    }
    return false;
}

QString GetLocaleText(const QLocale &locale, std::int32_t infoType)
{
    if (infoType != LOCALE_SLANGUAGE)
        return QString();
    const QString language = QLocale::languageToString(locale.language());
    // Without a territory the name stands alone, with no brackets, and the check refuses it.
    if (locale.territory() == QLocale::AnyTerritory)
        return language;
    return language + QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
}

} // namespace modSettingsCheck
