#pragma once

#include "updater/INorrow.h"
#include "updater/UpdatePackage.h"
#include "updater/frmUpdate.h"

#include "platform/basic/RuntimeError.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Database;
}

/**
 * The update checker: at start-up it compares the program file with the copy in the update folder
 * and, when the copy is newer, installs the package's files and swaps the program in three stages,
 * each run by a copy of the program ("apphold", then "apptemp", then the program itself). Nothing is
 * copied, swapped or started before the package's signed manifest and every file's hash verify
 * against the installation's update public key. Every step goes to "UpdateLog.txt" in the program
 * folder; every failure is reported in a box, and a failed update lets the program start as before.
 */
class clsUpdCheck : public Norrow::_clsUpdCheck {
public:
    clsUpdCheck();
    ~clsUpdCheck() override;

    QString ExecutableName() const override { return m_ExecutableName; }
    void SetExecutableName(const QString &strdata) override { m_ExecutableName = strdata; }
    QString TempruntimeExename() const override { return m_TempruntimeExename; }
    void SetTempruntimeExename(const QString &strdata) override { m_TempruntimeExename = strdata; }
    QString OriginalFilePathLocation() const override { return m_OriginalFilePathLocation; }
    void SetOriginalFilePathLocation(const QString &strdata) override { m_OriginalFilePathLocation = strdata; }
    QString UpdateFileLocation() const override { return m_UpdateFileLocation; }
    void SetUpdateFileLocation(const QString &strdata) override { m_UpdateFileLocation = strdata; }
    QString OriginalFileVersion() const override { return m_OriginalFileVersion; }
    void SetOriginalFileVersion(const QString &strdata) override { m_OriginalFileVersion = strdata; }
    QString NewFileVersion() const override { return m_NewFileVersion; }
    void SetNewFileVersion(const QString &strdata) override { m_NewFileVersion = strdata; }
    QString DatabasePath() const override { return m_DatabasePath; }
    void SetDatabasePath(const QString &strdata) override { m_DatabasePath = strdata; }
    QString DatabasePassword() const override { return m_DatabasePassword; }
    void SetDatabasePassword(const QString &strdata) override { m_DatabasePassword = strdata; }
    QString ScriptFileName() const override { return m_ScriptFileName; }
    void SetScriptFileName(const QString &strdata) override { m_ScriptFileName = strdata; }
    QString DllUpdateFileName() const override { return m_DllUpdateFileName; }
    void SetDllUpdateFileName(const QString &strdata) override { m_DllUpdateFileName = strdata; }

    std::int16_t CheckForUpdate(const QString &strOriginalFilePath, const QString &runtimeExename,
                                const QString &ActualExeName, const QString &DBPATH,
                                const QString &dbPassword) override;
    void SetUpdateFolder() override;
    std::int16_t RenameExeFile() override;
    std::int16_t RenameExeFile2() override;
    std::int16_t RenameExeFileOld() override;

    // The names this platform gives the files of the swap and of the package.
    static inline const QString kHoldName = QStringLiteral("apphold");
    static inline const QString kTempName = QString::fromLatin1(Norrow::kStageTwoFileName);
    static inline const QString kOldFolder = QStringLiteral("old");
    static inline const QString kLogName = QStringLiteral("UpdateLog.txt");
    static inline const QString kNewLogName = QStringLiteral("Updatelog.txt");
    static inline const QString kPackageDatabase = QStringLiteral("Update Details.mdb");
    static inline const QString kRegisterTool = QStringLiteral("RegisterComponent");
    static inline const QString kComponentTitle = QStringLiteral("Quorvex Update Checker");
    // How many times in all stage 3 tries each rename before it gives up and restores.
    static constexpr int kRenameAttempts = 3;

private:
    // Settings, log and error report (clsUpdCheck.cpp)
    std::int16_t dbDetails(const QString &dbPassword, const QString &DBPATH);
    void SetDatabase();
    void WriteDefaultSettings(db::Database &dbMain);
    void PassDetailsToFolderForm();
    void WriteUpdateLog(const QString &text);
    void ReportUpdateError(const QString &description, int number, const QString &procedure,
                           const QString &lineNumber = QString());
    void RefuseUpdate(const QString &reason);
    QString programFile(const QString &name) const;
    QString updateFile(const QString &name) const;

    // The check and the swap (clsUpdCheckSwap.cpp)
    std::int16_t CheckForUpdateSteps(const QString &runtimeExename);
    std::int16_t CheckForNewUpdateDll();
    bool UpdateFilesFromLocation(const QString &runtimeExename);
    bool Stage1(QString &step);
    bool Stage2(QString &step);
    bool Stage3(QString &step);
    bool RetryRename(std::int16_t (clsUpdCheck::*rename)());
    void RestoreProgramFile();
    bool TryMove(const QString &source, const QString &destination);
    void WaitForCompletion();
    void StartProgram(const QString &path, const QString &workingFolder);
    const norrow::UpdatePackage &package() const;
    QString VersionText(const QString &file) const;

    // The package's other files (clsUpdCheckPackage.cpp)
    bool CopyFolderContents();
    bool CopyActiveXFile(const QString &fileName, bool blnRegister);
    void CheckforREGsvr32();
    std::int16_t NewerFileExists(const QString &installedFile, const QString &candidateFile);

    QString m_ExecutableName;
    QString m_TempruntimeExename;
    QString m_OriginalFilePathLocation;
    QString m_UpdateFileLocation;
    QString m_OriginalFileVersion;
    QString m_NewFileVersion;
    QString m_DatabasePath;
    QString m_DatabasePassword;
    QString m_ScriptFileName;
    QString m_DllUpdateFileName;

    frmUpdate m_frmUpdate;
    // The package of the check under way, once it has verified.
    std::optional<norrow::UpdatePackage> m_package;
    // Why the last rename of the swap failed.
    std::optional<vb::RuntimeError> m_renameError;
};
