/*
 * Turns a file pattern into the list of files a backup takes, and decides for a restore whether an
 * archive entry is wanted. Both sides split the pattern string through parts on each call, so a
 * changed pattern takes effect at once. The backup side searches the folder of each part and
 * applies the modified range; the restore side looks at the entry name and ignores both folder and
 * range.
 */
#include "platform/archive/FileSelection.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace archive {

namespace {

const QLatin1String kRecursiveMark("<R>");

bool hasWildcard(const QString &pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

bool nameMatches(const QString &pattern, const QString &name)
{
    // The expression is anchored at both ends, so "*.mdb" accepts "A.MDB" but not "a.mdb.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

vb::Date toSerial(const QDateTime &t)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // A day has 86400000 milliseconds, so noon on 1 January 1900 becomes 2.5.
    return vb::Date(static_cast<double>(epoch.msecsTo(t)) / 86400000.0);
}

} // namespace

void FileSelection::setModifiedRange(vb::Date from, vb::Date to)
{
    m_from = from;
    m_to = to;
}

void FileSelection::clearModifiedRange()
{
    m_from.reset();
    m_to.reset();
}

QList<FileSelection::Part> FileSelection::parts() const
{
    QList<Part> result;
    for (QString spec : m_filePattern.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        spec = spec.trimmed();
        Part part;
        // The mark comes off before the folder is split away, so "/data/x.mdb<R>" gives the folder
        // "/data/", the pattern "x.mdb" and recursive set.
        if (spec.endsWith(kRecursiveMark, Qt::CaseInsensitive)) {
            part.recursive = true;
            spec.chop(kRecursiveMark.size());
        }
        const qsizetype slash = spec.lastIndexOf(QLatin1Char('/'));
        part.folder = slash < 0 ? QString() : spec.left(slash + 1);
        part.pattern = spec.mid(slash + 1);
        // A part that ends in "/" names no file and is skipped.
        if (!part.pattern.isEmpty())
            result.append(part);
    }
    return result;
}

bool FileSelection::inRange(const QString &path) const
{
    if (!m_from && !m_to)
        return true;
    const vb::Date modified = toSerial(QFileInfo(path).lastModified());
    // Both bounds are inclusive, and an unset one does not limit.
    return (!m_from || modified >= *m_from) && (!m_to || modified <= *m_to);
}

QList<FileSelection::SelectedFile> FileSelection::resolve(QStringList *missing) const
{
    QList<SelectedFile> files;
    for (const Part &part : parts()) {
        const QDir folder(part.folder.isEmpty() ? QDir::currentPath() : part.folder);
        // An exact name with the recursive mark goes to the folder walk below, and is then not
        // reported when nothing matches.
        if (!part.recursive && !hasWildcard(part.pattern)) {
            // An exact name: take it as spelt, else the one name in the folder that differs only in case.
            QString name = part.pattern;
            if (!folder.exists(name)) {
                const QStringList alike = folder.entryList({name}, QDir::Files | QDir::Hidden);
                // With "A.txt" and "a.TXT" on disk, a request for "a.txt" is ambiguous, so neither
                // is taken and the name is reported as missing.
                name = alike.size() == 1 ? alike.first() : QString();
            }
            const QFileInfo info(folder.filePath(name));
            if (name.isEmpty() || !info.isFile()) {
                if (missing)
                    missing->append(folder.filePath(part.pattern));
                continue;
            }
            // A file outside the range exists, so it is left out without being reported as
            // missing.
            if (inRange(info.absoluteFilePath()))
                files.append({info.absoluteFilePath(), info.fileName()});
            continue;
        }
        QDirIterator it(folder.absolutePath(), QDir::Files | QDir::Hidden,
                        part.recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!nameMatches(part.pattern, it.fileName()) || !inRange(path))
                continue;
            // The name is relative to the pattern's folder: "/data/sub/a.txt" found from "/data/"
            // is stored as "sub/a.txt".
            files.append({path, folder.relativeFilePath(path)});
        }
    }
    return files;
}

bool FileSelection::matchesEntry(const QString &entryName) const
{
    // An archive made on Windows may name a file after a drive ("C:Pelmar.mdb") or with backslashes between
    // folders; such an entry is the file it names, which the extractor then refuses as unsafe.
    QString path = entryName;
    if (path.size() > 1 && path[1] == QLatin1Char(':') && path[0].isLetter())
        path.remove(0, 2);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = path.section(QLatin1Char('/'), -1);
    const bool nested = path.contains(QLatin1Char('/'));
    for (const Part &part : parts()) {
        // An entry in a sub-folder needs a recursive part: "sub/a.txt" is matched by "a.txt<R>"
        // but not by "a.txt".
        if ((part.recursive || !nested) && nameMatches(part.pattern, name))
            return true;
    }
    return false;
}

} // namespace archive
