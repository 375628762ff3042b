/*
 * Tests the main window from start-up to closing: its progress bar and status text, menus,
 * toolbar, recent list, deletion, backup, the annual exemption check and replication. A test first
 * prepares settings and rows, then queues the answers and dialog callbacks it expects, and only
 * then triggers the command, because message boxes and modal dialogs come up inside that call. The
 * outcome is read from the window, from the shared objActiveDetails with its open acquisitions and
 * main database, or from row counts.
 */
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "components/loaddata/frmLoad.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/HandlerGuard.h"
#include "shell/frmMDI.h"
#include "shell/frmOpen.h"
#include "startup/ProgramEnd.h"
#include "startup/modButtonCode.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;
using pelmartest::TextMatcher;

namespace {

class frmMDITest : public pelmartest::ShellTest {
protected:
    // Chooses the row of the acquisition in the record picker (or cancels it for 0).
    void pickInDeletePicker(qint32 id)
    {
        // Only queues the callback; the caller triggers the menu afterwards. Cancel returns early
        // so that OK is not pressed as well. The picker's rows have the key "!" and the
        // acquisition's ID, and the acquisition must be listed.
        modals.expect(QStringLiteral("frmLoad"), [id](ui::Form &f) {
            auto &picker = static_cast<Selvane::frmLoad &>(f);
            EXPECT_EQ(picker.Caption(), QStringLiteral("Delete Client"));
            if (id == 0) {
                picker.cmdCancel.setValue(true);
                return;
            }
            picker.lsvLoad.setSelectedItem(&picker.lsvLoad.ListItems(QStringLiteral("!") + QString::number(id)));
            picker.cmdOK.setValue(true);
        });
    }

    // Adds up the rows of an acquisition in four tables. With the rows of storeChildRows a
    // complete acquisition gives 4, child rows without their acquisition give 3, an acquisition
    // alone gives 1 and a deleted one 0.
    int rowsOf(qint32 id)
    {
        const QString n = QString::number(id);
        return rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = ") + n)
               + rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = ") + n)
               + rowCount(QStringLiteral("SELECT * FROM tblEnhancement WHERE AcqID = ") + n)
               + rowCount(QStringLiteral("SELECT * FROM tblAssetStatus WHERE AcqID = ") + n);
    }
};

// A positive argument sets the bar, while zero or a negative one moves it on by a single step, and
// neither passes 100. So 37 with 0 or -5 gives 38, 0 with 55 gives 55, 37 with 250 gives 100, and
// a full bar stays at 100.
TEST_F(frmMDITest, ProgressIncreaseStepsSetsAndCapsTheBar)
{
    showMainWindow();
    const struct {
        int start;
        qint16 toValue;
        int expected;
    } cases[] = {{100, 0, 100}, {37, 0, 38}, {37, 250, 100}, {37, -5, 38}, {0, 55, 55}, {99, -1, 100}};
    for (const auto &c : cases) {
        frmMDI().pbStatus.setValue(c.start);
        frmMDI().ProgressIncrease(c.toValue);
        EXPECT_EQ(frmMDI().pbStatus.Value(), c.expected) << c.start << " with " << c.toValue;
    }
}

// Only an empty caption resets the bar. It is shown as "Ready", yet setting the word "Ready"
// itself leaves the bar at 40, as does any ordinary text tried here.
TEST_F(frmMDITest, AnEmptyStatusShowsReadyAndEmptiesTheBar)
{
    showMainWindow();
    frmMDI().pbStatus.setValue(40);
    frmMDI().lblStatus.setCaption(QStringLiteral("Saving claims data..."));
    EXPECT_EQ(frmMDI().pbStatus.Value(), 40);
    frmMDI().lblStatus.setCaption(QString());
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
    EXPECT_EQ(frmMDI().pbStatus.Value(), 0);
    frmMDI().pbStatus.setValue(40);
    frmMDI().lblStatus.setCaption(QStringLiteral("Ready"));
    EXPECT_EQ(frmMDI().pbStatus.Value(), 40);
}

TEST_F(frmMDITest, LoadCleansUpLooseChildRowsAndOpensTheOpenDialogOnItsNewPage)
{
    startUp();
    // Child rows whose acquisition does not exist. They are stored after startUp but before Show,
    // because the clean-up runs while the main window loads.
    storeChildRows(9999);
    const qint32 kept = storeAcquisition(QStringLiteral("Kept"), QStringLiteral("Ann Smith"));
    storeChildRows(kept);
    // Show brings up the open dialog itself, so its callback has to be waiting already.
    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) {
        auto &open = static_cast<class frmOpen &>(f);
        EXPECT_EQ(open.TabStrip1.SelectedItem().Key(), QStringLiteral("pgNew"));
        ASSERT_EQ(open.lvwOpen.ListItemCount(), 1);
        EXPECT_EQ(open.lvwOpen.ListItems(1).Text(), QStringLiteral("New Disposal"));
        open.cmdCancel.setValue(true);
    });
    frmMDI().Show();

    EXPECT_EQ(rowsOf(9999), 0);
    // The acquisition and its three child rows: the clean-up spares children that have a parent.
    EXPECT_EQ(rowsOf(kept), 4);
    EXPECT_EQ(frmMDI().Caption(), QStringLiteral("Pelmar Almont   1.0"));
    EXPECT_TRUE(frmMDI().Visible());
    // Cancel at start-up leaves the main window without an acquisition window.
    EXPECT_TRUE(objActiveDetails->colAcq.isEmpty());
    EXPECT_EQ(frmMDI().ActiveForm(), nullptr);
}

