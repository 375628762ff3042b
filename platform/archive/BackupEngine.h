#pragma once

#include "platform/archive/BackupEvents.h"
#include "platform/archive/BackupJob.h"
#include "platform/archive/RestoreJob.h"

#include <QString>

namespace archive {

/**
 * Runs backup and restore jobs over zip archives. Each backup writes a new copy named
 * job & "_COPY_" & n & ".zip" into its destination and records it in the job's catalogue in the work
 * folder; a restore reads the latest catalogued copy. Every operation returns a ResultCode, logs
 * one line to job & ".LOG" in the work folder, and raises its events synchronously.
 *
 *   BackupEngine engine;  engine.setWorkFolder(work);
 *   if (engine.backup(job) != Success) show(resultText(r));
 */
class BackupEngine {
public:
    void setWorkFolder(const QString &folder) { m_workFolder = folder; }
    const QString &workFolder() const { return m_workFolder; }

    BackupEvents &events() { return m_events; }

    // Writes a new copy of the job's files; its path is left in job.archivePath().
    int backup(BackupJob &job);
    // Finds the latest catalogued backup of jobName holding a selected file and raises backupDate.
    // Returns NoCatalogue when the work folder holds no catalogue of the job.
    int findBackup(const FileSelection &selection, const QString &jobName);
    // Builds the job's catalogue from location: a folder (its copies of the job) or one archive file.
    int createCatalogue(const QString &jobName, const QString &location);
    // Restores the selected files of the latest catalogued backup into the job's restore folder.
    int restore(RestoreJob &job);

private:
    int locateArchive(const QString &jobName, const QString &archivePath);
    void log(const QString &jobName, const QString &operation, int result) const;
    void progress(int percent) const;

    QString m_workFolder;
    BackupEvents m_events;
};

} // namespace archive
