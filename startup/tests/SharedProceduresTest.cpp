/*
 * Checks two helpers that report to the user by message box: the printer check and the removal of
 * one character from a text. Both are driven by tables whose rows also say whether a box must
 * appear; if so, its answer is queued before the call that shows it.
 */
#include "platform/ui/Interaction.h"
#include "startup/RemoveCharacter.h"
#include "startup/modSetupGlobal.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct PrinterCase {
    const char *action;
    const char *message; // shown when no printer is found; nullptr: nothing
};

void PrintTo(const PrinterCase &c, std::ostream *os) { *os << c.action; }

class CheckPrinterTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(CheckPrinterTest, TellsTheUserOnlyForPrintAndPreview)
{
    const PrinterCase &c = GetParam();
    const QString action = QString::fromLatin1(c.action);
    // With a printer present no box is expected for any action, so nothing is queued before this
    // first call.
    env.answers().setDefaultPrinter(true);
    EXPECT_TRUE(modSetupGlobal::CheckPrinter(action));

    env.answers().setDefaultPrinter(false);
    if (c.message)
        env.answers().expect(c.message, ui::vbOK).title(QStringLiteral("Pelmar")).icon(ui::vbNoIcon).buttons(ui::vbOKOnly);
    // The result is false whatever the action; the action decides only whether the user is told.
    EXPECT_FALSE(modSetupGlobal::CheckPrinter(action));
}

// Actions are matched with their case: "print" brings a box, "Print" is as silent as "export".
INSTANTIATE_TEST_SUITE_P(Actions, CheckPrinterTest, ::testing::Values(
    PrinterCase{"print", "Printer not found - please connect the printer"},
    PrinterCase{"preview", "Printer not found - Print Preview is not available"},
    PrinterCase{"Print", nullptr},
    PrinterCase{"export", nullptr}),
    [](const auto &info) { return std::string(info.param.action); });

// Where complains is set, result equals text: a refused call leaves the text as it was.
struct RemoveCase {
    const char *name;
    const char *text;
    const char *character;
    const char *result;
    bool complains;
};

void PrintTo(const RemoveCase &c, std::ostream *os) { *os << c.name; }

class RemoveCharacterTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveCharacterTest, RemovesOneCharacterOrComplains)
{
    const RemoveCase &c = GetParam();
    if (c.complains)
        env.answers().expect("String must be a single character", ui::vbOK)
            .title(QStringLiteral("Text box numeric validation")).icon(ui::vbCritical);
    // RemoveCharacter changes its argument in place, so it gets a variable of its own that is
    // compared afterwards.
    QString text = QString::fromUtf8(c.text);
    // The pound sign takes two bytes in UTF-8 but is one QChar once decoded. Read as Latin-1 it
    // would count as two characters and be refused.
    StandardFunctions::RemoveCharacter(text, QString::fromUtf8(c.character));
    EXPECT_EQ(text, QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(Texts, RemoveCharacterTest, ::testing::Values(
    RemoveCase{"EveryOccurrence", "£1,000,000", ",", "£1000000", false},
    RemoveCase{"CaseSensitive", "aAa", "a", "A", false},
    RemoveCase{"PoundSign", "£12", "£", "12", false},
    RemoveCase{"NotThere", "12", "%", "12", false},
    RemoveCase{"TwoCharacters", "1,000", ",0", "1,000", true},
    RemoveCase{"EmptyCharacter", "1,000", "", "1,000", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