TEST_F(frmMDITest, AbortInTheLoadStepEndsTheProgram)
{
    startUp();
    // The clean-up queries cannot run without the database.
    objActiveDetails->dbMain.Close();
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in MDIForm_Load\n")), ui::vbAbort)
        .icon(ui::vbCritical)
        .buttons(ui::vbAbortRetryIgnore);
    // Abort leaves Show by an exception, so the open dialog is not reached and no callback is
    // queued for it.
    EXPECT_THROW(frmMDI().Show(), modSetupGlobal::ProgramEnd);
}

TEST_F(frmMDITest, IgnoreInTheLoadStepGoesOnToTheOpenDialog)
{
    startUp();
    objActiveDetails->dbMain.Close();
    // Two messages come in this order: the error itself, then the warning that follows the choice
    // of Ignore. Loading then goes on.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in MDIForm_Load\n")), ui::vbIgnore);
    env.answers().expect(QStringLiteral("Please note that instabilities may occur in the application."), ui::vbOK)
        .title(QStringLiteral("Error Ignored"));
    modals.expect(QStringLiteral("frmOpen"), [](ui::Form &f) { static_cast<class frmOpen &>(f).cmdCancel.setValue(true); });
    // The open dialog cannot list saved acquisitions either; it opens on its New page all the same.
    frmMDI().Show();
    EXPECT_TRUE(frmMDI().Visible());
}

// The first value is the stored setting "User", with nullptr for a setting that was never stored;
// the second tells whether the developer menus show.
class frmMDIDeveloperMenuTest : public frmMDITest, public ::testing::WithParamInterface<std::pair<const char *, bool>> {};

TEST_P(frmMDIDeveloperMenuTest, DeveloperMenusShowOnlyForAUserOtherThanZero)
{
    // Stored before the window is shown, so that it is in place when the window loads.
    if (GetParam().first)
        store(QStringLiteral("User"), QString::fromLatin1(GetParam().first));
    showMainWindow();
    const bool shown = GetParam().second;
    EXPECT_EQ(frmMDI().mnuTest.Visible(), shown);
    EXPECT_EQ(frmMDI().mnuTesting.Visible(), shown);
    EXPECT_EQ(frmMDI().mnuRecordResults.Visible(), shown);
    EXPECT_EQ(frmMDI().mnuShowVariations.Visible(), shown);
    EXPECT_EQ(frmMDI().mnutdash2.Visible(), shown);
    // Shown, each can be chosen.
    for (ui::Menu *entry : {&frmMDI().mnuRecordResults, &frmMDI().mnuShowVariations, &frmMDI().mnuTestForm,
                            &frmMDI().mnuTestInfo, &frmMDI().mnuTesting})
        EXPECT_TRUE(entry->Enabled()) << entry->Name().toStdString();
    // These two do not depend on the user: with no acquisition window open, Close is disabled and
    // Print hidden in all three cases.
    EXPECT_FALSE(frmMDI().mnuClose.Enabled());
    EXPECT_FALSE(frmMDI().mnuPrint.Visible());
}

