// The other files of an update package: the list in "Update Details.mdb", application files for
// the program folder and system files for the components folder, and their registration.
#include "updater/clsUpdCheck.h"

#include "updater/SafeName.h"
#include "updater/mdlUpdCheck.h"

#include "platform/basic/Conversions.h"
#include "platform/db/DBEngine.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/files/Process.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"

#include <QTemporaryDir>

#include <vector>

namespace {

/** One row of the package list, as read. */
struct PackageRow {
    QString folder;       // "" for Null
    QString name;
    vb::Variant registration;
    QString kind;         // "" for Null
    bool register_() const { return !registration.isNull() && vb::CBool(registration); }
    QString registrationText() const { return registration.isNull() ? QString() : vb::CStr(registration); }
};

// Null is allowed in the package list, unlike in the settings, where textOf() raises 94 for it.
QString textOrEmpty(const vb::Variant &value)
{
    return value.isNull() ? QString() : vb::CStr(value);
}

// A row's kind is compared exactly with these two, so "system" in small letters counts as an
// unknown file type.
const QString kApplication = QStringLiteral("Application");
const QString kSystem = QStringLiteral("System");

// Turns "/opt/app//" into "/opt/app" but keeps a lone "/", which would otherwise become an empty
// path. Used for the root folder given to staysInside().
QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Works in three steps: read the whole list, check each row, then copy. Returns true when nothing
// failed or the package has no list, and false when a file was missing or could not be copied. A
// PackageRefused is not caught here and goes to the caller, so a bad row stops the update instead
// of being skipped.
bool clsUpdCheck::CopyFolderContents()
{
    const QString listPath = updateFile(kPackageDatabase);
    // A package without a list is valid: there are simply no other files to install.
    if (!files::fileExists(listPath)) {
        WriteUpdateLog(QStringLiteral("Update database not found (") + listPath + QStringLiteral(")"));
        return true;
    }
    // The rows are kept in memory because the scratch folder, and the database copy in it, are
    // removed at the end of the try block.
    std::vector<PackageRow> rows;
    try {
        // Read the checked bytes, not whatever the update folder holds by now.
        QTemporaryDir scratch;
        const QString checked = scratch.filePath(kPackageDatabase);
        package().copyVerified(kPackageDatabase, checked);
        db::Database list = db::DBEngine::OpenDatabase(checked, false, true);
        WriteUpdateLog(QStringLiteral("Reading database for application files"));
        // The join drops a file whose type number has no row in tblFileType.
        db::Recordset rs = list.OpenRecordset(
            QStringLiteral("SELECT fFolder, fName, fRegistration, ftName FROM tblFile, tblFileType WHERE fftID = ftID"));
        for (; !rs.EOF_(); rs.MoveNext()) {
            rows.push_back({textOrEmpty(rs.Fields(QStringLiteral("fFolder")).Value()),
                            textOrEmpty(rs.Fields(QStringLiteral("fName")).Value()),
                            rs.Fields(QStringLiteral("fRegistration")).Value(),
                            textOrEmpty(rs.Fields(QStringLiteral("ftName")).Value())});
        }
        rs.Close();
        list.Close();
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CopyFolderContents"));
        return false;
    }

    // Every row is checked before the first file is copied.
    const QString library = QString::fromLatin1(Norrow::kLibraryFileName);
    // Without this separate pass, a bad row near the end would be found only after the files
    // before it had been replaced.
    for (const PackageRow &row : rows) {
        if (!norrow::isPlainFileName(row.name))
            throw norrow::PackageRefused(QStringLiteral("the package list names the file '%1', which is not a plain file name").arg(row.name));
        // A folder of at most one character, such as "" or a lone separator, means the program
        // folder itself and needs no check.
        if (row.kind == kApplication && row.folder.size() > 1 && !norrow::isRelativeFolder(row.folder))
            throw norrow::PackageRefused(QStringLiteral("the package list names the folder '%1', which is not a folder inside the program folder").arg(row.folder));
        // The update checker's own library is left out, because CopyActiveXFile() skips it and
        // nothing will be taken from the package for it.
        const bool component = row.kind == kSystem && row.name != library;
        if (row.kind == kApplication || component)
            package().requireListed(row.name);
        // The registration tool is needed from the package only when the program folder has none,
        // since CheckforREGsvr32() copies it just in that case.
        if (component && row.register_() && !files::fileExists(programFile(kRegisterTool)))
            package().requireListed(kRegisterTool);
    }

    bool complete = true;
    for (const PackageRow &row : rows) {
        ui::DoEvents();
        WriteUpdateLog(QStringLiteral("Copy File ") + row.folder + QLatin1Char('/') + row.name + QStringLiteral(" -")
                       + row.kind + QStringLiteral(" Register=") + row.registrationText());
        if (row.kind == kApplication) {
            QString target = m_OriginalFilePathLocation;
            try {
                if (row.folder.size() > 1) {
                    const QString folder = programFile(norrow::relativeFolderPath(row.folder));
                    // Checked on the resolved path and before the folder is created: a link inside
                    // the program folder could otherwise lead the new folder and the copy
                    // elsewhere.
                    if (!norrow::staysInside(withoutTrailingSeparator(m_OriginalFilePathLocation), files::resolvePath(folder)))
                        throw norrow::PackageRefused(QStringLiteral("the folder '%1' of the program folder is a link").arg(row.folder));
                    if (!files::folderExists(folder))
                        files::createFolder(folder);
                    // The added "/" does no harm, as inFolder() does not add a second one.
                    target = folder + QLatin1Char('/');
                }
                ui::DoEvents();
                package().copyVerified(row.name, norrow::inFolder(target, row.name));
            } catch (const vb::RuntimeError &error) {
                WriteUpdateLog(QStringLiteral("Copy File ") + row.name + QStringLiteral(" failed"));
                // Only a missing source file lets the loop go on, with false as the final result.
                // Other errors end the copying at once, and files copied before that stay in
                // place.
                if (error.number() != vb::ErrFileNotFound) {
                    ReportUpdateError(error.description(), error.number(), QStringLiteral("CopyFolderContents"));
                    return false;
                }
                ui::MsgBox(row.name + QStringLiteral(" could not be found in the updates folder, you may still be able to use the application. "
                                                     "However it is recommended that you get the latest version of the file."),
                           ui::vbOKOnly + ui::vbCritical, QStringLiteral("File not found"));
                complete = false;
            }
        } else if (row.kind == kSystem) {
            // The call stands on the left of && so that it runs even when complete is already
            // false; the other way round, one missing file would keep later components from being
            // copied.
            complete = CopyActiveXFile(row.name, row.register_()) && complete;
        } else {
            ui::MsgBox(QStringLiteral("Unknown file type; '") + row.kind + QStringLiteral("'."), ui::vbOKOnly + ui::vbCritical,
                       kComponentTitle);
        }
    }
    return complete;
}

// Installs one component when it is missing or older than the package's file, and registers it on
// request. True also covers the cases with nothing to do; false means that the copy or the start
// of the registration failed.
bool clsUpdCheck::CopyActiveXFile(const QString &fileName, bool blnRegister)
{
    // The update checker itself is replaced by its own updater program.
    if (fileName == QString::fromLatin1(Norrow::kLibraryFileName))
        return true;
    const QString systemFolder = mdlUpdCheck::GetSystemDir();
    const QString installed = systemFolder + QLatin1Char('/') + fileName;
    // 0 stands for a file that is not newer and also for a comparison that failed and was
    // reported; the installed file stays in both cases.
    if (NewerFileExists(installed, updateFile(fileName)) != 1)
        return true;
    try {
        if (!files::folderExists(systemFolder))
            files::createFolder(systemFolder);
        // The components folder must resolve to a place inside the program folder. The exception
        // passes the catch below, which takes only vb::RuntimeError, and so ends the whole update.
        if (!norrow::staysInside(withoutTrailingSeparator(m_OriginalFilePathLocation), files::resolvePath(installed)))
            throw norrow::PackageRefused(QStringLiteral("the components folder of the program folder is a link"));
        package().copyVerified(fileName, installed);
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CopyActiveXFile"));
        WriteUpdateLog(QStringLiteral("System file ") + fileName + QStringLiteral(" copy failed"));
        return false;
    }
    WriteUpdateLog(QStringLiteral("System file ") + fileName + QStringLiteral(" copied to ") + systemFolder);
    ui::DoEvents();
    // Registration is attempted only after a fresh copy; a component that was already up to date
    // has returned above.
    if (!blnRegister)
        return true;
    CheckforREGsvr32();
    try {
        // The tool registers the library only when its bytes are the package's.
        files::startDetached(programFile(kRegisterTool), {installed, m_UpdateFileLocation, QStringLiteral("/s")},
                             m_OriginalFilePathLocation);
    } catch (const vb::RuntimeError &error) {
        // The component has already been replaced at this point and is not put back when the tool
        // cannot be started.
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CopyActiveXFile"));
        WriteUpdateLog(QStringLiteral("Registration of ") + fileName + QStringLiteral(" failed"));
        return false;
    }
    WriteUpdateLog(QStringLiteral("Registration completed"));
    ui::DoEvents();
    return true;
}

// Makes sure that the registration tool is in the program folder. A vb::RuntimeError is reported
// but not passed on, so CopyActiveXFile() still tries to start the tool.
void clsUpdCheck::CheckforREGsvr32()
{
    try {
        if (files::fileExists(programFile(kRegisterTool)))
            return;
        WriteUpdateLog(QStringLiteral("Reg util not found Copying ") + kRegisterTool);
        package().copyVerified(kRegisterTool, programFile(kRegisterTool));
        ui::DoEvents();
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("CheckforREGsvr32"));
    }
}

// Returns 1 when the candidate should be installed, otherwise 0.
std::int16_t clsUpdCheck::NewerFileExists(const QString &installedFile, const QString &candidateFile)
{
    try {
        // With nothing installed the versions are not compared and the candidate is not looked at.
        // If it is missing as well, copyVerified() raises the error later.
        if (!files::fileExists(installedFile))
            return 1;
        // The candidate goes first: swapping the arguments would reverse the question and install
        // older files.
        return mdlUpdCheck::IsNewerVersion(candidateFile, installedFile) ? 1 : 0;
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("NewerFileExists"));
        return 0;
    }
}
