/*
 * Builds the names of the temporary copies of a database and deletes those left behind. The
 * clean-up finds them by pattern, so the ".new-" and ".restore-" parts must stay the same in the
 * naming functions and in removeLeftoverCopies.
 */
#include "platform/archive/StagedCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace archive {

namespace {

QString randomSuffix()
{
    // Padded to eight hex digits, so 255 gives "000000ff".
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Counts the files that were really deleted; a folder that does not exist lists nothing and gives
// 0.
int removeMatching(const QString &folder, const QString &pattern)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

} // namespace

QString stagingFolderOf(const QString &databasePath)
{
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/Temp/");
}

QString replacementBeside(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new-") + randomSuffix();
}

QString extractionBeside(const QString &target)
{
    return target + QStringLiteral(".restore-") + randomSuffix();
}

int removeLeftoverCopies(const QString &databasePath)
{
    const QFileInfo info(databasePath);
    const QString name = info.fileName();
    // A path ending in "/" has no file name, and the patterns below would then belong to no
    // particular database.
    if (name.isEmpty())
        return 0;
    const QString staging = stagingFolderOf(databasePath);
    int removed = removeMatching(info.absolutePath(), QLatin1Char('.') + name + QStringLiteral(".new-*"));
    removed += removeMatching(staging, name + QStringLiteral(".restore-*"));
    if (QFileInfo(staging + name).isFile())
        removed += QFile::remove(staging + name) ? 1 : 0;
    return removed;
}

} // namespace archive
