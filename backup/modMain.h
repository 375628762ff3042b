#pragma once

#include <QString>
#include <cstdint>

/**
 * The job state of the backup component: one set per loaded component, shared by clsMain, the
 * dialog and its procedures. BackupRestore fills the job's parameters; the dialog and its jobs
 * fill the rest. The database password is held here in memory only: it is never shown, logged or
 * written anywhere.
 */
namespace modMain {

std::int16_t JobType();
void setJobType(std::int16_t job);
bool JobSucceeded();
void setJobSucceeded(bool succeeded);
QString ProgramName();
void setProgramName(const QString &name);
QString DatabaseName();
void setDatabaseName(const QString &name);
// The database's folder, always ending in "/".
QString DatabaseFolder();
// Derives the folder from the database's full path, with DatabaseName already set.
void setDatabaseFolder(const QString &sourceDatabase);
QString DatabaseFilter();
void setDatabaseFilter(const QString &filter);
QString DatabasePassword();
void setDatabasePassword(const QString &password);
QString ProgramNameInReg();
void setProgramNameInReg(const QString &name);
QString BackupDestination();
void setBackupDestination(const QString &folder);
QString WorkFolder();
void setWorkFolder(const QString &folder);
QString RestoreFile();
void setRestoreFile(const QString &file);
std::int32_t ExternalDriveType();
void setExternalDriveType(std::int32_t type);
bool ExternalIsRemovable();
void setExternalIsRemovable(bool removable);
std::int16_t SelectedWeekday();
void setSelectedWeekday(std::int16_t weekday);

// Returns the folder of a database path: cut just after the first occurrence of name (letter case
// ignored), every occurrence of name removed, "/" appended when missing.
// "/data/Pelmar.mdb" with "Pelmar.mdb" gives "/data/"; "/data" gives "/data/".
QString FolderOfDatabase(const QString &sourceDatabase, const QString &name);

// Returns the stored external backup location, "" when none is stored.
QString GetExternalPath();
// Stores the external location and records the type of the drive that holds it; a folder on a
// removable drive (not a floppy) is stored with a trailing "/".
void SaveExternalPath(const QString &path);

} // namespace modMain
