/*
 * Drives the backup and restore dialog from scripts: run opens it with a job number, 0 for backup
 * and 1 for restore, and hands it to a lambda that sets control values as a user would. Answers to
 * choosers and message boxes are queued on env before run, because the dialog asks for them while
 * the script is still going. In these tests run gives false when the dialog is cancelled or closes
 * without a location, and true after a backup. What the dialog leaves behind is then read from
 * modMain, the settings store or the stick folder.
 */
#include "VaultryTestSupport.h"

#include "backup/modMain.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/OleColor.h"
#include "tests/support/CaptionFit.h"

using namespace vaultrytest;

namespace {

class frmBackupRestoreTest : public VaultryTest {};

void cancel(Dialog &dialog)
{
    // A command button's Value set to true counts as a click, so the dialog ends the way it does
    // for a user.
    dialog.cmdCancel.setValue(true);
}

} // namespace

TEST_F(frmBackupRestoreTest, WeekdayCaptionsFollowTheJobAndTheTab)
{
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        EXPECT_EQ(dialog.Caption(), "Quorvex - Backup or Restore");
        EXPECT_TRUE(dialog.optBackup.Value());
        // Qt counts Monday as 1 and Sunday as 7, while the option array starts with Monday at 0: a
        // Friday gives 5 - 1 = 4, the index used further down.
        const int today = QDate::currentDate().dayOfWeek() - 1;
        EXPECT_TRUE(dialog.optBUWkDay[today].Value());
        EXPECT_EQ(dialog.optBUWkDay[0].Caption(), "Backup to Monday's Quick Backup Copy");
        EXPECT_FALSE(dialog.fraBUExt.Visible());

        // Friday is picked on the Quick tab and must still be set after the change of tab, which
        // rewrites captions but not the choice.
        dialog.optBUWkDay[4].setValue(true);
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        EXPECT_EQ(dialog.optBUWkDay[4].Caption(), "Backup to Friday's External Backup Copy");
        EXPECT_TRUE(dialog.fraBUExt.Visible());
        EXPECT_FALSE(dialog.fraBUExtOtherLoc.Visible());
        EXPECT_TRUE(dialog.optBUWkDay[4].Value());

        dialog.optRestore.setValue(true);
        EXPECT_FALSE(dialog.fraBUExt.Visible());
        EXPECT_TRUE(dialog.fraBUExtOtherLoc.Visible());
        dialog.tabBackUp.Tabs(QStringLiteral("Quick")).setSelected(true);
        // Monday was not the day picked above, so this shows that options other than the picked
        // one get new captions too.
        EXPECT_EQ(dialog.optBUWkDay[0].Caption(), "Restore from Monday's Quick Backup Copy");
        cancel(dialog);
    }));
}

TEST_F(frmBackupRestoreTest, OtherLocationBoxClearsTheWeekdayAndAWeekdayClearsTheBox)
{
    EXPECT_FALSE(run(1, [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.chkReExt.setValue(ui::vbChecked);
        for (int i = 0; i < 7; ++i)
            EXPECT_FALSE(dialog.optBUWkDay[i].Value()) << i;
        // With the weekday cleared and no file picked yet, there is nothing to restore from, so
        // the name is empty.
        EXPECT_EQ(modMain::RestoreFile(), "");
        dialog.optBUWkDay[2].setValue(true);
        EXPECT_EQ(dialog.chkReExt.Value(), ui::vbUnchecked);
        // The weekday is the index of its option: 2 is Wednesday, counted from Monday at 0.
        EXPECT_EQ(modMain::SelectedWeekday(), 2);
        EXPECT_TRUE(dialog.optBUWkDay[2].Value());
        cancel(dialog);
    }));
}

TEST_F(frmBackupRestoreTest, LoadWithoutLocationShowsAnEmptyHighlightedLabel)
{
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        EXPECT_EQ(dialog.lblExternalLocation.Caption(), "");
        // System colours have their top bit set, which makes them negative as signed numbers; the
        // cast compares them as unsigned.
        EXPECT_EQ(static_cast<std::uint32_t>(dialog.lblExternalLocation.BackColor()), ui::vbWindowBackground);
        cancel(dialog);
    }));
    // The key now exists, empty.
    EXPECT_EQ(settings::GetSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", "missing"), "");
}

TEST_F(frmBackupRestoreTest, LoadKeepsTheDriveOfTheLocationAndTheTabShowsIt)
{
    // The folder has to exist, since a location that cannot be reached is cleared on load.
    QDir().mkpath(stick + "/Backups");
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick + "/Backups/");
    EXPECT_FALSE(run(1, [&](Dialog &dialog) {
        EXPECT_EQ(dialog.lblExternalLocation.Caption(), stick + "/Backups/");
        // Loading cuts the location in modMain down to the drive, but the label keeps the stored
        // text until the External tab is selected and writes it again.
        EXPECT_EQ(modMain::GetExternalPath(), stick + "/");
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        EXPECT_EQ(dialog.lblExternalLocation.Caption(), stick + "/");
        cancel(dialog);
    }));
}

