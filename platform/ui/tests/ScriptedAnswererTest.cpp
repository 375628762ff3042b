/*
 * Checks the scripted answerer that replies to message boxes, input boxes and choosers in tests. A
 * test queues the prompts it expects with their replies, calls the ordinary UI functions, and then
 * reads back what each prompt showed. Expectations are used in the order they were queued. Where a
 * mismatch must be reported as a test failure, that failure is itself caught and its text checked.
 */
#include "platform/ui/Interaction.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;
using pelmartest::PelmarTest;
using pelmartest::ScriptedAnswerer;
using pelmartest::TextMatcher;
using pelmartest::UnexpectedPrompt;

class ScriptedAnswererTest : public PelmarTest {};

TEST_F(ScriptedAnswererTest, RecordsWhatEachBoxShowsAndAnswersInOrder)
{
    env.answers().expect("First?", vbNo);
    env.answers().expectInput(TextMatcher::startsWith("Name"), QStringLiteral("Ann"));
    env.answers().expect(TextMatcher::contains("third"), vbRetry);

    EXPECT_EQ(MsgBox(QStringLiteral("First?"), vbQuestion + vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(InputBox(QStringLiteral("Name please"), QStringLiteral("Who"), QStringLiteral("Bob")),
              QStringLiteral("Ann"));
    EXPECT_EQ(MsgBox(QStringLiteral("the third"), vbCritical + vbRetryCancel, QStringLiteral("Own title")), vbRetry);

    const auto &p = env.answers().prompts();
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].title, QStringLiteral("Pelmar"));
    // The call passes icon, buttons and default button as one sum; the record holds them taken
    // apart.
    EXPECT_EQ(p[0].buttons, vbYesNo);
    EXPECT_EQ(p[0].icon, vbQuestion);
    EXPECT_EQ(p[0].defaultButton, 2);
    EXPECT_EQ(p[1].kind, PromptKind::Input);
    EXPECT_EQ(p[1].title, QStringLiteral("Who"));
    EXPECT_EQ(p[1].defaultText, QStringLiteral("Bob"));
    EXPECT_EQ(p[2].title, QStringLiteral("Own title"));
    EXPECT_EQ(p[2].icon, vbCritical);
    EXPECT_EQ(env.answers().pending(), 0);
}

TEST_F(ScriptedAnswererTest, FailsOnABoxItWasNotToldToExpect)
{
    // While it lives, this answerer receives the prompts in place of the fixture's, so deliberate
    // failures stay out of the fixture's script.
    ScriptedAnswerer inner;
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(MsgBox(QStringLiteral("Surprise")), UnexpectedPrompt), "unexpected message box \"Surprise\"");
    inner.expect("Expected", vbOK);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(MsgBox(QStringLiteral("Other")), UnexpectedPrompt), "the script expected");
    // Refused prompts are recorded as well, and a mismatch leaves the expectation queued for
    // verify to report.
    EXPECT_EQ(inner.prompts().size(), 2);
    EXPECT_NONFATAL_FAILURE(inner.verify(), "\"Expected\" never came");
}

TEST_F(ScriptedAnswererTest, FailsWhenTheBoxLooksOtherThanExpected)
{
    ScriptedAnswerer inner;
    inner.expect("Printer?", vbOK).title(QStringLiteral("Pelmar")).icon(vbNoIcon).buttons(vbOKOnly);
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("Printer?"), vbExclamation), "icon of");
    // The box offers only OK and Cancel, so the scripted Yes could not have been pressed.
    inner.expect("Gone?", vbYes);
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("Gone?"), vbOKCancel), "has no such button");
    inner.expectInput("Where?", QString());
    // The text matches but the kind does not: an input expectation is not met by a message box.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(MsgBox(QStringLiteral("Where?")), UnexpectedPrompt), "unexpected");
    EXPECT_NONFATAL_FAILURE(inner.verify(), "\"Where?\" never came");
}

TEST_F(ScriptedAnswererTest, AnswersChoosersAndTheirCancel)
{
    env.answers().expectChooser(PromptKind::Folder, "Select folder", QStringLiteral("/data"));
    // A null string as the reply plays the user cancelling the chooser.
    env.answers().expectChooser(PromptKind::OpenFile, "Restore", QString()).proposing(QStringLiteral("/b"));
    EXPECT_EQ(chooseFolder(QStringLiteral("Select folder")), QStringLiteral("/data"));
    EXPECT_EQ(chooseOpenFile(QStringLiteral("Restore"), QStringLiteral("/b"), QStringLiteral("Zip (*.zip)")), QString());
    EXPECT_EQ(env.answers().prompts().at(1).filter, QStringLiteral("Zip (*.zip)"));
}

TEST_F(ScriptedAnswererTest, RecordsOpenedAddressesAndScriptsThePrinter)
{
    EXPECT_TRUE(openUrl(QStringLiteral("https://example.org/")));
    // An empty address reports failure and is left out of the recorded ones.
    EXPECT_FALSE(openUrl(QString()));
    EXPECT_EQ(env.answers().openedUrls(), QStringList{QStringLiteral("https://example.org/")});
    EXPECT_FALSE(hasDefaultPrinter());
    env.answers().setDefaultPrinter(true);
    EXPECT_TRUE(hasDefaultPrinter());
}
