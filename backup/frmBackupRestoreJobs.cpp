// The jobs of the backup and restore dialog: the run of a backup or restore and the answers to the
// backup engine's events.
#include "backup/frmBackupRestore.h"

#include "backup/modFolders.h"
#include "backup/modMain.h"
#include "backup/modRepair.h"
#include "platform/files/FolderAccessChecker.h"
#include "platform/archive/DriveInfo.h"
#include "platform/archive/ResultCode.h"
#include "platform/archive/StagedCopies.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/FileErrors.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <optional>

namespace {

const QString kBackupExternal = QStringLiteral("Quorvex - Backup external");
const QString kSelectFolder = QStringLiteral("\r\nPlease select a data folder to store the backup file.");

// An empty title falls back to the program name. The result is the button pressed, which callers
// with a question compare with vbYes or vbOK.
int box(const QString &text, int style, const QString &title = QString())
{
    return ui::MsgBox(text, style, title.isEmpty() ? modMain::ProgramName() : title);
}

// Adds the time of day as a fraction of a day to the date's whole-day serial: 18:00 is 64800
// seconds, and 64800 / 86400 gives 0.75. The integer division by 1000 drops the milliseconds
// first.
vb::Date toDate(const QDateTime &t)
{
    const QTime time = t.time();
    return vb::Date(vb::fromQDate(t.date()).serial + (time.msecsSinceStartOfDay() / 1000) / 86400.0);
}

// The external location is the root of a floppy drive, where no earlier archive is looked for.
bool floppyRoot(const QString &location)
{
    // The location must equal the root exactly, so a subfolder on a floppy gives false. The drive
    // type is read from modMain, which means ClassifyExternalDrive must have run for this location
    // beforehand.
    const archive::DriveInfo drive = archive::DriveInfo::of(location);
    return drive.isFloppy() && drive.root() == location && modMain::ExternalDriveType() == archive::DriveInfo::Removable;
}

} // namespace

// Shows the stored external location, or has the user choose one; false when none was chosen.
bool frmBackupRestore::HaveExternalLocation()
{
    if (!modMain::GetExternalPath().isEmpty()) {
        ShowExternalLocation(false);
        return true;
    }
    ShowExternalLocation(true);
    // Starts as false so that a chooser which leaves the flag alone counts as no choice made.
    bool chosen = false;
    ChooseExternalLocation(chosen);
    return chosen;
}

