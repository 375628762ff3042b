/*
 * Decides by text alone whether a name or relative folder is acceptable, then checks real paths on
 * disk for symbolic links. Folder checks split the path and apply the plain-name rule to each
 * part, so "..", empty parts and drive letters fail in one place.
 */
#include "updater/SafeName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace norrow {

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.front().isSpace() || name.back().isSpace())
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

namespace {

QStringList folderParts(const QString &folder)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One trailing separator is allowed ("Database\"); anything else empty between separators is not.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.split(QLatin1Char('/'));
}

} // namespace

bool isRelativeFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // "/tmp" splits into "" and "tmp", and the empty first part refuses it; "a//b" fails the same
    // way.
    const QStringList parts = folderParts(folder);
    for (const QString &part : parts) {
        if (!isPlainFileName(part))
            return false;
    }
    return true;
}

QString relativeFolderPath(const QString &folder)
{
    return folderParts(folder).join(QLatin1Char('/'));
}

bool staysInside(const QString &root, const QString &path)
{
    const QString base = QDir::cleanPath(root);
    const QString full = QDir::cleanPath(path);
    // The added "/" keeps "/opt/app2" from counting as inside "/opt/app".
    if (full != base && !full.startsWith(base + QLatin1Char('/')))
        return false;
    // Tests each level below root in turn, because a link in a middle folder would lead elsewhere
    // even if the last part is an ordinary file. Root itself is not tested.
    QString at = base;
    const QStringList parts = full.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        at += QLatin1Char('/') + part;
        if (QFileInfo(at).isSymLink())
            return false;
    }
    return true;
}

} // namespace norrow
