/*
 * Prepares and tidies the folders that backup and restore jobs work in, and finds or deletes the
 * archives that a pattern covers. Most steps that change the disk go through attempt(), whose
 * false result makes the calling procedure stop; DeleteOtherBackupFiles instead catches errors
 * itself and judges by what is left on the disk. An archive pattern is taken apart by split() and
 * matched by matchingFiles(), so that looking for earlier copies and deleting them follow the same
 * rule. The database folder, the external location and the drive facts are held in modMain, and
 * the database folder must end in a slash because names are simply appended to it.
 */
#include "backup/modFolders.h"

#include "backup/modMain.h"
#include "platform/archive/DriveInfo.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <initializer_list>

namespace modFolders {

namespace {

// Runs one step; an error whose number is in passOver is skipped, any other is shown with label and
// ends the procedure (false).
bool attempt(const std::function<void()> &step, std::initializer_list<int> passOver, const QString &label)
{
    try {
        step();
        return true;
    } catch (const vb::RuntimeError &e) {
        // A skipped error also returns true, so true tells the caller to carry on, not that the
        // step took effect.
        for (int n : passOver) {
            if (e.number() == n)
                return true;
        }
        ui::MsgBox(label + QStringLiteral(" %1 ").arg(e.number()) + e.description(), ui::vbOKOnly,
                   modMain::ProgramName());
        return false;
    }
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString logsFolder()
{
    return modMain::DatabaseFolder() + QStringLiteral("BACKUP/LOGS/");
}

// Copies the files of folder whose extension is exactly "LOG" into BACKUP/LOGS, replacing older copies.
bool keepLogs(const QString &folder, std::initializer_list<int> passOver)
{
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (QFileInfo(name).suffix() != QLatin1String("LOG"))
            continue;
        if (!attempt([&] { files::copyFile(withSlash(folder) + name, logsFolder() + name, true); }, passOver,
                     QStringLiteral("CheckTargetPath")))
            return false;
    }
    return true;
}

// An archive pattern in two parts: the folder with its final slash, and the text that an archive's
// name must contain.
struct Pattern {
    QString folder;
    QString prefix;
};

Pattern split(const QString &pattern)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    const qsizetype star = pattern.lastIndexOf(QLatin1Char('*'));
    Pattern p;
    p.folder = pattern.left(slash + 1);
    // "/media/s/PelmarMon_COPY_*.zip" has its last slash at 8 and its star at 24, giving the
    // folder "/media/s/" and the 15 characters "PelmarMon_COPY_". What follows the star is
    // dropped, as matchingFiles tests the extension itself. Without a star in the name, the whole
    // name is the prefix.
    p.prefix = star > slash ? pattern.mid(slash + 1, star - slash - 1) : pattern.mid(slash + 1);
    return p;
}

// The archives of the pattern's folder: extension "zip" and name holding the prefix, letter case ignored.
QStringList matchingFiles(const Pattern &p, const QString &except)
{
    QStringList found;
    // A pattern without a slash has an empty folder, which QDir would take as the current
    // directory; the test keeps the search, and the deletions based on it, out of there.
    if (p.folder.isEmpty() || !QFileInfo(p.folder).isDir())
        return found;
    // Both sides are compared as absolute paths, so a file to keep that is given by a relative
    // path is still recognised.
    const QString skip = except.isEmpty() ? QString() : QFileInfo(except).absoluteFilePath();
    for (const QString &name : QDir(p.folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString path = QFileInfo(p.folder + name).absoluteFilePath();
        // The prefix may stand anywhere in the name, and an empty prefix would match every zip
        // file in the folder.
        if (QFileInfo(name).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0
            && name.contains(p.prefix, Qt::CaseInsensitive) && path != skip)
            found.append(path);
    }
    return found;
}

} // namespace

QString BrowseForFolder(const QString &title)
{
    return ui::chooseFolder(title);
}

QString ChooseRestoreFile()
{
    const QString program = modMain::ProgramName();
    const QString filter = program + QStringLiteral(" backup files (") + program + QStringLiteral("*.zip)");
    return ui::chooseOpenFile(QStringLiteral("Locate the backup file to restore from"), modMain::DatabaseFolder(),
                              filter);
}

void PrepareBackupFolders(const QString &work)
{
    const auto passOver = {files::ErrFileAlreadyExists, files::ErrPermissionDenied};
    const QString root = modMain::DatabaseFolder() + QStringLiteral("BACKUP");
    // The root comes first because the other two folders lie inside it.
    for (const QString &folder : {root, root + QStringLiteral("/Ext"), root + QStringLiteral("/LOGS")}) {
        if (!files::folderExists(folder)
            && !attempt([&] { files::createFolder(folder); }, passOver, QStringLiteral("CheckTargetPath")))
            return;
    }
    if (!files::folderExists(work)) {
        // mkpath only returns false on failure, so it is turned into a runtime error for attempt()
        // to handle. This error number is not in passOver and is therefore shown. A folder that
        // has just been created holds nothing to keep or clear, hence the return.
        attempt([&] { QDir().mkpath(work) ? void() : files::raiseFileError(vb::ErrPathNotFound); }, passOver,
                QStringLiteral("CheckTargetPath"));
        return;
    }
    // The logs are copied before the loop below deletes them; an error that is shown ends the
    // procedure with the folder still untouched.
    if (!keepLogs(work, passOver))
        return;
    const QDir dir(work);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // The day's earlier archive and the catalogue that finds it stay until a new backup replaces them.
        const bool keep = entry.isFile()
                          && (entry.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0
                              || entry.suffix().compare(QLatin1String("CAT"), Qt::CaseInsensitive) == 0);
        if (keep)
            continue;
        const bool ok = attempt([&] {
            // A link to a folder is removed as a file, so that only the link goes and not the
            // content of the folder it points to.
            if (entry.isDir() && !entry.isSymLink())
                files::deleteFolder(entry.filePath());
            else
                files::deleteFile(entry.filePath());
        }, passOver, QStringLiteral("CheckTargetPath"));
        if (!ok)
            return;
    }
}