// Turns the options chosen in the dialog into a destination and a work folder, then hands over to
// RunBackup or RunRestore. Those two report through modMain's success flag, which is cleared first
// so that the result of an earlier run cannot close the dialog. The returns for a location that
// was not chosen come before SetBusy(true), so they have no busy state or hourglass to undo.
void frmBackupRestore::cmdRunOption_Click()
{
    modMain::setJobSucceeded(false);
    RestoreConfirmed = false;
    FileSelection1.setFilePattern(QString());
    setFilesToProcess(modMain::DatabaseFolder() + modMain::DatabaseName());
    const QString folder = modMain::DatabaseFolder();

    if (optBackup.Value()) {
        if (!externalTab()) {
            // A quick backup writes and works in the same folder: with the database in "/data/"
            // and Day3() giving "Mon" it is "/data/BACKUP/Mon". The parts are simply joined, so
            // the database folder has to end in a slash.
            modMain::setBackupDestination(folder + QStringLiteral("BACKUP/") + Day3());
            modMain::setWorkFolder(modMain::BackupDestination());
        } else {
            if (!HaveExternalLocation())
                return;
            // Has to come before RunBackup: the floppy test, the disk request and the handling of
            // a bad file name all read the drive type recorded here.
            modFolders::ClassifyExternalDrive();
            modMain::setBackupDestination(modMain::GetExternalPath());
            // Only the archive goes to the external location; the work folder stays beside the
            // database, one for each weekday.
            modMain::setWorkFolder(folder + QStringLiteral("BACKUP/Ext/") + Day3());
        }
        SetBusy(true);
        // Must precede RunBackup, which gives this work folder to the engine. The day's archives
        // and catalogues survive the emptying, so a backup that fails later has not cost the user
        // the earlier one.
        modFolders::PrepareBackupFolders(modMain::WorkFolder());
        ui::Screen::setMousePointer(ui::vbHourglass);
        RunBackup();
    } else if (optRestore.Value()) {
        if (!externalTab()) {
            modMain::setBackupDestination(folder + QStringLiteral("BACKUP/") + Day3());
            modMain::setWorkFolder(modMain::BackupDestination());
            modFolders::ArchiveLogFiles(modMain::BackupDestination());
        } else if (chkReExt.Value() != ui::vbChecked) {
            if (!HaveExternalLocation())
                return;
            modMain::setWorkFolder(folder + QStringLiteral("BACKUP/Ext/") + Day3());
            modFolders::ArchiveLogFiles(modMain::WorkFolder());
        } else {
            bool chosen = false;
            ChooseExternalLocation(chosen);
            if (!chosen)
                return;
            // A folder apart from the weekday ones, because RunRestore deletes and recreates the
            // work folder for a chosen file, and a weekday's catalogue would go with it.
            modMain::setWorkFolder(folder + QStringLiteral("BACKUP/Ext/Tmp"));
            modFolders::ArchiveLogFiles(modMain::WorkFolder());
        }
        SetBusy(true);
        ui::Screen::setMousePointer(ui::vbHourglass);
        RunRestore();
    }
    // Reached after success and failure alike, and also when a job has already closed the dialog,
    // in which case SetBusy does nothing.
    SetBusy(false);
    ui::Screen::setMousePointer(ui::vbDefault);
    if (modMain::JobSucceeded())
        CloseDialog();
}

// Wraps BackupSteps so that a runtime error from any of its steps ends in BackupFailed. While
// m_backingUp is set, XceedBackup1_DiskRequest words and answers its question for a backup; the
// flag is cleared after the catch, so a run that ended in a runtime error lowers it too.
void frmBackupRestore::RunBackup()
{
    archive::removeLeftoverCopies(modMain::DatabaseFolder() + modMain::DatabaseName());
    m_backingUp = true;
    try {
        BackupSteps();
    } catch (const vb::RuntimeError &e) {
        BackupFailed(e.number(), e.description());
    }
    m_backingUp = false;
}