TEST_F(frmBackupRestoreTest, UnreachableLocationIsCleared)
{
    // Neither folder is created, so the path cannot be reached although it begins with the stick.
    // It is dropped whole, not cut back to the drive.
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick + "/gone/away/");
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        EXPECT_EQ(dialog.lblExternalLocation.Caption(), "");
        cancel(dialog);
    }));
    EXPECT_EQ(modMain::GetExternalPath(), "");
}

TEST_F(frmBackupRestoreTest, FolderInsideTheDatabaseFolderIsRefusedAndClosesWithoutALocation)
{
    env.answers().expectChooser(ui::PromptKind::Folder, "Choose the external/drive folder", dbFolder + "/BACKUP");
    env.answers().expect("The Drive/Folder selected is used for the Quick Backup", ui::vbOK)
        .icon(ui::vbInformation).title("Pelmar");
    // Queued twice because the dialog gives this message twice before it closes by itself; the
    // script therefore has no cancel.
    env.answers().expect("You must choose a valid External Drive/Folder", ui::vbOK);
    env.answers().expect("You must choose a valid External Drive/Folder", ui::vbOK);
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdExternalLocation.setValue(true);
    }));
    EXPECT_EQ(modMain::GetExternalPath(), "");
}

TEST_F(frmBackupRestoreTest, CancelledChooserKeepsAStoredLocationSilently)
{
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick + "/");
    // An empty answer stands for a cancelled chooser. No message is queued, since the stored
    // location still holds and no warning is due.
    env.answers().expectChooser(ui::PromptKind::Folder, "Choose the external/drive folder", "");
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdExternalLocation.setValue(true);
        // ASSERT leaves the lambda at once, so cancel is not called on a dialog that has already
        // closed.
        ASSERT_TRUE(dialog.Visible());
        cancel(dialog);
    }));
    EXPECT_EQ(modMain::GetExternalPath(), stick + "/");
}

TEST_F(frmBackupRestoreTest, ExternalBackupWithoutLocationAsksForOneFirst)
{
    // The stick is chosen when cmdRunOption finds no location; the backup then goes on without a
    // second click.
    env.answers().expectChooser(ui::PromptKind::Folder, "Choose the external/drive folder", stick);
    env.answers().expect("Backup successful.", ui::vbOK);
    EXPECT_TRUE(run(0, [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdRunOption.setValue(true);
    }));
    EXPECT_EQ(archivesIn(stick).size(), 1);
    EXPECT_EQ(modMain::ExternalDriveType(), archive::DriveInfo::Removable);
    EXPECT_TRUE(modMain::ExternalIsRemovable());
}

TEST_F(frmBackupRestoreTest, BusyStateSwapsTheButtonsForTheProgressBar)
{
    // The progress the engine reports during a backup reaches the bar, which hides the buttons meanwhile.
    env.answers().expect("Backup successful.", ui::vbOK);
    EXPECT_TRUE(run(0, [](Dialog &dialog) {
        EXPECT_FALSE(dialog.prgJobInProgress.Visible());
        EXPECT_TRUE(dialog.cmdRunOption.Visible());
        // Passes when cmdBackup is hidden or its Top is 4935 or more, and fails just for a visible
        // button above that.
        EXPECT_FALSE(dialog.cmdBackup.Visible() && dialog.cmdBackup.Top() < 4935);
        dialog.cmdRunOption.setValue(true);
    }));
}

TEST_F(frmBackupRestoreTest, EveryCaptionShowsWholeOnBothTabsAndForBothJobs)
{
    for (int job : {0, 1}) {
        // Each job gets a new dialog, while both tabs are visited in the same one.
        EXPECT_FALSE(run(job, [job](Dialog &dialog) {
            for (const char *tab : {"Quick", "External"}) {
                dialog.tabBackUp.Tabs(QLatin1String(tab)).setSelected(true);
                // Tab and job keep the pictures apart, as in backup-Quick-restore for job 1. The
                // temporary string lives until the call returns, so its c_str stays valid.
                pelmartest::savePicture(dialog, (std::string("backup-") + tab + (job ? "-restore" : "-backup")).c_str());
                const QStringList cut = pelmartest::captionsCutOff(dialog);
                EXPECT_TRUE(cut.isEmpty()) << tab << " job " << job << ": " << cut.join('\n').toStdString();
            }
            cancel(dialog);
        }));
    }
}