INSTANTIATE_TEST_SUITE_P(Users, frmMDIDeveloperMenuTest,
                         ::testing::Values(std::pair<const char *, bool>{nullptr, false},
                                           std::pair<const char *, bool>{"0", false},
                                           std::pair<const char *, bool>{"1", true}));

TEST_F(frmMDITest, WithTheRecentListOffTheFileMenuShowsNoEntriesAndIgnoresOpenedOnes)
{
    store(QStringLiteral("ActiveFileList"), QStringLiteral("0"));
    showMainWindow();
    // Reports an opened acquisition directly to the recent list, which must ignore it while it is
    // off. The menu array still has its first element then, only hidden, so the count is 1 and not
    // 0.
    frmMDI().tavryFile.FileLoaded(QStringLiteral("Kept"));
    EXPECT_EQ(frmMDI().mnuLast.Count(), 1);
    EXPECT_FALSE(frmMDI().mnuLast[0].Visible());
    EXPECT_FALSE(frmMDI().mnuDash2.Visible());
}

TEST_F(frmMDITest, ARecentEntryOpensItsAcquisitionAndMovesToTheTop)
{
    showMainWindow();
    storeAcquisition(QStringLiteral("Shares in Acme"), QStringLiteral("Ann Smith"));
    storeAcquisition(QStringLiteral("Holiday cottage"), QStringLiteral("Ann Smith"));
    // The entry reported last goes to the top, so the second call pushes "Shares in Acme" down to
    // place 2.
    frmMDI().tavryFile.FileLoaded(QStringLiteral("Shares in Acme"));
    frmMDI().tavryFile.FileLoaded(QStringLiteral("Holiday cottage"));
    ASSERT_TRUE(frmMDI().mnuDash2.Visible());
    EXPECT_EQ(frmMDI().mnuLast[0].Caption(), QStringLiteral("&1 Holiday cottage"));
    EXPECT_EQ(frmMDI().mnuLast[1].Caption(), QStringLiteral("&2 Shares in Acme"));

    // Index 1 is the second entry, since the array counts from 0 while the captions count from 1.
    // Opening it swaps the two entries and adds no third.
    frmMDI().mnuLast[1].trigger();

    ASSERT_EQ(objActiveDetails->colAcq.size(), 1);
    EXPECT_EQ(objActiveDetails->SaveName(), QStringLiteral("Shares in Acme"));
    EXPECT_EQ(frmMDI().mnuLast[0].Caption(), QStringLiteral("&1 Shares in Acme"));
    EXPECT_EQ(frmMDI().mnuLast[1].Caption(), QStringLiteral("&2 Holiday cottage"));
}

TEST_F(frmMDITest, ToolbarButtonsAreDispatchedByTheirExactTag)
{
    showMainWindow();
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);

    // The same button with its tag in lower case: the comparison respects case, so the click ends
    // in the error message and opens no further acquisition.
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).setTag(QStringLiteral("new"));
    env.answers()
        .expect(QStringLiteral("Error - button not supported"), ui::vbOK)
        .title(QStringLiteral("Pelmar Error"))
        .icon(ui::vbCritical);
    frmMDI().tlbTop.Buttons(QStringLiteral("New")).click();
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);
}

