#pragma once

#include "platform/com/Component.h"

#include <QString>
#include <cstdint>
#include <functional>

/**
 * The class interface of the backup component Vaultry, shared by the component and the programs
 * that create its class clsMain through the component registry:
 *
 *   auto backup = com::createObjectAs<Vaultry::_clsMain>(Vaultry::kClsMainProgId);
 *   backup->BackupRestore(0, "Pelmar", dbPath, "Pelmar.mdb", "Pelmar.mdb", password, "Pelmar");
 */
namespace Vaultry {

inline constexpr char kClsMainClsid[] = "{8D5E2A61-3C47-4B19-A0E6-7F2C9B4D1E83}";
inline constexpr char kClsMainProgId[] = "Vaultry.clsMain";

class _clsMain : public com::IUnknownLike {
public:
    // Asks "Would you like to take a back up now ?" first; on Yes behaves as BackupRestore, on No
    // returns false. strBackupLocation is not used.
    virtual bool PromptBackUpRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                                     const QString &strBackupLocation, const QString &strDBname,
                                     const QString &strDBfilter, const QString &strDBPassword,
                                     const QString &ProgramNameInReg) = 0;
    // Shows the backup and restore dialog modally for the job (0 backup, 1 restore) and returns
    // whether a backup or restore succeeded (or the user declined the date of the backup found).
    // The caller closes its database before the call and opens it again afterwards.
    virtual bool BackupRestore(std::int16_t iJob, const QString &strProgramName, const QString &strSourceDatabase,
                               const QString &strDBname, const QString &strDBfilter, const QString &strDBPassword,
                               const QString &ProgramNameInReg) = 0;
    // Raises ClosingBackupRestore; the object's release calls it.
    virtual void RaiseEventClosingBackupRestore() = 0;

    // The event raised once when the object is released.
    std::function<void()> ClosingBackupRestore;
};

} // namespace Vaultry
