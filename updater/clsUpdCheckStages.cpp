// The three stages of the program swap, each run by its own process of the relay, and the renames
// of stage 3.
#include "updater/clsUpdCheck.h"

#include "updater/SafeName.h"
#include "updater/frmTimer.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Process.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

namespace {

// Removes each trailing "/" but stops at one character, so "/opt/app//" becomes "/opt/app" while
// "/" and an empty text come back as they are.
QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Picks the stage from runtimeExename; a name that fits none of the three does nothing and returns
// true. The stages write their progress into step by reference, so a runtime error is reported
// with the last step reached.
bool clsUpdCheck::UpdateFilesFromLocation(const QString &runtimeExename)
{
    QString step;
    bool done = true;
    ui::Screen::setMousePointer(ui::vbHourglass);
    try {
        step = QStringLiteral("5");
        // Only as many characters as runtimeExename has are compared, ignoring case, so "Orders"
        // matches an m_ExecutableName of "orders.exe".
        const bool asProgram = runtimeExename.compare(m_ExecutableName.left(runtimeExename.size()), Qt::CaseInsensitive) == 0;
        ui::DoEvents();
        step = QStringLiteral("6");
        if (asProgram)
            done = Stage1(step);
        else if (runtimeExename.compare(kHoldName, Qt::CaseInsensitive) == 0)
            done = Stage2(step);
        else if (runtimeExename.compare(kTempName, Qt::CaseInsensitive) == 0)
            done = Stage3(step);
    } catch (const norrow::PackageRefused &refused) {
        RefuseUpdate(refused.reason());
        done = false;
    } catch (const vb::RuntimeError &error) {
        ReportUpdateError(error.description(), error.number(), QStringLiteral("UpdateFilesFromLocation"), step);
        done = false;
    }
    // Both handlers fall through to here, so a refused or failed stage does not leave the
    // hourglass showing.
    ui::Screen::setMousePointer(ui::vbDefault);
    return done;
}

// Installs the package contents before making the holding copy, because CheckForUpdateSteps takes
// a holding copy as a swap under way: incomplete contents must stop the stage before that mark is
// set. True means the next program was launched; the exchange of the program file is left to stage
// 3.
bool clsUpdCheck::Stage1(QString &step)
{
    step = QStringLiteral("7");
    if (!CopyFolderContents()) {
        WriteUpdateLog(QStringLiteral("Update stopped, the package was not installed completely"));
        return false;
    }
    ui::DoEvents();
    package().copyVerified(m_ExecutableName, programFile(kHoldName));
    step = QStringLiteral("8");
    ui::DoEvents();
    step = QStringLiteral("9");
    if (files::fileExists(programFile(kTempName)))
        files::deleteFile(programFile(kTempName));
    ui::DoEvents();
    WriteUpdateLog(QStringLiteral("Copying New update exe to holding location"));
    StartProgram(programFile(kHoldName), m_OriginalFilePathLocation);
    return true;
}

// Takes its copy from the package again, not from the holding file. Stage 3 then runs from
// kTempName, which leaves the holding file free to be moved.
bool clsUpdCheck::Stage2(QString &step)
{
    step = QStringLiteral("11");
    ui::DoEvents();
    package().copyVerified(m_ExecutableName, programFile(kTempName));
    WriteUpdateLog(QStringLiteral("Started from holding location"));
    WriteUpdateLog(QStringLiteral("Creating temporary application exe"));
    ui::DoEvents();
    StartProgram(programFile(kTempName), m_OriginalFilePathLocation);
    step = QStringLiteral("18");
    return true;
}

// Swaps in two renames whose order matters: the program goes to the old folder, then the holding
// copy takes the vacant name. If the second fails, RestoreProgramFile tries to undo the first.
bool clsUpdCheck::Stage3(QString &step)
{
    step = QStringLiteral("19");
    WriteUpdateLog(QStringLiteral("Checking for exe backup folder"));
    const QString oldFolder = programFile(kOldFolder);
    // Runs before anything in the folder is deleted or moved, so a refusal leaves the program and
    // its last backup as they were.
    if (!norrow::staysInside(withoutTrailingSeparator(m_OriginalFilePathLocation), oldFolder))
        throw norrow::PackageRefused(QStringLiteral("the folder 'old' of the program folder is a link"));
    const QString oldCopy = norrow::inFolder(oldFolder, m_ExecutableName);
    if (!files::folderExists(oldFolder)) {
        files::createFolder(oldFolder);
    } else if (files::fileExists(oldCopy)) {
        step = QStringLiteral("23");
        // Only one backup is kept: the previous one makes room for the program about to be moved
        // to the same path.
        files::deleteFile(oldCopy);
        step = QStringLiteral("24");
    }
    // The holding copy becomes the program: it must still be the package's program file.
    package().requireMatch(m_ExecutableName, programFile(kHoldName));
    step = QStringLiteral("25");
    ui::DoEvents();
    m_renameError.reset();
    if (!RetryRename(&clsUpdCheck::RenameExeFileOld)) {
        WriteUpdateLog(QStringLiteral("Could not back up old exe, update stopped"));
        const vb::RuntimeError error = m_renameError.value_or(vb::RuntimeError(70, QStringLiteral("Permission denied")));
        ReportUpdateError(error.description(), error.number(), QStringLiteral("UpdateFilesFromLocation"), step);
        return false;
    }
    WriteUpdateLog(QStringLiteral("backed up old exe"));
    step = QStringLiteral("27");
    if (!RetryRename(&clsUpdCheck::RenameExeFile)) {
        // Comes before the report: the first rename left the program name vacant, and without the
        // backup there would be nothing to start under it.
        RestoreProgramFile();
        const vb::RuntimeError error = m_renameError.value_or(vb::RuntimeError(70, QStringLiteral("Permission denied")));
        ReportUpdateError(error.description(), error.number(), QStringLiteral("UpdateFilesFromLocation"), step);
        return false;
    }
    WriteUpdateLog(QStringLiteral("Replaced old exe with new version"));
    step = QStringLiteral("28");
    ui::DoEvents();
    step = QStringLiteral("29");
    WriteUpdateLog(QStringLiteral("All done, starting application"));
    StartProgram(programFile(m_ExecutableName), m_OriginalFilePathLocation);
    step = QStringLiteral("30");
    ui::DoEvents();
    return true;
}

// A move that works only on a rename method's second try still returns 0; the next round finds the
// work done and returns 1. The pauses between tries come from those methods, not from this loop.
bool clsUpdCheck::RetryRename(std::int16_t (clsUpdCheck::*rename)())
{
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
        if ((this->*rename)() == 1)
            return true;
    }
    return false;
}

