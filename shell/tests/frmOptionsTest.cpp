/*
 * Checks what the options dialog stores, how it changes the File menu and when it switches the
 * database. The fixture's constructor shows the main window, and showOptions runs a test's lambda
 * while the modal dialog is up; that lambda has to close the dialog. Checks inside the lambda see
 * the dialog's controls, while checks after it see the stored settings, the menus and the shared
 * objActiveDetails. Tests that change the path first copy the database, so that both paths lead to
 * a real file, and queue an expected prompt before the dialog is triggered.
 */
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/Prompt.h"
#include "shell/frmMDI.h"
#include "shell/frmOptions.h"
#include "startup/modSetupGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;

namespace {

// Two tests expect this wording, one answering No and the other Yes.
const QString kChangeQuestion = QStringLiteral(
    "Warning any changes you have made to disposals but not yet saved will be lost.Do you wish to proceed?");

class frmOptionsTest : public pelmartest::ShellTest {
protected:
    frmOptionsTest() { showMainWindow(); }

    // Shows the dialog from Tools > Options... and acts on it while it is up; the action closes it.
    void showOptions(std::function<void(class frmOptions &)> act)
    {
        // The handler has to be queued before the trigger, because the modal dialog holds
        // trigger() until act has closed it. The word class is needed in front of frmOptions,
        // since the function of the same name hides the type.
        modals.expect(QStringLiteral("frmOptions"), [act](ui::Form &f) { act(static_cast<class frmOptions &>(f)); });
        frmMDI().Options.trigger();
    }

    // Copies the current database into a second folder under the test's root and returns the path
    // of the copy. QFile::copy does not overwrite, so a second call in the same test would record
    // a failure.
    QString otherDatabase()
    {
        const QString path = env.root() + QStringLiteral("/Other/Pelmar.mdb");
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(QFile::copy(databasePath(), path));
        return path;
    }

