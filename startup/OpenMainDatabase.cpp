#include "startup/modSetupGlobal.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/RuntimeError.h"
#include "platform/archive/StagedCopies.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/files/Application.h"
#include "platform/files/FolderAccessChecker.h"
#include "platform/files/PathResolver.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Interaction.h"
#include "startup/PelmarSettings.h"
#include "startup/ProgramEnd.h"
#include "updater/INorrow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace modSetupGlobal {

namespace {

const QString kDatabasePath = QStringLiteral("Database Path");
const QString kUnknown = QStringLiteral("unknown");
// The step marker of the update checker's call, shown under the path when that call fails.
const QString kUpdateCheckMarker = QStringLiteral("Please ensure that you have MS Office version 97 or greater installed.");

// Set once the database has been opened: the update checker runs only until the first open of a run.
bool blnUpdateChecked = false;

// Only used to switch the debug mode on; each folder check gets a checker of its own.
files::FolderAccessChecker &programWideFolderChecker()
{
    static files::FolderAccessChecker checker;
    return checker;
}

[[noreturn]] void raiseUnreachable()
{
    vb::RuntimeError::raise(vb::ErrBadFileName);
}

// Returns whether path names a plain file, its name matched without regard to letter case.
// Raises 52 when the place it names cannot be reached, as for a drive that is not there: its
// first folder below the root is missing, or looking at it fails for any reason but absence
// (no right to look, a network mount that is gone, a loop of links).
bool DatabaseFileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString resolved = files::resolvePath(path);
    struct stat info {};
    if (::stat(QFile::encodeName(resolved).constData(), &info) == 0)
        return S_ISREG(info.st_mode);
    if (errno != ENOENT && errno != ENOTDIR)
        raiseUnreachable();
    const QStringList parts = QDir::cleanPath(resolved).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (QDir::isAbsolutePath(resolved) && parts.size() > 1 && !QFileInfo::exists(QLatin1Char('/') + parts.first()))
        raiseUnreachable();
    return false;
}

QString StoredDatabasePath()
{
    return PelmarSettings::Get(kDatabasePath, PelmarSettings::DefaultDatabasePath());
}

QString DatabasePassword()
{
    return settings::InstallationSettings().databasePassword();
}

// Asks for the database file until a file exists at the stored path; returns that path. A
// missing default accepted as the answer ends the program.
QString LocateDatabase(QString &marker)
{
    const QString defaultPath = PelmarSettings::DefaultDatabasePath();
    marker = QStringLiteral("1");
    QString path = StoredDatabasePath();
    marker = QStringLiteral("2");
    while (!DatabaseFileExists(path)) {
        marker = QStringLiteral("3.2");
        QString answer = ui::InputBox(QStringLiteral("The Pelmar.mdb cannot be found at '") + StoredDatabasePath()
                                          + QStringLiteral("'.") + QLatin1Char('\n')
                                          + QStringLiteral("Please specify another file location."),
                                      QStringLiteral("Cannot find database"), defaultPath);
        QCoreApplication::processEvents();
        marker = QStringLiteral("3.3");
        if (answer == defaultPath && !DatabaseFileExists(defaultPath)) {
            PelmarSettings::Save(kDatabasePath, kUnknown);
            ui::MsgBox(QStringLiteral("Pelmar Database could not be opened."), ui::vbCritical, QStringLiteral("Data Failure"));
            EndProgram();
        }
        marker = QStringLiteral("4");
        if (answer.isEmpty() && !DatabaseFileExists(defaultPath)) {
            // Nothing to revert to: asking again would never end.
            ui::MsgBox(QStringLiteral("Pelmar Database could not be opened."), ui::vbCritical, QStringLiteral("Data Failure"));
            EndProgram(1);
        }
        if (answer.isEmpty()) {
            ui::MsgBox(QStringLiteral("Database path is reverting to; ") + defaultPath, ui::vbInformation,
                       QStringLiteral("User Cancelled"));
            answer = defaultPath;
        }
        marker = QStringLiteral("5");
        // The answer is stored and tested as a path, exactly as typed.
        PelmarSettings::Save(kDatabasePath, answer);
        path = StoredDatabasePath();
        marker = QStringLiteral("2");
    }
    return path;
}

// Calls the update checker with the program's names and the database's path and password.
// Without the update checker (a build or an installation without the component) update checking
// is not set up, which the checker itself reports as 0.
std::int16_t CheckForUpdate(const QString &path)
{
    Norrow::_clsUpdCheck *updCheck = nullptr;
    try {
        updCheck = &UpdateChecker();
    } catch (const vb::RuntimeError &error) {
        if (error.number() != vb::ErrCantCreateObject)
            throw;
        return 0;
    }
    return updCheck->CheckForUpdate(files::Application::path() + QLatin1Char('/'), files::Application::exeName(),
                                    QStringLiteral("Pelmar"), path, DatabasePassword());
}