TEST_F(frmMDITest, TheOptimiseEntryAndButtonOpenTheOptimiseDialog)
{
    showMainWindow();
    // Nothing to optimise until an acquisition window says so.
    frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).click();
    EXPECT_FALSE(frmMDI().mnuOptimise.Enabled());
    QStringList shown;
    // Records each modal form by its caption and unloads it at once, so that the command can
    // return. The hook holds a reference to the local list and is therefore cleared before the
    // test ends.
    ui::ModalHook::set([&shown](ui::Form &form) {
        shown << form.Caption();
        form.Unload();
    });
    // The menu entry and the toolbar button are enabled separately; each opens the dialog once,
    // which gives the two captions expected below.
    frmMDI().mnuOptimise.setEnabled(true);
    frmMDI().mnuOptimise.trigger();
    frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).setEnabled(true);
    frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).click();
    ui::ModalHook::clear();
    EXPECT_EQ(shown, (QStringList{"Optimise", "Optimise"}));
    EXPECT_EQ(frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).ToolTipText(), QStringLiteral("Optimise disposal date"));
}

TEST_F(frmMDITest, CancellingTheBackupQuestionKeepsEveryWindowOpen)
{
    showMainWindow();
    frmMDI().mnuNew.trigger();
    env.answers()
        .expect(QStringLiteral("Do you wish to take a Backup now?"), ui::vbCancel)
        .title(QStringLiteral("Backup"))
        .icon(ui::vbQuestion)
        .buttons(ui::vbYesNoCancel);
    // Cancel stops the exit before anything is released: the window, its one acquisition and the
    // database connection are all still there.
    frmMDI().mnuExit.trigger();
    EXPECT_TRUE(frmMDI().Visible());
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);
    EXPECT_TRUE(objActiveDetails->dbMain.IsOpen());
}

TEST_F(frmMDITest, AnsweringYesBacksUpOnTheClosedDatabaseThenCloses)
{
    showMainWindow();
    // The question to the user comes first, then the call of the backup component, which the test
    // answers with Yes for success.
    env.answers().expect(QStringLiteral("Do you wish to take a Backup now?"), ui::vbYes);
    env.answers().expect(backupCall(0, false), ui::vbYes);
    EXPECT_TRUE(frmMDI().Unload());
    EXPECT_FALSE(frmMDI().Loaded());
    // The unload released the active-details object, which closed the database.
    EXPECT_EQ(objActiveDetails, nullptr);
}

TEST_F(frmMDITest, WithoutBackupOnExitTheCloseAsksNothingAndDeletesTheReportWorkbook)
{
    store(QStringLiteral("BackupOnExit"), QStringLiteral("False"));
    showMainWindow();
    QFile workbook(env.programFolder() + QStringLiteral("/Pelmar Report.xls"));
    ASSERT_TRUE(workbook.open(QIODevice::WriteOnly));
    // Closed before the unload, because Windows does not normally delete a file that is still
    // open. An empty file is enough, as only its existence is checked.
    workbook.close();
    // No answer is queued: with the setting off, closing goes ahead without the backup question.
    EXPECT_TRUE(frmMDI().Unload());
    EXPECT_FALSE(workbook.exists());
}

TEST_F(frmMDITest, BackupAndRestoreCloseTheDatabaseAroundTheComponentAndReopenIt)
{
    showMainWindow();
    // Job 0 is the backup and job 1 the restore. The database has to be open again after each
    // round, whether the job succeeded or was cancelled, or the next command would have no data to
    // work on.
    const struct {
        ui::Menu *entry;
        int job;
        int answer; // Yes: the job succeeds; No: the user cancelled it
    } cases[] = {{&frmMDI().mnuBackup, 0, ui::vbYes}, {&frmMDI().mnuRestore, 1, ui::vbNo}, {&frmMDI().mnuBackup, 0, ui::vbNo}};
    for (const auto &c : cases) {
        env.answers().expect(backupCall(c.job, false), c.answer);
        c.entry->trigger();
        EXPECT_TRUE(objActiveDetails->dbMain.IsOpen()) << c.job;
    }
}

