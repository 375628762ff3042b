/*
 * Answers where the settings live from one set of overrides shared by the whole process. Each
 * getter prefers its override and falls back to the default when that is empty, so setting an
 * empty folder restores the default.
 */
#include "platform/settings/Locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

namespace {

struct Overrides {
    QString userFolder;
    QString machineFolder;
    bool machineReadOnly = false;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

// Climbs from folder to the nearest path that exists and judges that one: it must be a writable
// folder, so a plain file in the way gives false.
bool writableOrCreatable(const QString &folder)
{
    QFileInfo info(folder);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root is its own parent; without this test the climb would never end.
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable();
}

} // namespace

QString Locations::userFolder()
{
    if (!overrides().userFolder.isEmpty())
        return overrides().userFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvex");
}

QString Locations::machineFolder()
{
    if (!overrides().machineFolder.isEmpty())
        return overrides().machineFolder;
    return QStringLiteral("/etc/xdg/Quorvex");
}

void Locations::setUserFolder(const QString &folder)
{
    overrides().userFolder = folder;
}

void Locations::setMachineFolder(const QString &folder)
{
    overrides().machineFolder = folder;
}

bool Locations::machineFolderWritable()
{
    return !overrides().machineReadOnly && writableOrCreatable(machineFolder());
}

void Locations::setMachineFolderReadOnly(bool readOnly)
{
    overrides().machineReadOnly = readOnly;
}

void Locations::reset()
{
    overrides() = Overrides();
}

} // namespace settings