void frmBackupRestore::BackupSteps()
{
    FileSelection1.setFilePattern(FilesToProcess());
    FileSelection1.setModifiedRange(vb::Date(2.0), vb::Date(2958465.0));
    XceedBackup1.setWorkFolder(modMain::WorkFolder());
    BackupJob1.setSelection(FileSelection1);
    BackupJob1.setDestinationFolder(modMain::BackupDestination());
    // RunRestore builds the same program-plus-weekday name to look the backup up with findBackup,
    // so the two must stay alike. "Pelmar" and "Mon" give "PelmarMon".
    BackupJob1.setJobName(modMain::ProgramName() + Day3());
    const QString pattern = BackupJob1.copyPattern();
    const bool external = externalTab();
    const QString day = DayName();

    // An earlier copy of the day is removed only once the new one is written.
    bool replaceEarlier = false;
    // The tests run from left to right: a quick backup and a floppy root never get as far as the
    // search for earlier archives, and so never raise the question.
    if (external && !floppyRoot(modMain::GetExternalPath()) && modFolders::OtherBackupFileExists(pattern)) {
        const int answer = box(QStringLiteral("Another ") + Day3() + QStringLiteral(" backup file has been found in the location you selected")
                                   + QStringLiteral("\r\n\r\nClick on 'Yes' to delete any other '") + day
                                   + QStringLiteral("' backup file found."),
                               ui::vbYesNo + ui::vbInformation, kBackupExternal);
        // Refusing ends the run before the engine has written anything, and the success flag stays
        // false.
        if (answer != ui::vbYes) {
            box(QStringLiteral("Only one '") + day + QStringLiteral("' backup file is allowed.       \r\n")
                    + QStringLiteral("The Backup operation could not be completed. The tool will now close."),
                ui::vbCritical + ui::vbOKOnly, kBackupExternal);
            CloseDialog();
            return;
        }
        replaceEarlier = true;
    }
    // RestoreJob1 lives as long as the dialog, so a staging folder set by an earlier restore is
    // cleared here.
    RestoreJob1.setRestoreFolder(QString());

    const int r = XceedBackup1.backup(BackupJob1);
    if (r == archive::Success) {
        // The new archive's own path is needed below because it matches the pattern as well;
        // passing it as the file to keep is what saves it from the deletion.
        const QString written = BackupJob1.archivePath();
        if (!external) {
            // The result is ignored here: a quick backup still counts as successful when an older
            // copy could not be removed. An external backup for which the user agreed to the
            // deletion fails in that case.
            modFolders::DeleteOtherBackupFiles(pattern, written);
        } else if (replaceEarlier && !modFolders::DeleteOtherBackupFiles(pattern, written)) {
            // Only one copy of a day may stay: the new one goes again, and the backup counts as failed.
            QFile::remove(written);
            box(QStringLiteral("Only one '") + day
                    + QStringLiteral("' backup file is allowed. Removing existing file(s) on the selected location failed.       \r\n")
                    + QStringLiteral("Please select another location or insert another formatted media.\r\n\r\n")
                    + QStringLiteral("The Backup operation could not be completed. The tool will now close."),
                ui::vbCritical + ui::vbOKOnly, kBackupExternal);
            CloseDialog();
            return;
        }
        box(QStringLiteral("Backup successful."), ui::vbInformation + ui::vbOKOnly);
        modMain::setJobSucceeded(true);
        return;
    }
    // The engine's result is shown only if the destination passes the folder check.
    if (files::FolderAccessChecker().CheckFolder(BackupJob1.destinationFolder(), true, kSelectFolder))
        box(QStringLiteral("Problem backing up files. Error: ") + archive::resultText(r), ui::vbCritical);
}

// Picks the message for a runtime error thrown during BackupSteps. The destination is checked
// first, and when it fails that check the error itself is not shown.
void frmBackupRestore::BackupFailed(int number, const QString &description)
{
    if (!files::FolderAccessChecker().CheckFolder(BackupJob1.destinationFolder(), true, kSelectFolder))
        return;
    if (number == vb::ErrBadFileName) {
        if (modMain::ExternalDriveType() == archive::DriveInfo::CdRom)
            box(QStringLiteral("Problem backing up files. Error: ") + archive::resultText(archive::MediaNotWritable)
                    + QStringLiteral("\r\n\r\nPlease ensure the CD ROM or DVD inserted has been formatted."),
                ui::vbCritical);
    } else if (number == files::ErrPermissionDenied) {
        box(QStringLiteral("Permission to delete file in the selected location has been denied. \r\n\r\n"
                           "Contact your system administrator to get authorisation or \r\nselect another location..."),
            ui::vbCritical, QStringLiteral("Delete existing files"));
        // Of the errors handled here only a denied permission closes the dialog; after the others
        // it stays open for another try.
        CloseDialog();
    } else {
        box(QStringLiteral("Problem backing up files.\r\nError: ") + QString::number(number) + QLatin1Char(' ')
                + description + QStringLiteral("         "),
            ui::vbCritical);
    }
}