    // Resolving links and relative parts lets two spellings of one path compare equal. A file that
    // does not exist gives an empty string, so the answer means something only when both files
    // exist.
    static bool sameFile(const QString &a, const QString &b) { return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath(); }
};

TEST_F(frmOptionsTest, TheRecentListBoxKeepsToItsRules)
{
    showOptions([](class frmOptions &options) {
        ASSERT_EQ(options.chkRecentAcq.Value(), ui::vbChecked);
        EXPECT_EQ(options.txtAcqsList.Text(), QStringLiteral("5"));
        EXPECT_FALSE(options.cmdApply.Enabled());
        // The steps run in one dialog, and each starts from what the one before left. Unticking
        // shows 0 and locks the box; ticking again gives 4, not the 5 it opened with. Numbers are
        // held to 1 to 12, so 15 becomes 12, and 0 or -3 becomes 1. The text "x" leaves 1 showing,
        // and one stepUp from the last 1 gives 2.
        const struct {
            std::function<void()> act;
            QString text;
            bool enabled;
        } steps[] = {
            {[&] { options.chkRecentAcq.setValue(ui::vbUnchecked); }, QStringLiteral("0"), false},
            {[&] { options.chkRecentAcq.setValue(ui::vbChecked); }, QStringLiteral("4"), true},
            {[&] { options.txtAcqsList.setText(QStringLiteral("15")); }, QStringLiteral("12"), true},
            {[&] { options.txtAcqsList.setText(QStringLiteral("0")); }, QStringLiteral("1"), true},
            {[&] { options.txtAcqsList.setText(QStringLiteral("x")); }, QStringLiteral("1"), true},
            {[&] { options.txtAcqsList.setText(QStringLiteral("-3")); }, QStringLiteral("1"), true},
            {[&] { options.udAcqList.stepUp(); }, QStringLiteral("2"), true},
        };
        for (const auto &step : steps) {
            step.act();
            EXPECT_EQ(options.txtAcqsList.Text(), step.text);
            EXPECT_EQ(options.txtAcqsList.Enabled(), step.enabled);
        }
        // Apply was off when the dialog opened and the edits have turned it on. Cancel then has to
        // drop them all, so the stored count is still 5 afterwards.
        EXPECT_TRUE(options.cmdApply.Enabled());
        options.cmdCancel.setValue(true);
    });
    EXPECT_EQ(setting(QStringLiteral("ActiveFileList")), QStringLiteral("5"));
}

TEST_F(frmOptionsTest, TurningTheRecentListOffStoresZeroAndEmptiesTheFileMenu)
{
    // A visible entry is needed first; otherwise the checks after OK would pass on a menu that had
    // been empty all along.
    frmMDI().tavryFile.FileLoaded(QStringLiteral("Shares in Acme"));
    ASSERT_TRUE(frmMDI().mnuLast[0].Visible());
    showOptions([](class frmOptions &options) {
        options.chkRecentAcq.setValue(ui::vbUnchecked);
        options.cmdOK.setValue(true);
    });
    EXPECT_EQ(setting(QStringLiteral("ActiveFileList")), QStringLiteral("0"));
    frmMDI().mnuLast.forEach([](ui::Menu &entry) { EXPECT_FALSE(entry.Visible()); });
    EXPECT_FALSE(frmMDI().mnuDash2.Visible());
}

TEST_F(frmOptionsTest, ALongerRecentListRebuildsTheFileMenu)
{
    showOptions([](class frmOptions &options) {
        options.txtAcqsList.setText(QStringLiteral("8"));
        options.cmdApply.setValue(true);
        // Apply stores the change and turns itself off while the dialog stays open. The Cancel
        // that follows must not undo it, so the 8 is kept.
        EXPECT_FALSE(options.cmdApply.Enabled());
        options.cmdCancel.setValue(true);
    });
    EXPECT_EQ(setting(QStringLiteral("ActiveFileList")), QStringLiteral("8"));
    // The new count has to reach tavryFile's limit and the menu array as well as the stored
    // setting.
    EXPECT_EQ(frmMDI().tavryFile.MaxItems(), 8);
    EXPECT_EQ(frmMDI().mnuLast.Count(), 8);
}

TEST_F(frmOptionsTest, TheBackupOptionAloneLeavesApplyOffButOKStoresIt)
{
    showOptions([](class frmOptions &options) {
        options.chkBackup.setValue(ui::vbUnchecked);
        // This box does not turn Apply on, so OK has to store the option whatever the state of
        // Apply.
        EXPECT_FALSE(options.cmdApply.Enabled());
        options.cmdOK.setValue(true);
    });
    EXPECT_EQ(setting(QStringLiteral("BackupOnExit")), QStringLiteral("False"));
    // The close now asks nothing.
    EXPECT_TRUE(frmMDI().Unload());
}

TEST_F(frmOptionsTest, ChangingTheAnnualExemptionOptionAsksForTheCheckAgain)
{
    // Set as though the check had already been made, so that the false read after OK shows the
    // dialog's reset.
    frmMDI().blnAutoCheckedForThisClient = true;
    showOptions([](class frmOptions &options) {
        options.chkAutoAnnual.setValue(ui::vbUnchecked);
        options.cmdOK.setValue(true);
    });
    EXPECT_EQ(setting(QStringLiteral("AutoAnnual")), QStringLiteral("False"));
    EXPECT_FALSE(frmMDI().blnAutoCheckedForThisClient);
}

TEST_F(frmOptionsTest, OptionsAreStoredAndShownAgainAfterARestart)
{
    showOptions([](class frmOptions &options) {
        options.chkAutoAnnual.setValue(ui::vbUnchecked);
        options.chkBackup.setValue(ui::vbUnchecked);
        options.txtAcqsList.setText(QStringLiteral("7"));
        options.cmdOK.setValue(true);
    });
    // A new run reads what the last one stored.
    ui::FormRegistry::resetAll();
    // The dialog is shown directly here, not through the main window's menu, so its handler is
    // queued by hand before Show, which returns only once the dialog is closed.
    modals.expect(QStringLiteral("frmOptions"), [this](ui::Form &f) {
        auto &options = static_cast<class frmOptions &>(f);
        EXPECT_EQ(options.chkAutoAnnual.Value(), ui::vbUnchecked);
        EXPECT_EQ(options.chkBackup.Value(), ui::vbUnchecked);
        EXPECT_EQ(options.chkRecentAcq.Value(), ui::vbChecked);
        EXPECT_EQ(options.txtAcqsList.Text(), QStringLiteral("7"));
        EXPECT_TRUE(sameFile(options.txtDbPath.Text(), databasePath()));
        options.cmdCancel.setValue(true);
    });
    frmOptions().Show(ui::vbModal);
}

TEST_F(frmOptionsTest, AnUnchangedDatabasePathAsksNothingAndKeepsTheAcquisitions)
{
    // With an acquisition open, a path taken as changed would bring up the question. None is
    // queued, so OK has to see that the path is the same.
    frmMDI().mnuNew.trigger();
    showOptions([](class frmOptions &options) { options.cmdOK.setValue(true); });
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);
    EXPECT_EQ(setting(QStringLiteral("AutoUpdate Path")), QStringLiteral("(none)"));
}