void ArchiveLogFiles(const QString &folder)
{
    if (!files::folderExists(folder))
        return;
    // The cast gives all the elements one type, which auto needs to deduce the list. A missing
    // file is passed over as well, since a log that has already gone needs no deleting.
    const auto passOver = {int(vb::ErrFileNotFound), files::ErrFileAlreadyExists, files::ErrPermissionDenied};
    if (!keepLogs(folder, passOver))
        return;
    for (const QString &name : files::listDir(withSlash(folder) + QStringLiteral("*.LOG"))) {
        if (!attempt([&] { files::deleteFile(withSlash(folder) + name); }, passOver, QStringLiteral("CheckTargetPath")))
            return;
    }
}

void RecreateFolder(const QString &folder)
{
    const auto passOver = {files::ErrFileAlreadyExists, files::ErrPermissionDenied};
    if (files::folderExists(folder)
        && !attempt([&] { files::deleteFolder(folder); }, passOver, QStringLiteral("ClearBAckupExtDayFolder")))
        return;
    QCoreApplication::processEvents();
    // Here a failed mkpath is raised as a denied permission, which is in passOver, so it passes
    // without a box.
    attempt([&] { QDir().mkpath(folder) ? void() : files::raiseFileError(files::ErrPermissionDenied); }, passOver,
            QStringLiteral("ClearBAckupExtDayFolder"));
}

QString GetDriveRoot(const QString &path)
{
    // A drive that is not there shows here as a path that does not exist.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // An empty path clears the stored external location too, not just one that cannot be
        // reached.
        modMain::SaveExternalPath(QString());
        return QString();
    }
    return archive::DriveInfo::of(path).root();
}

void ClassifyExternalDrive()
{
    const QString location = modMain::GetExternalPath();
    const int type = archive::DriveInfo::rootType(location);
    modMain::setExternalDriveType(type);
    const bool floppy = archive::DriveInfo::of(location).isFloppy();
    // A USB stick reported as Removable and a CD both count as removable media, a floppy does not.
    // The disk request during a backup relies on this difference.
    modMain::setExternalIsRemovable((type == archive::DriveInfo::Removable && !floppy)
                                    || type == archive::DriveInfo::CdRom);
}

bool DeleteOtherBackupFiles(const QString &pattern, const QString &keep)
{
    const Pattern p = split(pattern);
    for (const QString &path : matchingFiles(p, keep)) {
        try {
            files::deleteFile(path);
        } catch (const vb::RuntimeError &e) {
            // A denied permission ends the loop, so the user sees the message once and not for
            // each remaining file. The files left over then make the final check return false.
            if (e.number() == files::ErrPermissionDenied) {
                ui::MsgBox(QStringLiteral("Permission to delete file in the selected location has been denied. \r\n\r\n"
                                          "Contact your system administrator to get authorisation or \r\n"
                                          "select another location..."),
                           ui::vbCritical, QStringLiteral("Delete existing files"));
                break;
            }
            // A file that has already vanished is no failure, and the loop goes on to the next
            // one.
            if (e.number() != vb::ErrFileNotFound && e.number() != files::ErrFileAlreadyExists) {
                ui::MsgBox(QStringLiteral("CheckTargetPath %1 ").arg(e.number()) + e.description(), ui::vbOKOnly,
                           modMain::ProgramName());
                break;
            }
        }
        // Keeps the windows responding between deletions, which also means that other event
        // handlers can run in the middle of this loop.
        QCoreApplication::processEvents();
    }
    // Whatever went wrong above, only a file that is gone counts as deleted.
    return matchingFiles(p, keep).isEmpty();
}

bool OtherBackupFileExists(const QString &pattern, const QString &except)
{
    return !matchingFiles(split(pattern), except).isEmpty();
}

} // namespace modFolders
