#pragma once

#include <QString>

/**
 * The backup component's procedures on folders, files and drives: the choosers of an external
 * location or a backup file, the BACKUP folders and their logs, the drive that holds the external
 * location, and the other archives of a job. Each handles its own file errors: permission and
 * already-exists failures are passed over, others are shown in a box titled with the program name.
 */
namespace modFolders {

// Shows the folder chooser; returns the chosen folder, "" when cancelled.
QString BrowseForFolder(const QString &title);
// Shows the open-file chooser for a backup file of the program; returns it, "" when cancelled.
QString ChooseRestoreFile();

// Creates BACKUP, BACKUP/Ext and BACKUP/LOGS under the database folder, keeps work's ".LOG" files in
// BACKUP/LOGS and empties work but for its archives and catalogues: a weekday's earlier backup goes
// only once its new one is written.
void PrepareBackupFolders(const QString &work);
// Keeps folder's ".LOG" files in BACKUP/LOGS, then deletes them from folder.
void ArchiveLogFiles(const QString &folder);
// Deletes folder with its content and creates it again, empty.
void RecreateFolder(const QString &folder);

// Returns the root of the drive (the mount) that holds path, such as "/media/ann/STICK/". When path
// cannot be reached the external location is cleared and the result is "".
QString GetDriveRoot(const QString &path);
// Records the drive type of the stored external location and whether it is removable media.
void ClassifyExternalDrive();

// Deletes the files that the archive pattern ("/media/s/PelmarMon_COPY_*.zip") matches, except
// keep; false when one of them is still there afterwards.
bool DeleteOtherBackupFiles(const QString &pattern, const QString &keep = QString());
// Returns whether a file that the pattern matches exists, other than except.
bool OtherBackupFileExists(const QString &pattern, const QString &except = QString());

} // namespace modFolders
