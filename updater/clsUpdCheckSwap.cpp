// The update check: what it compares, what it asks, and which stage of the swap it runs.
#include "updater/clsUpdCheck.h"

#include "updater/mdlUpdCheck.h"

#include "platform/files/FileSystem.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

#include <QDir>

namespace {

// Keeps the question in front of every other window.
constexpr int vbSystemModal = 4096;

QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Stores the names the later steps work with, then needs a result other than 0 from dbDetails
// before it looks at any file.
std::int16_t clsUpdCheck::CheckForUpdate(const QString &strOriginalFilePath, const QString &runtimeExename,
                                         const QString &ActualExeName, const QString &DBPATH,
                                         const QString &dbPassword)
{
    m_TempruntimeExename = ActualExeName;
    m_OriginalFilePathLocation = strOriginalFilePath;
    // A package verified by an earlier check must not count for this one: until verify has run
    // again, package() throws.
    m_package.reset();
    if (dbDetails(dbPassword, DBPATH) == 0)
        return 0;
    return CheckForUpdateSteps(runtimeExename);
}

// Returns 0 when there is no newer version, the package is refused or a stage stops; 1 when a
// newer version was handled, even if the user declined it; 2 when the installed program is
// missing; 3 when the update folder has no program file. After a runtime error it returns the
// result as it stood.
std::int16_t clsUpdCheck::CheckForUpdateSteps(const QString &runtimeExename)
{
    std::int16_t result = 0;
    try {
        // A folder that is no absolute path (such as "E:\Updates\") names no place on this machine.
        if (!QDir::isAbsolutePath(m_UpdateFileLocation))
            vb::RuntimeError::raise(vb::ErrBadFileName);
        int status = 0;
        if (!files::fileExists(programFile(m_ExecutableName)))
            status = 1;
        // Tested second so that it wins when both files are missing: status goes from 1 to 2 and
        // the result is 3, without the message box that belongs to result 2.
        if (!files::fileExists(updateFile(m_ExecutableName)))
            status = 2;
        if (status == 0) {
            m_OriginalFileVersion = VersionText(programFile(m_ExecutableName));
            m_NewFileVersion = VersionText(updateFile(m_ExecutableName));
            result = mdlUpdCheck::IsNewerVersion(updateFile(m_ExecutableName), programFile(m_ExecutableName)) ? 1 : 0;
        } else {
            result = status == 1 ? 2 : 3;
        }
        if (result == 2) {
            ui::MsgBox(QStringLiteral("There is an error in the update control, original program file not found ."),
                       ui::vbYesNo + ui::vbQuestion, QStringLiteral("Program update"));
            return 2;
        }
        if (result != 1)
            return result;

        // Nothing of the package is started, copied or swapped before it verifies.
        const QString key = settings::InstallationSettings(withoutTrailingSeparator(m_OriginalFilePathLocation)).updatePublicKey();
        m_package = norrow::UpdatePackage::verify(m_UpdateFileLocation, key);
        m_package->requireListed(m_ExecutableName);
        // The database is optional in a package, but once the file is there it has to be listed
        // like the program.
        if (files::fileExists(updateFile(kPackageDatabase)))
            m_package->requireListed(kPackageDatabase);

        // The update checker's own library goes first. Once its updater has been launched the
        // check ends, and the program swap is left to a later check.
        if (CheckForNewUpdateDll() == 1)
            return 1;
        ui::DoEvents();
        // A holding copy marks a swap under way; it resumes without a question, from a fresh copy.
        if (files::fileExists(programFile(kHoldName)))
            return UpdateFilesFromLocation(runtimeExename) ? 1 : 0;
        const int answer = ui::MsgBox(
            QStringLiteral("A newer version of your application has been found would you like to update now?")
                + QStringLiteral(" If you click yes then prepare to wait a few moments while the application restarts."),
            ui::vbYesNo + vbSystemModal, QStringLiteral("Program update"));
        if (answer != ui::vbYes)
            return 1;
        WriteUpdateLog(QStringLiteral("\nNewer version found old ver.") + m_OriginalFileVersion
                       + QStringLiteral(" new ver.") + m_NewFileVersion);
        WriteUpdateLog(QStringLiteral("Proceeding with update"));
        const bool done = UpdateFilesFromLocation(runtimeExename);
        ui::DoEvents();
        return done ? 1 : 0;
    } catch (const norrow::PackageRefused &refused) {
        RefuseUpdate(refused.reason());
        return 0;
    } catch (const vb::RuntimeError &error) {
        // The check is not repeated after the chooser closes: result goes back as it stood, which
        // is 0 when the folder test above raised the error.
        if (error.number() == vb::ErrBadFileName) {
            ui::MsgBox(QStringLiteral("Update Folder not found"), ui::vbOKOnly, kComponentTitle);
            m_frmUpdate.Show(ui::vbModal);
            return result;
        }
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CheckforUpdate"));
        return result;
    }
}

QString clsUpdCheck::VersionText(const QString &file) const
{
    // Major, minor and revision run together; the build part is left out ("1.2.0.15" gives "1215").
    const QStringList parts = mdlUpdCheck::GetFileVersion(file, 0).split(QLatin1Char('.'));
    // A file without a version record gives an empty text, which splits into a single part and
    // ends up here.
    if (parts.size() < 4)
        vb::RuntimeError::raise(vb::ErrSubscript);
    return parts[0] + parts[1] + parts[3];
}

// The stages reach the package only through this guard, so one that runs before verification ends
// as a refusal. The reference holds until CheckForUpdate next resets m_package.
const norrow::UpdatePackage &clsUpdCheck::package() const
{
    if (!m_package)
        throw norrow::PackageRefused(QStringLiteral("the update package has not been verified"));
    return *m_package;
}

// Returns 1 only after launching the updater. With nothing newer, a missing updater file, a "no"
// or a runtime error it returns 0 and the program update goes on; a PackageRefused is not caught
// here and ends the whole check.
std::int16_t clsUpdCheck::CheckForNewUpdateDll()
{
    try {
        const QString library = QString::fromLatin1(Norrow::kLibraryFileName);
        const QString installed = mdlUpdCheck::GetSystemDir() + QLatin1Char('/') + library;
        // Adds 1 for the installed library and 2 for the one in the update folder, so 3 means both
        // exist. The test is needed because IsNewerVersion also returns true when the installed
        // file is missing.
        const int status = (files::fileExists(installed) ? 1 : 0) + (files::fileExists(updateFile(library)) ? 2 : 0);
        if (status != 3 || !mdlUpdCheck::IsNewerVersion(updateFile(library), installed))
            return 0;
        if (m_DllUpdateFileName.isEmpty() || !files::fileExists(updateFile(m_DllUpdateFileName))) {
            ui::MsgBox(QStringLiteral("File ") + m_DllUpdateFileName + QStringLiteral(" missing from updates folder"),
                       ui::vbOKOnly, QStringLiteral("Program Update"));
            return 0;
        }
        package().requireMatch(m_DllUpdateFileName, updateFile(m_DllUpdateFileName));
        const int answer = ui::MsgBox(
            QStringLiteral("A newer version of the update checker has been found would you like to update it now?"),
            ui::vbYesNo + ui::vbQuestion + vbSystemModal, QStringLiteral("Program update"));
        if (answer != ui::vbYes)
            return 0;
        // The updater runs as a checked copy in the program folder, so the update folder cannot
        // change it between the check and the start.
        const QString updater = programFile(m_DllUpdateFileName);
        package().copyVerified(m_DllUpdateFileName, updater);
        WriteUpdateLog(library + QStringLiteral(" needs to be updated running - ") + m_DllUpdateFileName);
        // The updater is started from the program folder but works in the update folder.
        StartProgram(updater, m_UpdateFileLocation);
        return 1;
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CheckForNewUpdateDll"));
        return 0;
    }
}
