/*
 * Carries out file and folder operations through Qt and turns its true-or-false results into
 * numbered runtime errors. Paths are resolved first, by infoOf() or, for a listing, by
 * resolvePath() directly. The operations that change the disk then test their preconditions, so
 * that a missing source or an occupied target gets its own number. A change that Qt still refuses
 * after that is raised as 70, whatever the cause.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/FileErrors.h"
#include "platform/files/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace files {

namespace {

QFileInfo infoOf(const QString &path)
{
    return QFileInfo(resolvePath(path));
}

QFileInfo existingFile(const QString &path)
{
    const QFileInfo info = infoOf(path);
    // A folder is no plain file either, so its path gives 53 just as a missing file does.
    if (!info.isFile())
        vb::RuntimeError::raise(vb::ErrFileNotFound);
    return info;
}

void requireFolderOf(const QFileInfo &info)
{
    if (!QFileInfo(info.absolutePath()).isDir())
        vb::RuntimeError::raise(vb::ErrPathNotFound);
}

} // namespace

bool fileExists(const QString &path)
{
    return !path.isEmpty() && infoOf(path).isFile();
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && infoOf(path).isDir();
}

void copyFile(const QString &source, const QString &destination, bool overwrite)
{
    const QFileInfo from = existingFile(source);
    const QFileInfo to = infoOf(destination);
    requireFolderOf(to);
    if (to.exists()) {
        // A folder in the way gives 58 even when overwrite is true.
        if (!overwrite || to.isDir())
            raiseFileError(ErrFileAlreadyExists);
        // Must come before the removal below: copying a file onto itself, also under another
        // letter case, would otherwise delete the only copy.
        if (to.absoluteFilePath() == from.absoluteFilePath())
            raiseFileError(ErrPermissionDenied);
        // QFile::copy() does not replace an existing file, so the old one has to go first.
        if (!QFile::remove(to.filePath()))
            raiseFileError(ErrPermissionDenied);
    }
    if (!QFile::copy(from.filePath(), to.filePath()))
        raiseFileError(ErrPermissionDenied);
}

void deleteFile(const QString &path)
{
    const QFileInfo info = existingFile(path);
    if (!QFile::remove(info.filePath()))
        raiseFileError(ErrPermissionDenied);
}

void moveFile(const QString &source, const QString &destination)
{
    const QFileInfo from = infoOf(source);
    if (!from.exists())
        vb::RuntimeError::raise(vb::ErrFileNotFound);
    const QFileInfo to = infoOf(destination);
    requireFolderOf(to);
    // A rename that only changes letter case resolves to the source itself.
    if (to.exists() && to.absoluteFilePath() != from.absoluteFilePath())
        raiseFileError(ErrFileAlreadyExists);
    // When "Work/z.log" is moved to "work/Z.LOG", to is the existing "Work/z.log"; the new
    // spelling is therefore taken from destination, while the folder keeps its real case.
    const QString target = to.exists() ? to.absolutePath() + QLatin1Char('/') + QFileInfo(destination).fileName()
                                       : to.filePath();
    if (!QDir().rename(from.filePath(), target))
        raiseFileError(ErrPermissionDenied);
}

void createFolder(const QString &path)
{
    const QFileInfo info = infoOf(path);
    if (info.exists())
        raiseFileError(ErrFileAlreadyExists);
    requireFolderOf(info);
    if (!QDir().mkdir(info.filePath()))
        raiseFileError(ErrPermissionDenied);
}

void deleteFolder(const QString &path)
{
    const QFileInfo info = infoOf(path);
    if (!info.isDir())
        vb::RuntimeError::raise(vb::ErrPathNotFound);
    // A failure can come after part of the contents is already gone.
    if (!QDir(info.filePath()).removeRecursively())
        raiseFileError(ErrPermissionDenied);
}

QStringList listDir(const QString &pattern, bool includeFolders)
{
    const int slash = int(pattern.lastIndexOf(QLatin1Char('/')));
    // A pattern without a slash is looked up in the current folder. "/x*" needs the root named
    // outright, as left(0) would give an empty text.
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : pattern.left(slash));
    QString name = pattern.mid(slash + 1);
    // "*.*" matches every name on Windows, also names without a dot.
    if (name.isEmpty() || name == QLatin1String("*.*"))
        name = QStringLiteral("*");
    const QString resolvedFolder = resolvePath(folder);
    if (!QFileInfo(resolvedFolder).isDir())
        return {};
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    if (includeFolders)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    // Name filters of QDir ignore letter case unless told otherwise.
    return QDir(resolvedFolder).entryList({name}, filters, QDir::Name);
}

qint64 fileLength(const QString &path)
{
    return existingFile(path).size();
}

QDateTime fileDateTime(const QString &path)
{
    return existingFile(path).lastModified();
}

} // namespace files
