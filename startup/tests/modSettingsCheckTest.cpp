/*
 * Checks that the start-up test of the regional settings accepts British English and refuses the
 * other locales tried here. Most tests replace the user's locale through settings::UserLocale and
 * then call the check, while one reads the locale of the system. The last test follows a refusal
 * through modSetupGlobal::Main, which must end without leaving a window.
 */
#include "platform/settings/UserLocale.h"
#include "platform/ui/Interaction.h"
#include "startup/modSettingsCheck.h"
#include "startup/modSetupGlobal.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char *locale;
    const char *languageName;
    bool british;
};

void PrintTo(const LocaleCase &c, std::ostream *os) { *os << c.locale; }

class modSettingsCheckTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<LocaleCase> {};

// The text is compared in full, including the space before the first line break, so a change to
// the message has to be made here too.
QString warningFor(const QString &languageName)
{
    return QStringLiteral("Your regional settings are currently set to; ") + languageName
           + QStringLiteral(". \nPelmar Almont requires that the regional settings are set to 'English (United "
                            "Kingdom)' or English (British).\nPlease change your settings through Control Panel "
                            "before running the application.");
}

TEST_P(modSettingsCheckTest, LetsOnlyBritishSettingsThrough)
{
    const LocaleCase &c = GetParam();
    settings::UserLocale::set(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(modSettingsCheck::GetLocaleText(settings::UserLocale::current(), modSettingsCheck::LOCALE_SLANGUAGE),
              QString::fromUtf8(c.languageName));

    // Without the message switch a wrong setting shows nothing (the answerer fails on any box).
    EXPECT_EQ(modSettingsCheck::CheckRegionalSettings(false), c.british);
    // Queued only after the silent call above, so a box shown by that call would find no answer
    // waiting.
    if (!c.british)
        env.answers().expect(warningFor(QString::fromUtf8(c.languageName)), ui::vbOK)
            .title(QStringLiteral("Invalid Regional Settings")).icon(ui::vbExclamation).buttons(ui::vbOKOnly);
    EXPECT_EQ(modSettingsCheck::CheckRegionalSettings(true), c.british);
}

INSTANTIATE_TEST_SUITE_P(Locales, modSettingsCheckTest, ::testing::Values(
    LocaleCase{"en_GB", "English (United Kingdom)", true},
    LocaleCase{"en_AU", "English (Australia)", false},
    LocaleCase{"en_US", "English (United States)", false},
    LocaleCase{"de_DE", "German (Germany)", false}),
    [](const auto &info) { return std::string(info.param.locale); });

TEST(modSettingsCheckSystemTest, ReadsTheSystemLocaleAndKnowsOnlyTheLanguageName)
{
    pelmartest::TestEnvironment env;
    // The suite runs under LANG=en_GB.UTF-8.
    EXPECT_TRUE(modSettingsCheck::CheckRegionalSettings(true));
    // A request for anything but LOCALE_SLANGUAGE gives an empty string, even for a locale that is
    // accepted.
    EXPECT_EQ(modSettingsCheck::GetLocaleText(QLocale(QStringLiteral("en_GB")), 0x1001), QString());
}

TEST(modSetupGlobalMainTest, EndsUnderOtherRegionalSettingsAfterTheWarning)
{
    pelmartest::TestEnvironment env;
    settings::UserLocale::set(QLocale(QStringLiteral("en_US")));
    env.answers().expect(warningFor(QStringLiteral("English (United States)")), ui::vbOK);
    // Main returns normally with 0 after the warning, so the exit code does not tell a refusal
    // apart.
    EXPECT_EQ(modSetupGlobal::Main(), 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
