/*
 * Runs a backup or restore request by copying its arguments into the shared state of modMain,
 * showing the dialog modally and reading the outcome back from that state. The form receives no
 * arguments directly, so the setters must run before Show, and one job must end before another
 * begins.
 */
#include "backup/clsMain.h"

#include "backup/frmBackupRestore.h"
#include "backup/modMain.h"
#include "platform/ui/Interaction.h"

clsMain::~clsMain()
{
    // In a destructor this runs clsMain's own version. The handler still exists, because the base
    // class that holds it is destroyed afterwards.
    RaiseEventClosingBackupRestore();
}

bool clsMain::PromptBackUpRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                                  const QString &, const QString &strDBname, const QString &strDBfilter,
                                  const QString &strDBPassword, const QString &ProgramNameInReg)
{
    const int answer = ui::MsgBox(QStringLiteral("Would you like to take a back up now ?"), ui::vbYesNo + ui::vbQuestion,
                                  QStringLiteral("Take a Back-up"));
    if (answer != ui::vbYes)
        return false;
    return BackupRestore(iJob, strProgramName, strSourceDatabase, strDBname, strDBfilter, strDBPassword,
                         ProgramNameInReg);
}

bool clsMain::BackupRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                            const QString &strDBname, const QString &strDBfilter, const QString &strDBPassword,
                            const QString &ProgramNameInReg)
{
    modMain::setJobType(iJob);
    // Cleared first, so that a cancelled dialog does not return the success of an earlier job.
    modMain::setJobSucceeded(false);
    modMain::setProgramName(strProgramName);
    // The name comes first: the folder is derived with it.
    modMain::setDatabaseName(strDBname);
    modMain::setDatabaseFolder(strSourceDatabase);
    modMain::setDatabaseFilter(strDBfilter);
    modMain::setDatabasePassword(strDBPassword);
    modMain::setProgramNameInReg(ProgramNameInReg);
    frmBackupRestore().Show(ui::vbModal);
    // The password is needed only while the dialog runs; it is not kept for the rest of the run.
    modMain::setDatabasePassword(QString());
    return modMain::JobSucceeded();
}

void clsMain::RaiseEventClosingBackupRestore()
{
    // Calling an empty std::function throws, so an object without a handler is passed over.
    if (ClosingBackupRestore)
        ClosingBackupRestore();
}
