#pragma once

#include "platform/archive/ArchiveContents.h"
#include "platform/archive/RestoreJob.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace archive {

/**
 * Takes entries out of one archive into a folder, all or nothing: every entry is written beside its
 * final name and flushed, checked, and only then renamed into place. An entry whose name is absolute,
 * climbs out with "..", or is a link is refused before anything is written.
 */
class ArchiveExtractor {
public:
    // Returns true when name stays inside the folder it is restored to ("a/b.txt", not "../b", "/b").
    static bool isSafeName(const QString &name);

    // Extracts entries of the archive at archivePath into folder; returns Success, UnsafeEntry,
    // ArchiveDamaged, FileAccessDenied, FileRejected (the verifier said no) or EntryTooLarge (the
    // entries would take more than sizeLimit bytes; 0: no limit). Files are written owner-only,
    // whatever permissions the archive stores. Restored paths go to restored.
    static int extract(const QString &archivePath, const QList<ArchiveEntry> &entries, const QString &folder,
                       const RestoreJob::Verifier &verifier, const std::function<void(int)> &progress,
                       QStringList &restored, qint64 sizeLimit = 0);
};

} // namespace archive