// The folder that holds a file, with its trailing separator; a relative path is taken from the
// working folder, as the open takes it.
QString FolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

void CheckFolderOrEnd(const QString &folder)
{
    if (!files::FolderAccessChecker().CheckFolder(folder, true, QString()))
        EndProgram();
}

[[noreturn]] void ReportUnreachableDrive()
{
    const int answer = ui::MsgBox(
        QStringLiteral("The database path that you last logged onto could not be found.") + QLatin1Char('\n')
            + QStringLiteral("If you are accessing a database on another machine please make sure that machine is turned on.")
            + QLatin1Char('\n')
            + QStringLiteral("If this is not the case then select 'OK' to reset your database path. In either case you "
                             "will need to restart the application."),
        ui::vbExclamation + ui::vbOKCancel + ui::vbDefaultButton2, QStringLiteral("Invalid Drive"));
    if (answer == ui::vbOK)
        PelmarSettings::Save(kDatabasePath, kUnknown);
    EndProgram();
}

void ReportOpenFailure(const vb::RuntimeError &error, const QString &marker)
{
    const QString head = QString::number(error.number()) + QLatin1Char('-') + error.description() + QLatin1Char('\n');
    const QString stored = StoredDatabasePath();
    const QString text = marker == kUpdateCheckMarker
                             ? head + QStringLiteral(" (") + stored + QStringLiteral(") ") + QLatin1Char('\n') + marker
                             : head + QStringLiteral(" (") + marker + QStringLiteral(") ") + stored;
    ui::MsgBox(text, ui::vbCritical + ui::vbOKOnly);
}

// An open that fails because of the file itself, not because it cannot be reached.
bool UnusableDatabase(const vb::RuntimeError &error)
{
    return error.number() == db::ErrNotValidPassword || error.number() == db::ErrUnrecognisedFormat
           || error.number() == db::ErrEngine;
}

// At start-up the program cannot work without its database: one box that says what to do, and
// an end that tells whoever started the program that it failed.
[[noreturn]] void ReportUnusableDatabase(const QString &path)
{
    ui::MsgBox(QStringLiteral("The database '") + path
                   + QStringLiteral("' is damaged or is not this installation's database.") + QLatin1Char('\n')
                   + QStringLiteral("Restore it from a backup, or repair it, in the Backup and Restore window, then start "
                                    "Pelmar again."),
               ui::vbCritical, QStringLiteral("Database Failure"));
    EndProgram(1);
}

} // namespace

void OpenMainDatabase()
{
    QString marker;
    try {
        if (!objActiveDetails)
            throw vb::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
        QString path = LocateDatabase(marker);
        marker = QStringLiteral("7");
        if (!blnUpdateChecked) {
            marker = QStringLiteral("8");
            path = StoredDatabasePath();
            marker = kUpdateCheckMarker;
            const std::int16_t result = CheckForUpdate(path);
            marker = QStringLiteral("10");
            if (result == 1) {
                // The update checker is replacing the program: let go of the database and stop.
                marker = QStringLiteral("13");
                objActiveDetails->dbMain = db::Database();
                EndProgram();
            }
        }
        marker = QStringLiteral("14");
        if (!PelmarSettings::Get(QStringLiteral("Virt Debug")).isEmpty())
            programWideFolderChecker().setDebugMode(true);
        CheckFolderOrEnd(files::Application::path());
        CheckFolderOrEnd(FolderOf(path));
        const QString password = DatabasePassword();
        archive::removeLeftoverCopies(path);
        try {
            objActiveDetails->dbMain = db::DBEngine::OpenDatabase(path, false, false, QStringLiteral(";pwd=") + password);
        } catch (const vb::RuntimeError &error) {
            if (!blnUpdateChecked && UnusableDatabase(error))
                ReportUnusableDatabase(path);
            throw;
        }
        objActiveDetails->strDatabasePath = path;
        objActiveDetails->strDatabasePassword = password;
        blnUpdateChecked = true;
    } catch (const vb::RuntimeError &error) {
        if (error.number() == vb::ErrBadFileName)
            ReportUnreachableDrive();
        ReportOpenFailure(error, marker);
    }
}

db::Database OpenDatabaseCopy()
{
    return db::DBEngine::OpenDatabase(StoredDatabasePath(), false, false, QStringLiteral(";pwd=") + DatabasePassword());
}

void ResetStartupState()
{
    objActiveDetails.reset();
    ReleaseUpdateChecker();
    blnUpdateChecked = false;
    programWideFolderChecker().setDebugMode(false);
}

} // namespace modSetupGlobal
