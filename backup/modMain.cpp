/*
 * Holds the parameters and results of the current job in one shared record and remembers the
 * external backup folder between runs. Callers reach the record through paired getters and
 * setters; setDatabaseFolder is the setter that derives its value, from the database name stored
 * earlier. The external folder lives in the settings store, in a section built from
 * programNameInReg, so that value must be set before the folder is read or saved. Saving the
 * folder also looks up its drive and puts the drive type in the record.
 */
#include "backup/modMain.h"

#include "platform/archive/DriveInfo.h"
#include "platform/settings/SettingsStore.h"

namespace modMain {

namespace {

struct JobState {
    std::int16_t jobType = 0;
    bool jobSucceeded = false;
    QString programName;
    QString databaseName;
    QString databaseFolder;
    QString databaseFilter;
    QString databasePassword;
    QString programNameInReg;
    QString backupDestination;
    QString workFolder;
    QString restoreFile;
    std::int32_t externalDriveType = 0;
    bool externalIsRemovable = false;
    std::int16_t selectedWeekday = 0;
};

// Built on the first call, so callers do not depend on the order in which static objects are set
// up.
JobState &state()
{
    static JobState s;
    return s;
}

const QString kApplication = QStringLiteral("Quorvex");
const QString kExternalPath = QStringLiteral("ExternalPath");

QString section()
{
    // With "Pelmar" in programNameInReg this gives "Pelmar\Backup".
    return state().programNameInReg + QStringLiteral("\\Backup");
}

} // namespace

std::int16_t JobType() { return state().jobType; }
void setJobType(std::int16_t job) { state().jobType = job; }
bool JobSucceeded() { return state().jobSucceeded; }
void setJobSucceeded(bool succeeded) { state().jobSucceeded = succeeded; }
QString ProgramName() { return state().programName; }
void setProgramName(const QString &name) { state().programName = name; }
QString DatabaseName() { return state().databaseName; }
void setDatabaseName(const QString &name) { state().databaseName = name; }
QString DatabaseFolder() { return state().databaseFolder; }
void setDatabaseFolder(const QString &sourceDatabase)
{
    // The name is read at this moment; changing it later leaves the folder as it was.
    state().databaseFolder = FolderOfDatabase(sourceDatabase, state().databaseName);
}
QString DatabaseFilter() { return state().databaseFilter; }
void setDatabaseFilter(const QString &filter) { state().databaseFilter = filter; }
QString DatabasePassword() { return state().databasePassword; }
void setDatabasePassword(const QString &password) { state().databasePassword = password; }
QString ProgramNameInReg() { return state().programNameInReg; }
void setProgramNameInReg(const QString &name) { state().programNameInReg = name; }
QString BackupDestination() { return state().backupDestination; }
void setBackupDestination(const QString &folder) { state().backupDestination = folder; }
QString WorkFolder() { return state().workFolder; }
void setWorkFolder(const QString &folder) { state().workFolder = folder; }
QString RestoreFile() { return state().restoreFile; }
void setRestoreFile(const QString &file) { state().restoreFile = file; }
std::int32_t ExternalDriveType() { return state().externalDriveType; }
void setExternalDriveType(std::int32_t type) { state().externalDriveType = type; }
bool ExternalIsRemovable() { return state().externalIsRemovable; }
void setExternalIsRemovable(bool removable) { state().externalIsRemovable = removable; }
std::int16_t SelectedWeekday() { return state().selectedWeekday; }
void setSelectedWeekday(std::int16_t weekday) { state().selectedWeekday = weekday; }

QString FolderOfDatabase(const QString &sourceDatabase, const QString &name)
{
    QString path = sourceDatabase;
    // An empty name counts as not found, so the whole path is taken as the folder:
    // "/data/Pelmar.mdb" becomes "/data/Pelmar.mdb/".
    const qsizetype at = name.isEmpty() ? -1 : path.indexOf(name, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // Cutting first drops whatever follows the name: "/db/pelmar.mdb.old" with "Pelmar.mdb" is
        // cut to "/db/pelmar.mdb" and ends as "/db/".
        path.truncate(at + name.size());
        path.remove(name, Qt::CaseInsensitive);
    }
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString GetExternalPath()
{
    return settings::GetSetting(kApplication, section(), kExternalPath, QString());
}

void SaveExternalPath(const QString &path)
{
    QString value = path;
    // Takes at most two passes: "/media/stick" on a removable drive is stored as it is, then gains
    // its slash and is stored again as "/media/stick/", which ends the loop.
    for (;;) {
        // A value equal to the stored one is not written again, unless the stored one is empty.
        if (value != GetExternalPath() || GetExternalPath().isEmpty())
            settings::SaveSetting(kApplication, section(), kExternalPath, value);
        const archive::DriveInfo drive = archive::DriveInfo::of(GetExternalPath());
        setExternalDriveType(drive.type());
        // A folder on removable media is kept with its trailing separator.
        if (drive.isFloppy() || drive.type() != archive::DriveInfo::Removable || value.endsWith(QLatin1Char('/')))
            return;
        value += QLatin1Char('/');
    }
}

} // namespace modMain