TEST_F(frmMDITest, DeleteRemovesTheChosenAcquisitionWithItsChildRows)
{
    showMainWindow();
    const qint32 keep = storeAcquisition(QStringLiteral("Keep me"), QStringLiteral("Ann Smith"));
    // An ID beyond the 16-bit range travels whole.
    const qint32 gone = storeAcquisition(QStringLiteral("Bob's shares"), QStringLiteral("Bob Jones"), "01/02/2010",
                                         "01/01/2010", true, 70000);
    storeChildRows(keep);
    storeChildRows(gone);
    // 70000 cut to 16 bits would be 4464. Child rows with that ID, without an acquisition, show
    // whether the delete used the whole number: all 3 must remain.
    storeChildRows(70000 - 65536);
    pickInDeletePicker(gone);
    env.answers()
        .expect(QStringLiteral("Are you sure you wish to delete 'Bob's shares'?"), ui::vbYes)
        .title(QStringLiteral("Delete Acquisition?"))
        .icon(ui::vbExclamation)
        .defaultButton(2);
    // The chosen name has an apostrophe, so this also covers a name that holds the quote character
    // of SQL text.
    frmMDI().mnuDelete.trigger();
    EXPECT_EQ(rowsOf(gone), 0);
    EXPECT_EQ(rowsOf(keep), 4);
    EXPECT_EQ(rowsOf(70000 - 65536), 3);
}

TEST_F(frmMDITest, DeleteCancelledOrAnsweredNoKeepsEverything)
{
    showMainWindow();
    const qint32 id = storeAcquisition(QStringLiteral("Keep me"), QStringLiteral("Ann Smith"));
    storeChildRows(id);
    // A cancelled picker ends the command before the question, so no answer is queued for this
    // first round. The second round chooses the acquisition and answers No. Either way all 4 rows
    // remain.
    pickInDeletePicker(0);
    frmMDI().mnuDelete.trigger();
    pickInDeletePicker(id);
    env.answers().expect(QStringLiteral("Are you sure you wish to delete 'Keep me'?"), ui::vbNo);
    frmMDI().mnuDelete.trigger();
    EXPECT_EQ(rowsOf(id), 4);
}

TEST_F(frmMDITest, ADeleteThatFailsHalfwayLeavesEveryRow)
{
    showMainWindow();
    const qint32 id = storeAcquisition(QStringLiteral("Keep me"), QStringLiteral("Ann Smith"));
    storeChildRows(id);
    // The last of the child deletes fails: the unit of work leaves the stored data as it was.
    objActiveDetails->dbMain.Execute(QStringLiteral("DROP TABLE tblAssetStatus"));
    pickInDeletePicker(id);
    env.answers().expect(QStringLiteral("Are you sure you wish to delete 'Keep me'?"), ui::vbYes);
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in mnuDelete_Click\n")), ui::vbOK);
    frmMDI().mnuDelete.trigger();
    // Counted table by table because rowsOf would also query tblAssetStatus, which was dropped
    // above. The other rows must be back although their deletes came before the one that failed.
    const QString n = QString::number(id);
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = ") + n), 1);
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = ") + n), 1);
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblEnhancement WHERE AcqID = ") + n), 1);
}

TEST_F(frmMDITest, ACommandChosenWhileAnotherWaitsForAnAnswerIsDropped)
{
    showMainWindow();
    const qint32 id = storeAcquisition(QStringLiteral("Keep me"), QStringLiteral("Ann Smith"));
    pickInDeletePicker(id);
    // While the delete's question is up the user chooses Delete again: no second picker comes.
    // Nor does a close of the main window cut the command off.
    pelmartest::ReentrantAnswerer reentry(env.answers(), QStringLiteral("Are you sure you wish to delete 'Keep me'?"), [] {
        frmMDI().mnuDelete.trigger();
        EXPECT_FALSE(frmMDI().Unload());
    });
    // One answer for one question: the dropped command asks nothing. No child rows were stored, so
    // the kept acquisition counts as 1 row.
    env.answers().expect(QStringLiteral("Are you sure you wish to delete 'Keep me'?"), ui::vbNo);
    frmMDI().mnuDelete.trigger();
    EXPECT_EQ(modals.shown().count(QStringLiteral("frmLoad")), 1);
    EXPECT_EQ(rowsOf(id), 1);
}

} // namespace

