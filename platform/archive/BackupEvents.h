#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace archive {

/**
 * The events a backup engine raises while one of its operations runs, on the caller's thread.
 * An unbound event is skipped; an unanswered disk request leaves proceed false and cancels.
 */
struct BackupEvents {
    // A file the job needs is missing: a selected file at a backup, the archive at a restore.
    std::function<void(const QString &file, const QString &reason)> fileNotFound;
    // The job needs its media: a backup to or a restore from removable media, or a missing archive.
    // Set proceed to go on.
    std::function<void(const QString &jobName, int diskNumber, bool &proceed)> diskRequest;
    // The backup a restore would use was found: the folder that holds it and when it was taken.
    std::function<void(const QString &jobName, const QString &location, const QDateTime &taken)> backupDate;
    // Share of the current operation done, 0 to 100.
    std::function<void(int percent)> progress;
};

} // namespace archive
