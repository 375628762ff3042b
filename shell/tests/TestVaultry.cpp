// A stand-in for the backup component, built only for the main window's tests: it shows what it was
// called with, and whether the program's database was open at the time, in a box that the test's
// scripted answerer expects. The answer Yes makes the job succeed.
#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"
#include "startup/modSetupGlobal.h"

#include <QFileInfo>

namespace {

class TestVaultry : public Vaultry::_clsMain {
public:
    bool PromptBackUpRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                             const QString &, const QString &strDBname, const QString &strDBfilter,
                             const QString &strDBPassword, const QString &ProgramNameInReg) override
    {
        return BackupRestore(iJob, strProgramName, strSourceDatabase, strDBname, strDBfilter, strDBPassword,
                             ProgramNameInReg);
    }

    bool BackupRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                       const QString &strDBname, const QString &strDBfilter, const QString &strDBPassword,
                       const QString &ProgramNameInReg) override
    {
        const bool open = modSetupGlobal::objActiveDetails && modSetupGlobal::objActiveDetails->dbMain.IsOpen();
        // The password itself is never shown: only whether it is the installation's.
        const bool rightPassword = strDBPassword == settings::InstallationSettings().databasePassword();
        const QString stored =
            settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Database Path"));
        const bool rightDatabase = QFileInfo(strSourceDatabase).canonicalFilePath() == QFileInfo(stored).canonicalFilePath();
        const QString text = QStringLiteral("BackupRestore job %1 of %2, %3, %4, %5; database %6")
                                 .arg(iJob)
                                 .arg(strProgramName, strDBname, strDBfilter, ProgramNameInReg,
                                      open ? QStringLiteral("open") : QStringLiteral("closed"))
                             + (rightPassword ? QString() : QStringLiteral("; wrong password"))
                             + (rightDatabase ? QString() : QStringLiteral("; wrong file ") + strSourceDatabase);
        return ui::MsgBox(text, ui::vbYesNo, QStringLiteral("Test Vaultry")) == ui::vbYes;
    }

    void RaiseEventClosingBackupRestore() override
    {
        if (ClosingBackupRestore)
            ClosingBackupRestore();
    }
};

const com::ClassEntry kClasses[] = {
    {Vaultry::kClsMainClsid, Vaultry::kClsMainProgId, []() -> com::IUnknownLike * { return new TestVaultry; }},
};

} // namespace

PELMAR_COMPONENT_CLASSES(kClasses)
