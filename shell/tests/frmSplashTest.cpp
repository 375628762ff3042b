/*
 * Checks that showing the start-up window runs the whole set-up, and that a click or a timer tick
 * afterwards hands over to the main window just once. Neither may take effect before the set-up
 * has finished. The hand-over brings up the open dialog, so the tests use that dialog and the
 * set-up's own prompt as the moments at which to send further clicks and ticks.
 */
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/HandlerGuard.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

using pelmartest::TextMatcher;

namespace {

class frmSplashTest : public pelmartest::ShellTest {
protected:
    // Queues a handler for the open dialog that runs whileUp, if one is given, and then cancels.
    // Call it before the click or tick that starts the hand-over, because the dialog comes up
    // inside that call.
    void cancelOpenDialog(std::function<void()> whileUp = {})
    {
        modals.expect(QStringLiteral("frmOpen"), [whileUp](ui::Form &f) {
            if (whileUp)
                whileUp();
            static_cast<class frmOpen &>(f).cmdCancel.setValue(true);
        });
    }
};

TEST_F(frmSplashTest, LoadShowsTheVersionAndRunsTheWholeSetUp)
{
    // Set beforehand, so that the false read below shows that it was cleared.
    modSetupGlobal::blnOpenFromMenu = true;
    frmSplash().Show();
    EXPECT_TRUE(frmSplash().SetupFinished());
    EXPECT_EQ(frmSplash().lblVersion.Caption(), QStringLiteral("Version: 1.0"));
    EXPECT_FALSE(frmSplash().lblCopyright.Caption().isEmpty());
    EXPECT_EQ(frmSplash().Label1.Caption(), QStringLiteral("Pelmar Almont"));
    EXPECT_FALSE(modSetupGlobal::blnOpenFromMenu);
    ASSERT_TRUE(modSetupGlobal::objActiveDetails);
    EXPECT_TRUE(modSetupGlobal::objActiveDetails->dbMain.IsOpen());
    // The window takes the size of its picture.
    EXPECT_EQ(frmSplash().window()->size(), QSize(401, 285));
    EXPECT_FALSE(frmMDI().Loaded());
}

TEST_F(frmSplashTest, VistaTestShowsTenNumberedBoxesTheFirstSevenBeforeTheSetUp)
{
    // The setting has to be stored before Show, as the boxes come up during the load. The loop
    // queues boxes 1 to 8; 9 and 10 carry another prefix and are queued after it.
    store(QStringLiteral("Vista Test"), QStringLiteral("on"));
    for (int n = 1; n <= 8; ++n)
        env.answers().expect(QStringLiteral("frmSplash:Form_Load ") + QString::number(n), ui::vbOK).buttons(ui::vbOKOnly).icon(ui::vbNoIcon);
    // The set-up names itself in the procedure name from then on.
    env.answers().expect(QStringLiteral("SetupDetails9"), ui::vbOK);
    env.answers().expect(QStringLiteral("SetupDetails10"), ui::vbOK);
    frmSplash().Show();
    EXPECT_TRUE(frmSplash().SetupFinished());
}

TEST_F(frmSplashTest, NeitherClickNorTickHandsOverWhileTheSetUpAsksItsQuestions)
{
    // A path that leads nowhere makes the set-up stop and ask.
    const QString missing = env.root() + QStringLiteral("/elsewhere/Pelmar.mdb");
    store(QStringLiteral("Database Path"), missing);
    const QString prompt = QStringLiteral("The Pelmar.mdb cannot be found at '") + missing
                           + QStringLiteral("'.\nPlease specify another file location.");
    // The click and the tick arrive while the set-up's question is still up. The real path queued
    // below then lets the set-up finish.
    pelmartest::ReentrantAnswerer reentry(env.answers(), prompt, [] {
        frmSplash().picSplash.Click();
        frmSplash().Timer1.Tick();
        EXPECT_FALSE(frmMDI().Loaded());
    });
    env.answers().expectInput(prompt, databasePath());
    frmSplash().Show();
    ASSERT_TRUE(frmSplash().SetupFinished());
    EXPECT_FALSE(frmMDI().Loaded());

    // Once set up, a click opens the main window at once.
    cancelOpenDialog();
    frmSplash().picSplash.Click();
    EXPECT_TRUE(frmMDI().Visible());
    EXPECT_FALSE(frmSplash().Loaded());
}

TEST_F(frmSplashTest, ATickOrClickDuringTheHandOverStartsNoSecondOne)
{
    frmSplash().Show();
    cancelOpenDialog([] {
        frmSplash().Timer1.Tick();
        frmSplash().picSplash.Click();
        // The splash stays until the hand-over that opened the main window has finished.
        EXPECT_TRUE(frmSplash().Loaded());
    });
    frmSplash().Timer1.Tick();
    // The outer tick and the tick and click inside the dialog make three triggers, yet the dialog
    // was shown once.
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("frmOpen")});
    EXPECT_TRUE(frmMDI().Visible());
    EXPECT_FALSE(frmSplash().Loaded());
}

TEST_F(frmSplashTest, AbortInTheMainWindowsLoadEndsTheRunFromTheHandOver)
{
    frmSplash().Show();
    // The main window's clean-up queries find no database.
    modSetupGlobal::objActiveDetails->dbMain.Close();
    // The error arises in the main window's load, but the answer Abort has to end the run by the
    // time the tick returns.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in MDIForm_Load\n")), ui::vbAbort);
    frmSplash().Timer1.Tick();
    EXPECT_TRUE(HandlerGuard::RunEnded());
}

} // namespace
