/*
 * Restores chosen zip entries in two passes. The first checks names and announced sizes, then
 * stages each entry in a temporary file next to its target and lets the verifier see it. The
 * second renames the staged files over their targets, and starts only when each entry has passed
 * the first. The list of Staged records links the two passes and tells the error paths which
 * temporary files to delete.
 */
#include "platform/archive/ArchiveExtractor.h"

#include "platform/archive/ResultCode.h"
#include "platform/archive/StagedCopies.h"
#include "platform/archive/SyncToDisk.h"
#include "platform/archive/ZipHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace archive {

namespace {

struct Staged {
    QString temp;
    QString target;
    QString entryName;
};

// Also used when a rename fails halfway: files already renamed have no temporary path left, so
// removing that path does nothing to them.
void removeAll(const QList<Staged> &staged)
{
    for (const Staged &s : staged)
        QFile::remove(s.temp);
}

// Creates the folders of target below root; refuses to pass through a link.
bool makeParents(const QString &root, const QString &target)
{
    // For root /r and target /r/a/b/c.txt this is "a/b", and the loop visits /r/a and then /r/a/b.
    // A file directly in root gives ".", which is skipped.
    const QString rel = QDir(root).relativeFilePath(QFileInfo(target).absolutePath());
    QString path = QDir::cleanPath(root);
    for (const QString &part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // Tested before exists(), which follows links: a link to a folder would count as existing
        // and the file would land outside root.
        if (info.isSymLink())
            return false;
        if (!info.exists() && !QDir().mkdir(path))
            return false;
    }
    return true;
}

// Unpacks one entry into out. The caller's done runs on across entries, so the percentage covers
// the whole restore: 30 of 120 bytes reports 25.
int copyOut(zip_t *zip, const ArchiveEntry &entry, QFile &out, qint64 &done, qint64 total,
            const std::function<void(int)> &progress)
{
    zip_file_t *in = zip_fopen_index(zip, static_cast<zip_uint64_t>(entry.index), 0);
    if (!in)
        return ArchiveDamaged;
    char buffer[64 * 1024];
    qint64 written = 0;
    int result = Success;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
            result = ArchiveDamaged; // includes a CRC mismatch at the end of the entry
            break;
        }
        if (n == 0)
            break;
        // Never more than the entry says it holds: the size was checked against the limit.
        if (written + n > entry.size) {
            result = ArchiveDamaged;
            break;
        }
        if (out.write(buffer, n) != n) {
            result = FileAccessDenied;
            break;
        }
        written += n;
        done += n;
        // total is 0 when the chosen entries are all empty, and the test avoids dividing by it.
        if (progress && total > 0)
            progress(static_cast<int>(done * 100 / total));
    }
    zip_fclose(in);
    // The loop stops an entry that is too long; this catches one that ends early.
    if (result == Success && written != entry.size)
        result = ArchiveDamaged;
    return result;
}

int stage(zip_t *zip, const ArchiveEntry &entry, const Staged &s, qint64 &done, qint64 total,
          const std::function<void(int)> &progress)
{
    QFile out(s.temp);
    // Restored files are client data: owner-only from the moment they exist.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return FileAccessDenied;
    int r = copyOut(zip, entry, out, done, total, progress);
    // Buffered bytes may first meet a full disk here, so the flush result counts as much as that
    // of write().
    if (r == Success && !out.flush())
        r = FileAccessDenied;
    out.close();
    if (r == Success && !syncFile(s.temp))
        r = FileAccessDenied;
    return r;
}

} // namespace

// Compares whole path parts, so "a..b" passes while "a/../b" is refused even though it would stay
// inside. The colon test catches drive names such as "C:x".
bool ArchiveExtractor::isSafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)) || (name.size() > 1 && name[1] == QLatin1Char(':')))
        return false;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

int ArchiveExtractor::extract(const QString &archivePath, const QList<ArchiveEntry> &entries, const QString &folder,
                              const RestoreJob::Verifier &verifier, const std::function<void(int)> &progress,
                              QStringList &restored, qint64 sizeLimit)
{
    qint64 total = 0;
    for (const ArchiveEntry &e : entries) {
        if (!isSafeName(e.name) || e.isLink)
            return UnsafeEntry;
        if (e.size < 0)
            return ArchiveDamaged;
        // Adds up announced sizes before anything is written: with a limit of 100, entries of 60
        // and 50 fail at the second. The limit holds for the real data because copyOut() stops an
        // entry that exceeds its announced size.
        total += e.size;
        if (sizeLimit > 0 && total > sizeLimit)
            return EntryTooLarge;
    }
    if (!QDir().mkpath(folder))
        return FileAccessDenied;
    ZipHandle zip;
    if (zip.open(archivePath, ZIP_RDONLY | ZIP_CHECKCONS) != ZIP_ER_OK)
        return ArchiveDamaged;

    QList<Staged> staged;
    qint64 done = 0;
    for (const ArchiveEntry &e : entries) {
        const QString target = QDir::cleanPath(QDir(folder).filePath(e.name));
        if (!makeParents(folder, target) || QFileInfo(target).isDir()) {
            removeAll(staged);
            return FileAccessDenied;
        }
        // Recorded before stage() runs, so that removeAll() also deletes a half-written file.
        staged.append({extractionBeside(target), target, e.name});
        const int r = stage(zip.get(), e, staged.last(), done, total, progress);
        if (r == Success && verifier && !verifier(staged.last().temp, e.name)) {
            removeAll(staged);
            return FileRejected;
        }
        if (r != Success) {
            removeAll(staged);
            return r;
        }
    }
    // Every file is whole and checked: swap them in.
    restored.clear();
    for (const Staged &s : staged) {
        // rename() replaces an existing target in one step, where QFile::rename() would refuse to
        // overwrite it.
        if (std::rename(QFile::encodeName(s.temp).constData(), QFile::encodeName(s.target).constData()) != 0) {
            removeAll(staged);
            return FileAccessDenied;
        }
        syncFolder(QFileInfo(s.target).absolutePath());
        restored.append(s.target);
    }
    return Success;
}

} // namespace archive