// Works in stages: find or build the catalogue, get the user's confirmation, restore into the
// staging folder, check the result, and only then swap it in through PutRestoredDatabaseInPlace.
// The database in use is not replaced before that last stage, so a failure in an earlier one
// leaves it as it was.
void frmBackupRestore::RunRestore()
{
    const QString program = modMain::ProgramName();
    const QString live = modMain::DatabaseFolder() + modMain::DatabaseName();
    archive::removeLeftoverCopies(live);
    const QString staging = archive::stagingFolderOf(live);
    FileSelection1.setFilePattern(FilesToProcess());
    RestoreJob1.setJobName(program + Day3());
    // Whatever the archive says, only the database's own file comes out, and into the staging folder.
    RestoreJob1.setRestoreFolder(staging);
    const QString password = modMain::DatabasePassword();
    // Cleared for each run, so that a refusal from an earlier restore is not shown as the reason
    // for this one.
    m_restoreRefusal.clear();
    // An empty text from RestoreRefusal means the file is accepted. The text is kept in the member
    // because the verifier can hand the engine only a yes or no, while the message further down
    // needs the reason.
    RestoreJob1.setVerifier([this, password](const QString &staged, const QString &) {
        m_restoreRefusal = modRepair::RestoreRefusal(staged, password);
        return m_restoreRefusal.isEmpty();
    });
    RestoreJob1.setSizeLimit(RestoreSizeLimit(live, staging));
    XceedBackup1.setWorkFolder(modMain::WorkFolder());
    SetBusy(true);

    const bool otherLocation = chkReExt.Value() == ui::vbChecked && !modMain::RestoreFile().isEmpty();
    // The chosen file's folder is the external location only while the restore runs; the earlier
    // one comes back on every way out, also when there was none.
    std::optional<QString> savedExternalPath;
    // The optional tells "nothing was saved" from "the saved path was empty"; in the second case
    // the empty path is written back. With nothing saved the call has no effect.
    const auto putBackExternalPath = [&] {
        if (otherLocation && savedExternalPath)
            modMain::SaveExternalPath(*savedExternalPath);
    };
    int r = archive::Success;
    if (otherLocation) {
        const QString file = modMain::RestoreFile();
        FileSelection1.setFilePattern(modMain::DatabaseName());
        QDir().mkpath(staging);
        const qsizetype copy = file.indexOf(QStringLiteral("_COPY_"));
        // The weekday is the three characters before "_COPY_". In "/media/s/PelmarMon_COPY_2.zip"
        // the marker is at 18, so mid(15, 3) gives "Mon" and the job is "PelmarMon". Without a
        // marker, or with fewer than three characters before it, the job name is the program name
        // alone.
        RestoreJob1.setJobName(program + (copy >= 3 ? file.mid(copy - 3, 3) : QString()));
        modFolders::RecreateFolder(modMain::WorkFolder());
        if (modMain::GetExternalPath() != file)
            savedExternalPath = modMain::GetExternalPath();
        // Finds the slash in front of a file name that begins with the program name. For
        // "/media/s/PelmarMon_COPY_2.zip" it is at 8, and left(9) keeps "/media/s/" with its final
        // slash. If the name begins otherwise, the external path is left alone.
        const qsizetype at = file.lastIndexOf(QLatin1Char('/') + program);
        if (at >= 0)
            modMain::SaveExternalPath(file.left(at + 1));
        // The catalogue is made of the chosen file alone, so that the file the user picked is the one restored.
        r = XceedBackup1.createCatalogue(RestoreJob1.jobName(), file);
        if (r != archive::Success) {
            box(QStringLiteral("Problem creating Backup Catalog file. Error: \r\n") + archive::resultText(r), ui::vbCritical);
            SetBusy(false);
            putBackExternalPath();
            CloseDialog();
            return;
        }
        // Choosing the file counts as the confirmation. On the weekday route the flag was cleared
        // by cmdRunOption_Click and is raised by the answer in XceedBackup1_BackupDate.
        RestoreConfirmed = true;
        box(QStringLiteral("Backup Catalog successfully created."), ui::vbInformation);
    } else {
        r = XceedBackup1.findBackup(FileSelection1, RestoreJob1.jobName());
    }
    // Comes after both branches because the chosen-file branch changes the pattern from the full
    // database path to the bare file name.
    RestoreJob1.setSelection(FileSelection1);

    // Only a failed findBackup arrives here, since a failed createCatalogue has already returned.
    if (r != archive::Success) {
        if (r == archive::NoCatalogue)
            box(QStringLiteral("Cannot find the backup file for that day\r\n\r\nReason: No catalog files were found."),
                ui::vbInformation);
        else
            box(QStringLiteral("The following error occurred: (%1) ").arg(r) + archive::resultText(r), ui::vbInformation);
        return;
    }
    // Without a confirmation nothing is restored. The success flag is set all the same, which
    // makes cmdRunOption_Click close the dialog.
    if (!RestoreConfirmed) {
        ui::Screen::setMousePointer(ui::vbDefault);
        modMain::setJobSucceeded(true);
        return;
    }
    r = XceedBackup1.restore(RestoreJob1);
    // The result of the swap takes the place of the engine's, so a database file that could not be
    // replaced is reported by the same branches below.
    if (r == archive::Success)
        r = PutRestoredDatabaseInPlace();
    if (r == archive::Success) {
        box(modMain::DatabaseName() + QStringLiteral(" File successfully restored."), ui::vbInformation);
        modMain::setJobSucceeded(true);
    } else if (r == archive::FileAccessDenied) {
        box(QStringLiteral("The requested operation on the database could not be performed. Please restart your machine and try again.")
                + QStringLiteral("\r\r\nIf you are running in a networked environment, please shutdown all other workstations accessing this program. ")
                + QStringLiteral("Ensure you have full access rights to the database location."),
            ui::vbExclamation, QStringLiteral("Database Access Error"));
        // A rejection with a reason comes from the verifier, which runs on the staged file. One
        // without a reason falls through to the general message.
        CloseDialog();
    } else if (r == archive::FileRejected && !m_restoreRefusal.isEmpty()) {
        box(QStringLiteral("The backup file does not hold a database of this installation: ") + m_restoreRefusal
                + QStringLiteral(".\r\nThe database in use has not been changed."),
            ui::vbCritical);
    } else {
        box(QStringLiteral("Problem restoring files. Error: (%1) ").arg(r) + archive::resultText(r), ui::vbCritical);
    }
    putBackExternalPath();
}

qint64 frmBackupRestore::RestoreSizeLimit(const QString &live, const QString &staging)
{
    // Room for any real database of this installation, never more than the disk can take: an
    // archive that claims more is refused before a byte is written.
    constexpr qint64 kGrowth = 64;
    constexpr qint64 kLeast = qint64(512) << 20;
    // A live file of 100 MiB gives 6400 MiB; one of 2 MiB gives only 128 MiB and is raised to the
    // least value of 512 MiB. A live file that does not exist has size 0 and gets the least value
    // too.
    const qint64 bound = std::max(QFileInfo(live).size() * kGrowth, kLeast);
    // The staging folder may not have been created yet, in which case the disk is looked up
    // through the database folder.
    QStorageInfo disk(QFileInfo(staging).exists() ? staging : modMain::DatabaseFolder());
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    // With a bound of 512 MiB and 300 MiB free the limit is 300 MiB. A disk that cannot be queried
    // gives -1, and the bound then stands alone.
    return free > 0 ? std::min(bound, free) : bound;
}

// Swaps the restored file in for the live database and returns an archive result code for
// RunRestore to report. The staged file is deleted whether the swap succeeds or fails with a
// runtime error.
int frmBackupRestore::PutRestoredDatabaseInPlace()
{
    const QString staged = RestoreJob1.restoreFolder() + modMain::DatabaseName();
    const QStringList restored = RestoreJob1.restoredFiles();
    // The path the engine reports is preferred; the expected path in the staging folder serves
    // when it reports none.
    const QString source = restored.isEmpty() ? staged : restored.first();
    try {
        // The restore's check has opened the file with the password already.
        modRepair::ReplaceDatabaseFile(source, modMain::DatabaseFolder() + modMain::DatabaseName(),
                                       modMain::DatabasePassword(), modRepair::CopyCheck::SameAsCheckedSource);
    } catch (const vb::RuntimeError &) {
        QFile::remove(source);
        // Every runtime error becomes this one code, whatever its number, so RunRestore answers
        // with the access-rights message and closes the dialog.
        return archive::FileAccessDenied;
    }
    QFile::remove(source);
    return archive::Success;
}

void frmBackupRestore::XceedBackup1_BackupFileNotFound(const QString &first, const QString &second)
{
    box(QStringLiteral("XceedBackup1_BackupFileNotFound ") + first + QStringLiteral(" - ") + second, ui::vbCritical);
}

// Sets proceed only to say yes; on Cancel it keeps the value the engine passed in.
void frmBackupRestore::XceedBackup1_DiskRequest(int diskNumber, bool &proceed)
{
    // ClassifyExternalDrive does not count a floppy as removable, so floppies and CDs still bring
    // up the question, while a backup to another removable drive goes on without one.
    if (m_backingUp && modMain::ExternalIsRemovable() && modMain::ExternalDriveType() != archive::DriveInfo::CdRom) {
        proceed = true;
        SetBusy(true);
        return;
    }
    const QString text = QStringLiteral("Please insert the ") + DayName() + QLatin1Char(' ') + modMain::ProgramName()
                         + QStringLiteral(" backup disk %1 into drive ").arg(diskNumber) + modMain::GetExternalPath()
                         + QStringLiteral("\r\n")
                         + (m_backingUp ? QStringLiteral("(if you have not already done so)")
                                        : QStringLiteral("(OK to restore from this file)"));
    if (box(text, ui::vbOKCancel + ui::vbInformation) == ui::vbOK) {
        proceed = true;
        SetBusy(true);
    }
}

void frmBackupRestore::XceedBackup1_BackupDate(const QString &location, const QDateTime &taken)
{
    const vb::Date when = toDate(taken);
    const QString text = QStringLiteral("The backup was taken on ") + vb::Format(when, QStringLiteral("dd-Mmm-yyyy"))
                         + QStringLiteral(" at ") + vb::Format(when, QStringLiteral("Hh:Nn"))
                         + QStringLiteral("   \r\nOK to restore from this file ?");
    if (box(text, ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) {
        // RunRestore reads this flag after findBackup and stops there, before anything is
        // restored.
        RestoreConfirmed = false;
        SetBusy(false);
        return;
    }
    if (chkReExt.Value() != ui::vbChecked) {
        // Only a backup found in the external location tells where that location is now.
        if (externalTab())
            modMain::SaveExternalPath(location);
    } else {
        modMain::setRestoreFile(location);
    }
    RestoreConfirmed = true;
}

void frmBackupRestore::XceedBackup1_Progress(int percent)
{
    // Once the bar stands at 100 later reports are ignored, until SetBusy(true) puts it back to 0.
    // The Loaded() test covers reports that arrive when the dialog is no longer loaded.
    if (Loaded() && prgJobInProgress.Value() != 100)
        prgJobInProgress.setValue(percent);
}

// Shows either the progress bar or the run, cancel and repair buttons. Calling it with true while
// already busy is allowed and restarts the bar at 0, as happens after a disk request.
void frmBackupRestore::SetBusy(bool busy)
{
    if (!Loaded())
        return;
    prgJobInProgress.setVisible(busy);
    cmdRunOption.setVisible(!busy);
    cmdCancel.setVisible(!busy);
    cmdRepair.setVisible(!busy);
    if (busy)
        prgJobInProgress.setValue(0);
}
