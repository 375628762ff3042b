#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace archive {

/** One stored file of a backup archive as its directory lists it. */
struct ArchiveEntry {
    qint64 index = -1;
    QString name;          // as stored, "/" separated
    qint64 size = 0;
    QDateTime modified;
    quint32 crc = 0;
    quint32 mode = 0;      // Unix permission bits when stored, else 0
    bool isDirectory = false;
    bool isLink = false;
};

/**
 * The contents listing of one backup archive: the job that wrote it, when, and its entries.
 * An archive written by another program still lists; it then has no job name and counts as taken
 * when the file was last written.
 */
class ArchiveContents {
public:
    // Reads the archive; returns Success, ArchiveNotFound, FileAccessDenied or ArchiveDamaged.
    int read(const QString &archivePath);

    const QString &path() const { return m_path; }
    const QString &jobName() const { return m_jobName; }
    const QDateTime &taken() const { return m_taken; }
    const QList<ArchiveEntry> &entries() const { return m_entries; }

    // Returns the archive comment that records the job name and the time a backup was taken.
    static QByteArray describe(const QString &jobName, const QDateTime &taken);

private:
    QString m_path;
    QString m_jobName;
    QDateTime m_taken;
    QList<ArchiveEntry> m_entries;
};

} // namespace archive