namespace {

const QString kExemptionQuestion = QStringLiteral(
    "The annual exemption for this disposal date does not matched the saved value. Would you like to update it?");

TEST_F(frmMDITest, TheAnnualExemptionQuestionComesOnceAndNeverOverItself)
{
    showMainWindow();
    const qint32 id = storeAcquisition(QStringLiteral("Old exemption"), QStringLiteral("Ann Smith"));
    // Written straight into the table, to give the stored exemption a value other than the default
    // for its disposal date. The acquisition is opened only afterwards, so that it loads the 5000.
    objActiveDetails->dbMain.Execute(QStringLiteral("UPDATE tblAcquisition SET sngAnnualExemption = 5000 WHERE ID = ")
                                     + QString::number(id));
    objActiveDetails->OpenAcquisition(QStringLiteral("Old exemption"));
    frmAcq &window = *objActiveDetails->ActiveAcquisition();

    // Ticks that come while the question is on the screen ask nothing of their own.
    pelmartest::ReentrantAnswerer reentry(env.answers(), kExemptionQuestion, [] {
        frmMDI().tmrHorrible.Tick();
        frmMDI().tmrHorrible.Tick();
    });
    env.answers()
        .expect(kExemptionQuestion, ui::vbNo)
        .title(QStringLiteral("Annual Exemption"))
        .icon(ui::vbQuestion)
        .buttons(ui::vbYesNo);
    // The first tick asks the question and sets blnAutoCheckedForThisClient even though the answer
    // is No. With the flag set, the next tick asks nothing, so no second answer is queued for it.
    frmMDI().tmrHorrible.Tick();
    EXPECT_TRUE(window.blnLoaded);
    EXPECT_TRUE(frmMDI().blnAutoCheckedForThisClient);
    frmMDI().tmrHorrible.Tick();

    // Once the option changes (or a window unloads) the check is made again.
    frmMDI().blnAutoCheckedForThisClient = false;
    // Yes replaces the saved 5000 with the window's default exemption, which the comparison below
    // confirms.
    env.answers().expect(kExemptionQuestion, ui::vbYes);
    frmMDI().tmrHorrible.Tick();
    EXPECT_EQ(vb::CDbl(window.objAcq->AnnualExemption()), window.DefaultAnnualExemption());
    // Checked again with values that now agree: no question comes, but the flag is set all the
    // same.
    frmMDI().blnAutoCheckedForThisClient = false;
    frmMDI().tmrHorrible.Tick();
    EXPECT_TRUE(frmMDI().blnAutoCheckedForThisClient);
}

TEST_F(frmMDITest, AnEmptyExemptionBoxOrAnOptionTurnedOffDefersTheQuestion)
{
    showMainWindow();
    frmMDI().mnuNew.trigger();
    // A new acquisition has no exemption to compare yet. The tick still marks the window as
    // loaded, but leaves the flag false so that a later tick makes the check.
    frmMDI().tmrHorrible.Tick();
    EXPECT_TRUE(objActiveDetails->ActiveAcquisition()->blnLoaded);
    EXPECT_FALSE(frmMDI().blnAutoCheckedForThisClient);

    const qint32 id = storeAcquisition(QStringLiteral("Old exemption"), QStringLiteral("Ann Smith"));
    objActiveDetails->dbMain.Execute(QStringLiteral("UPDATE tblAcquisition SET sngAnnualExemption = 5000 WHERE ID = ")
                                     + QString::number(id));
    objActiveDetails->OpenAcquisition(QStringLiteral("Old exemption"));
    // Turned off after the acquisition with the differing 5000 is open: the tick asks nothing and
    // leaves the flag false, so the check is put off, not counted as done.
    store(QStringLiteral("AutoAnnual"), QStringLiteral("False"));
    frmMDI().tmrHorrible.Tick();
    EXPECT_FALSE(frmMDI().blnAutoCheckedForThisClient);
}

TEST_F(frmMDITest, SaveAsWithAnUnknownTaxpayerStatusSaysSoAndWritesNothing)
{
    showMainWindow();
    frmMDI().mnuNew.trigger();
    // An index of -1 means that no entry of the list is chosen, so the save finds no status to
    // store and stops with the message.
    objActiveDetails->ActiveAcquisition()->cmbStatus.setListIndex(-1);
    env.answers()
        .expect(QStringLiteral("Unknown acquisition type"), ui::vbOK)
        .title(QStringLiteral("Internal Error"))
        .icon(ui::vbCritical);
    // Enabled by hand so that the command can be triggered in this state.
    frmMDI().mnuSaveAs.setEnabled(true);
    frmMDI().mnuSaveAs.trigger();
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition")), 0);
}

} // namespace

