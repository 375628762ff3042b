// A whole run as Main drives it: the splash and its set-up, the hand-over to the main window with its
// open dialog, and the end of the run when the main window closes.
#include "shell/tests/ShellFixture.h"

#include "platform/settings/UserLocale.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalHook.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "shell/frmSplash.h"
#include "startup/modSetupGlobal.h"

#include <QFile>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class ProgramRunTest : public pelmartest::ShellTest {};

TEST_F(ProgramRunTest, MainShowsTheSplashThenTheMainWindowAndEndsWhenTheMainWindowCloses)
{
    settings::UserLocale::set(QLocale(QStringLiteral("en_GB")));
    QStringList seen;
    // Once the set-up has finished, a click on the splash hands over at once (a click while it runs,
    // where the set-up lets events through, does nothing).
    std::function<void()> clickWhenSetUp = [&] {
        if (!frmSplash().SetupFinished()) {
            frmSplash().picSplash.Click();
            QTimer::singleShot(0, clickWhenSetUp);
            return;
        }
        seen << QStringLiteral("splash %1").arg(frmSplash().Visible());
        frmSplash().picSplash.Click();
    };
    QTimer::singleShot(0, clickWhenSetUp);
    modals.expect(QStringLiteral("frmOpen"), [&](ui::Form &f) {
        seen << QStringLiteral("main window %1").arg(frmMDI().Visible());
        static_cast<class frmOpen &>(f).cmdCancel.setValue(true);
        // The user closes the main window; the backup question comes and No closes it.
        QTimer::singleShot(0, [] { frmMDI().mnuExit.trigger(); });
    });
    env.answers().expect(QStringLiteral("Do you wish to take a Backup now?"), ui::vbNo);
    EXPECT_EQ(modSetupGlobal::Main(), 0);
    EXPECT_EQ(seen, (QStringList{"splash 1", "main window 1"}));
    // The run let go of the database on its way out.
    EXPECT_EQ(modSetupGlobal::objActiveDetails, nullptr);
}

TEST_F(ProgramRunTest, ADamagedDatabaseEndsTheRunAfterOneBoxWithAFailedStatus)
{
    settings::UserLocale::set(QLocale(QStringLiteral("en_GB")));
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(16384, '\x5a'));
    file.close();
    env.answers()
        .expect(pelmartest::TextMatcher::startsWith(QStringLiteral("The database '")), ui::vbOK)
        .title(QStringLiteral("Database Failure"));
    EXPECT_NE(modSetupGlobal::Main(), 0);
    // That box and nothing more.
    EXPECT_EQ(env.answers().messages().size(), 1) << env.answers().messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace
