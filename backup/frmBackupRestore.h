#pragma once

#include "platform/archive/BackupEngine.h"
#include "platform/archive/BackupJob.h"
#include "platform/archive/FileSelection.h"
#include "platform/archive/RestoreJob.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"

#include <QDateTime>
#include <QString>

/**
 * The backup and restore dialog: backup or restore, the quick location beside the database or the
 * external one, a weekday or (for a restore) a backup file from anywhere; runs the job, repairs the
 * database, or cancels. A successful job closes it; failures are shown in its boxes and leave it open
 * unless a step says the tool closes.
 */
class frmBackupRestore : public ui::Form {
public:
    frmBackupRestore();
    ~frmBackupRestore() override;

    QString FilesToProcess() const { return m_filesToProcess; }
    void setFilesToProcess(const QString &files) { m_filesToProcess = files; }
    QString ZipFilename() const { return m_zipFilename; }
    void setZipFilename(const QString &name) { m_zipFilename = name; }
    QString UnzipToFolder() const { return m_unzipToFolder; }
    void setUnzipToFolder(const QString &folder) { m_unzipToFolder = folder; }
    // Shows the dialog modally and returns false.
    bool Backup();

    ui::Frame fraBUR{this, "fraBUR"};
    ui::OptionButton optBackup{this, "optBackup"};
    ui::OptionButton optRestore{this, "optRestore"};
    ui::TabStrip tabBackUp{this, "tabBackUp"};
    ui::Frame fraBUDays{this, "fraBUDays"};
    ui::ControlArray<ui::OptionButton> optBUWkDay{this, "optBUWkDay"};
    ui::Frame fraBUExt{this, "fraBUExt"};
    ui::Label lblExternalLocation{this, "lblExternalLocation"};
    ui::CommandButton cmdExternalLocation{this, "cmdExternalLocation"};
    ui::Frame fraBUExtOtherLoc{this, "fraBUExtOtherLoc"};
    ui::CheckBox chkReExt{this, "chkReExt"};
    ui::CommandButton cmdRunOption{this, "cmdRunOption"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdRepair{this, "cmdRepair"};
    ui::ProgressBar prgJobInProgress{this, "prgJobInProgress"};
    ui::CommandButton cmdBackup{this, "cmdBackup"};
    ui::CommandButton cmdClose{this, "cmdClose"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    // Choices (frmBackupRestore.cpp)
    void cmdRepair_Click();
    void chkReExt_Click();
    void InitialiseOptions();
    void optBUWkDay_Click(int Index);
    void optBackup_Click();
    void optRestore_Click();
    void SelectStoredWeekday();
    void tabBackUp_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdExternalLocation_Click();
    void ShowExternalLocation(bool highlight);
    void ChooseExternalLocation(bool &answer);
    bool HaveExternalLocation();
    QString DriveRootShown(const QString &path);
    void CloseDialog();
    bool externalTab();
    QString Day3();
    QString DayName();

    // Jobs (frmBackupRestoreJobs.cpp)
    void cmdRunOption_Click();
    void RunBackup();
    void BackupSteps();
    void BackupFailed(int number, const QString &description);
    void RunRestore();
    int PutRestoredDatabaseInPlace();
    // The most bytes a restore may write into the staging folder.
    static qint64 RestoreSizeLimit(const QString &live, const QString &staging);
    void XceedBackup1_BackupFileNotFound(const QString &first, const QString &second);
    void XceedBackup1_DiskRequest(int diskNumber, bool &proceed);
    void XceedBackup1_BackupDate(const QString &location, const QDateTime &taken);
    void XceedBackup1_Progress(int percent);
    void SetBusy(bool busy);

    archive::FileSelection FileSelection1;
    archive::BackupJob BackupJob1;
    archive::RestoreJob RestoreJob1;
    archive::BackupEngine XceedBackup1;

    QString m_prefix;
    bool RestoreConfirmed = false;
    // Why the check of the last restored file refused it; empty when it passed.
    QString m_restoreRefusal;
    bool m_backingUp = false;
    QString m_filesToProcess;
    QString m_zipFilename;
    QString m_unzipToFolder;
};

// The dialog's one instance, made on first use.
class frmBackupRestore &frmBackupRestore();
