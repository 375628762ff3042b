/*
 * Declares the class that callers create to run a job: it implements the job calls and the closing
 * event of _clsMain and has no data members of its own. Job settings and the result are kept in
 * modMain, so separate objects share them.
 */
#pragma once

#include "backup/IVaultry.h"

/** The one creatable class of Vaultry: runs the backup and restore dialog for a job. */
class clsMain : public Vaultry::_clsMain {
public:
    ~clsMain() override;

    bool PromptBackUpRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                             const QString &strBackupLocation, const QString &strDBname, const QString &strDBfilter,
                             const QString &strDBPassword, const QString &ProgramNameInReg) override;
    bool BackupRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                       const QString &strDBname, const QString &strDBfilter, const QString &strDBPassword,
                       const QString &ProgramNameInReg) override;
    void RaiseEventClosingBackupRestore() override;
};