// Acts only when the program is missing and its backup exists, so it does not replace a program
// that is in place. A failed move is logged and reported here and not passed on, so Stage3 still
// reports its own error.
void clsUpdCheck::RestoreProgramFile()
{
    const QString program = programFile(m_ExecutableName);
    const QString saved = norrow::inFolder(programFile(kOldFolder), m_ExecutableName);
    if (files::fileExists(program) || !files::fileExists(saved))
        return;
    try {
        files::moveFile(saved, program);
        WriteUpdateLog(QStringLiteral("Could not replace old exe, old exe restored"));
    } catch (const vb::RuntimeError &error) {
        WriteUpdateLog(QStringLiteral("Could not replace old exe, old exe kept in ") + programFile(kOldFolder));
        ReportUpdateError(error.description(), error.number(), QStringLiteral("UpdateFilesFromLocation"));
    }
}

std::int16_t clsUpdCheck::RenameExeFileOld()
{
    const QString program = programFile(m_ExecutableName);
    const QString saved = norrow::inFolder(programFile(kOldFolder), m_ExecutableName);
    if (files::fileExists(program) && !TryMove(program, saved)) {
        WaitForCompletion();
        TryMove(program, saved);
        return 0;
    }
    return files::fileExists(program) ? 0 : 1;
}

// Counts any file under the program name as success, so it must follow a successful
// RenameExeFileOld; otherwise the old program would pass for the new one.
std::int16_t clsUpdCheck::RenameExeFile()
{
    const QString program = programFile(m_ExecutableName);
    const QString hold = programFile(kHoldName);
    if (!files::fileExists(program) && !TryMove(hold, program)) {
        WaitForCompletion();
        TryMove(hold, program);
        return 0;
    }
    return files::fileExists(program) ? 1 : 0;
}

std::int16_t clsUpdCheck::RenameExeFile2()
{
    return 0;
}

// Turns a runtime error into false and keeps the latest one for Stage3 to report; a later success
// does not clear it.
bool clsUpdCheck::TryMove(const QString &source, const QString &destination)
{
    try {
        files::moveFile(source, destination);
        return true;
    } catch (const vb::RuntimeError &error) {
        m_renameError = error;
        return false;
    }
}

void clsUpdCheck::WaitForCompletion()
{
    frmTimer completion;
    completion.Show(ui::vbModal);
}

void clsUpdCheck::StartProgram(const QString &path, const QString &workingFolder)
{
    files::startDetached(path, {}, workingFolder);
}