TEST_F(frmOptionsTest, AChangedPathWithAcquisitionsOpenAsksAndNoKeepsTheOldDatabase)
{
    // Read before the dialog opens, because this is the text the path box has to return to.
    const QString old = setting(QStringLiteral("Database Path"));
    const QString other = otherDatabase();
    frmMDI().mnuNew.trigger();
    frmMDI().mnuNew.trigger();
    // Besides giving the answer, the chain checks how the question looks. Of the Yes and No
    // buttons the second is the default, so pressing Enter keeps the unsaved work.
    env.answers()
        .expect(kChangeQuestion, ui::vbNo)
        .title(QStringLiteral("Database Change"))
        .icon(ui::vbExclamation)
        .buttons(ui::vbYesNo)
        .defaultButton(2);
    showOptions([other, old](class frmOptions &options) {
        options.txtDbPath.setText(other);
        options.cmdApply.setValue(true);
        // After No the dialog stays open, and the path box goes back to the old path although
        // Apply was pressed with the other one.
        EXPECT_EQ(options.txtDbPath.Text(), old);
        options.cmdCancel.setValue(true);
    });
    EXPECT_EQ(objActiveDetails->colAcq.size(), 2);
    EXPECT_EQ(setting(QStringLiteral("Database Path")), old);
    EXPECT_TRUE(sameFile(objActiveDetails->dbMain.Name(), databasePath()));
    // The update path follows the folder of the path that was entered, even though the database
    // change was refused: a file at /Other/Pelmar.mdb under the root gives /Other/Updates/.
    EXPECT_EQ(setting(QStringLiteral("AutoUpdate Path")), QFileInfo(other).path() + QStringLiteral("/Updates/"));
}

TEST_F(frmOptionsTest, AChangedPathAnsweredYesClosesTheAcquisitionsAndOpensTheNewFile)
{
    const QString other = otherDatabase();
    frmMDI().mnuNew.trigger();
    frmMDI().mnuNew.trigger();
    env.answers().expect(kChangeQuestion, ui::vbYes);
    showOptions([other](class frmOptions &options) {
        options.txtDbPath.setText(other);
        options.cmdOK.setValue(true);
    });
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());
    // The flag has to be down again once the change is over. The checks after it cover both the
    // stored path and the file that is really open.
    EXPECT_FALSE(modSetupGlobal::blnChangingDatabase);
    EXPECT_EQ(setting(QStringLiteral("Database Path")), other);
    EXPECT_TRUE(sameFile(objActiveDetails->dbMain.Name(), other));
}

TEST_F(frmOptionsTest, AChangedPathWithNothingOpenReopensWithoutAsking)
{
    const QString other = otherDatabase();
    // With no acquisition open there is nothing to lose, so no answer is queued and OK goes
    // straight to the new file.
    showOptions([other](class frmOptions &options) {
        options.txtDbPath.setText(other);
        options.cmdOK.setValue(true);
    });
    EXPECT_TRUE(sameFile(objActiveDetails->dbMain.Name(), other));
}

TEST_F(frmOptionsTest, AnEmptyPathCanOnlyBeCancelledAndBrowsingListsOnlyPelmarMdb)
{
    const QString other = otherDatabase();
    env.answers().expectChooser(ui::PromptKind::OpenFile, QStringLiteral("Select Pelmar Database"), other);
    showOptions([other](class frmOptions &options) {
        options.txtDbPath.setText(QString());
        // An empty path turns off both OK and Apply. The path picked through Browse fills the box
        // and turns OK on again.
        EXPECT_FALSE(options.cmdOK.Enabled());
        EXPECT_FALSE(options.cmdApply.Enabled());
        options.cmdBrowse.setValue(true);
        EXPECT_EQ(options.txtDbPath.Text(), other);
        EXPECT_TRUE(options.cmdOK.Enabled());
        options.cmdCancel.setValue(true);
    });
    // The chooser is the last prompt recorded, so its filter can be read here. The Cancel after
    // browsing must leave the stored path at the original database.
    EXPECT_EQ(env.answers().prompts().last().filter, QStringLiteral("Pelmar Database (Pelmar.mdb)"));
    EXPECT_TRUE(sameFile(setting(QStringLiteral("Database Path")), databasePath()));
}

} // namespace
