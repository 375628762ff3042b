/*
 * Turns caller paths into absolute paths with links resolved, so one file reached by two routes
 * gives one path, and cuts the password out of a connect string. The folder is checked before the
 * file, so a missing folder is reported as such and not as a missing file.
 */
#include "platform/db/detail/EnginePaths.h"

#include "platform/db/DbError.h"
#include "platform/files/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace db::detail {

namespace {

QString resolved(const QString &path)
{
    if (path.trimmed().isEmpty())
        DbError::raise(ErrFileNotFound, path);
    const QString absolute = QFileInfo(files::resolvePath(path)).absoluteFilePath();
    if (!QFileInfo(absolute).absoluteDir().exists())
        DbError::raise(ErrBadFileName);
    return absolute;
}

} // namespace

QString EnginePaths::forOpen(const QString &path)
{
    const QString absolute = resolved(path);
    const QFileInfo info(absolute);
    if (!info.isFile())
        DbError::raise(ErrFileNotFound, path);
    return info.canonicalFilePath();
}

QString EnginePaths::forCreate(const QString &path)
{
    const QString absolute = resolved(path);
    if (QFileInfo::exists(absolute))
        DbError::raise(ErrDatabaseExists);
    // A canonical path exists only for what is on disk, so the folder is resolved and the new
    // file's name added to it.
    return QFileInfo(absolute).absoluteDir().canonicalPath() + QLatin1Char('/') + QFileInfo(absolute).fileName();
}

QString EnginePaths::password(const QString &connect)
{
    static const QRegularExpression pwd(QStringLiteral("(?:^|;)\\s*pwd=(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::DotMatchesEverythingOption);
    // The leftmost match wins and runs to the end: ";pwd=a;pwd=b" gives "a;pwd=b".
    const auto m = pwd.match(connect);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace db::detail
