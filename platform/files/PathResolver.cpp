/*
 * Finds the real spelling of a path on a file system that tells letter case apart. It walks the
 * path from the left and looks up each part that does not exist as written in the listing of the
 * folder resolved so far. A path that exists as given returns at once, without any listing.
 */
#include "platform/files/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace files {

namespace {

// Returns the entry of folder that matches name without regard to case, or an empty text.
QString matchingEntry(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot,
                                                       QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

} // namespace

QString resolvePath(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    auto join = [](const QString &folder, const QString &name) {
        if (folder.isEmpty())
            return name;
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    };
    bool matching = true;
    for (const QString &part : parts) {
        QString next = join(resolved, part);
        // Once a part has no match, nothing below it can exist, so the rest is joined on without
        // further listings. "." and ".." are passed over because matchingEntry() leaves them out.
        if (matching && !QFileInfo::exists(next) && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString entry = matchingEntry(resolved.isEmpty() ? QStringLiteral(".") : resolved, part);
            if (entry.isEmpty())
                matching = false;
            else
                next = join(resolved, entry);
        }
        resolved = next;
    }
    // The split dropped empty parts, so a closing slash is put back: "/p/database/" gives
    // "/p/Database/".
    if (path.endsWith(QLatin1Char('/')) && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

} // namespace files