namespace {

TEST_F(frmMDITest, SetSaveButtonSwitchesTheSaveButtonAndTracesForTheDeveloper)
{
    showMainWindow();
    // Called before "Who" is stored, so no message comes; the same call after it shows "acq
    // loaded" first and still switches the button.
    modButtonCode::SetSaveButton(true);
    EXPECT_TRUE(frmMDI().tlbTop.Buttons(QStringLiteral("Save")).Enabled());
    store(QStringLiteral("Who"), QStringLiteral("Test"));
    env.answers().expect(QStringLiteral("acq loaded"), ui::vbOK).buttons(ui::vbOKOnly).icon(ui::vbNoIcon);
    modButtonCode::SetSaveButton(false);
    EXPECT_FALSE(frmMDI().tlbTop.Buttons(QStringLiteral("Save")).Enabled());
}

} // namespace

namespace {

const QString kReplicateQuestion = QStringLiteral(
    "The replicate function replicates the set of data that was last saved for a disposal.\n"
    "This disposal has changed since it was last saved. Do you still wish to proceed?");

TEST_F(frmMDITest, ReplicateAsksOnlyAfterAChangeAndCarriesTheAssetType)
{
    showMainWindow();
    const qint32 id = storeAcquisition(QStringLiteral("Shares in Acme"), QStringLiteral("Ann Smith"));
    // Gives the acquisition a stored period of business use, so that the asset type compared at
    // the end comes from saved data.
    objActiveDetails->dbMain.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                                    "VALUES (") + QString::number(id)
                                     + QStringLiteral(", 1, #2001-05-01#, #2011-05-01#, True)"));
    objActiveDetails->OpenAcquisition(QStringLiteral("Shares in Acme"));
    // The original window stays open throughout, so this reference remains valid after the replica
    // is added.
    frmAcq &parent = *objActiveDetails->ActiveAcquisition();
    const QString assetType = parent.lblAssetGeneral.Caption();

    // A change since the save: the question comes, and No leaves everything as it was.
    parent.txtDescription.setText(QStringLiteral("Changed"));
    env.answers()
        .expect(kReplicateQuestion, ui::vbNo)
        .title(QStringLiteral("Replicate previous data"))
        .icon(ui::vbExclamation)
        .defaultButton(2);
    frmMDI().mnuReplicate.setEnabled(true);
    frmMDI().mnuReplicate.trigger();
    EXPECT_EQ(objActiveDetails->colAcq.size(), 1);

    // Putting the old description back takes the change away, so this time the command runs
    // without a question. It is the present content that counts, not that an edit was once made.
    parent.txtDescription.setText(QStringLiteral("Ordinary shares"));
    frmMDI().mnuReplicate.trigger();
    ASSERT_EQ(objActiveDetails->colAcq.size(), 2);
    // The replica is a second window and becomes the active one; the asset type must have come
    // across with it.
    EXPECT_NE(objActiveDetails->ActiveAcquisition(), &parent);
    EXPECT_EQ(objActiveDetails->ActiveAcquisition()->lblAssetGeneral.Caption(), assetType);
}

} // namespace
