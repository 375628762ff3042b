#pragma once

#include "platform/com/Component.h"

#include <QString>
#include <cstdint>

/**
 * The class interface of the update checker component Norrow, shared by the component and the
 * program that creates its class clsUpdCheck through the component registry. One instance serves
 * the whole run: the start-up check and the options dialog use the same one.
 *
 *   auto updCheck = com::createObjectAs<Norrow::_clsUpdCheck>(Norrow::kClsUpdCheckProgId);
 *   if (updCheck->CheckForUpdate(programFolder + "/", exeName, "Pelmar", dbPath, password) == 1)
 *       ...; // an update is under way: drop the database and end at once
 *
 * Members report their own failures in boxes and return a failure value; none raises.
 */
namespace Norrow {

inline constexpr char kClsUpdCheckClsid[] = "{CA6FE3E4-BAC8-421E-87D7-1297F3198A86}";
inline constexpr char kClsUpdCheckProgId[] = "Norrow.clsUpdCheck";

// The file name of the component library itself.
inline constexpr char kLibraryFileName[] = "Norrow.so";

// The copy of the program that the second stage of a program swap runs, in the program folder;
// the program deletes one left over when it opens an acquisition.
inline constexpr char kStageTwoFileName[] = "apptemp";

class _clsUpdCheck : public com::IUnknownLike {
public:
    // Plain stored strings that carry the check's paths and names from step to step.
    virtual QString ExecutableName() const = 0;
    virtual void SetExecutableName(const QString &strdata) = 0;
    virtual QString TempruntimeExename() const = 0;
    virtual void SetTempruntimeExename(const QString &strdata) = 0;
    virtual QString OriginalFilePathLocation() const = 0;
    virtual void SetOriginalFilePathLocation(const QString &strdata) = 0;
    virtual QString UpdateFileLocation() const = 0;
    virtual void SetUpdateFileLocation(const QString &strdata) = 0;
    virtual QString OriginalFileVersion() const = 0;
    virtual void SetOriginalFileVersion(const QString &strdata) = 0;
    virtual QString NewFileVersion() const = 0;
    virtual void SetNewFileVersion(const QString &strdata) = 0;
    virtual QString DatabasePath() const = 0;
    virtual void SetDatabasePath(const QString &strdata) = 0;
    virtual QString DatabasePassword() const = 0;
    virtual void SetDatabasePassword(const QString &strdata) = 0;
    virtual QString ScriptFileName() const = 0;
    virtual void SetScriptFileName(const QString &strdata) = 0;
    virtual QString DllUpdateFileName() const = 0;
    virtual void SetDllUpdateFileName(const QString &strdata) = 0;

    // Compares the program file in strOriginalFilePath (the program folder, ending in "/") with
    // its copy in the update folder and, when the copy is newer and its signed package verifies,
    // runs the stage of the program swap that runtimeExename (the running file's name) selects.
    // Returns 1 when the caller must end at once (a stage or the updater program was started, or
    // the user declined); 0 no update (also after any failure); 2 the program file is missing from
    // the program folder; 3 the update folder has none.
    virtual std::int16_t CheckForUpdate(const QString &strOriginalFilePath, const QString &runtimeExename,
                                        const QString &ActualExeName, const QString &DBPATH,
                                        const QString &dbPassword) = 0;
    // Shows the update folder chooser modally; it stores the choice in tblUpdateSettings of the
    // database that the last CheckForUpdate named.
    virtual void SetUpdateFolder() = 0;
    // Renames "apphold" to the program file name when the program file is absent; 1 when the
    // program folder holds the program file afterwards.
    virtual std::int16_t RenameExeFile() = 0;
    // Does nothing; 0.
    virtual std::int16_t RenameExeFile2() = 0;
    // Moves the program file into "old"; 1 when the program folder no longer holds it.
    virtual std::int16_t RenameExeFileOld() = 0;
};

} // namespace Norrow
