#pragma once

#include "platform/archive/FileSelection.h"

#include <QString>

namespace archive {

/** What one backup writes: its files, its destination folder and the job name its copies carry. */
class BackupJob {
public:
    void setSelection(const FileSelection &selection) { m_selection = selection; }
    const FileSelection &selection() const { return m_selection; }

    void setDestinationFolder(const QString &folder);
    // The destination as set, always ending in "/", so that a job name can follow it directly.
    const QString &destinationFolder() const { return m_destination; }

    void setJobName(const QString &name) { m_jobName = name; }
    const QString &jobName() const { return m_jobName; }

    // Returns the pattern every copy of this job matches: destination & job name & "_COPY_*.zip".
    QString copyPattern() const { return m_destination + m_jobName + QStringLiteral("_COPY_*.zip"); }

    // The archive the last successful run wrote; empty before.
    const QString &archivePath() const { return m_archivePath; }
    void setArchivePath(const QString &path) { m_archivePath = path; }

private:
    FileSelection m_selection;
    QString m_destination;
    QString m_jobName;
    QString m_archivePath;
};

inline void BackupJob::setDestinationFolder(const QString &folder)
{
    m_destination = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace archive
