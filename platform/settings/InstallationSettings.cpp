#include "platform/settings/InstallationSettings.h"

#include "platform/files/Application.h"
#include "platform/files/OwnerOnly.h"

#include <QFile>
#include <QSettings>

namespace settings {

InstallationSettings::InstallationSettings(const QString &programFolder)
    : m_file((programFolder.isEmpty() ? files::Application::path() : programFolder) + QStringLiteral("/Pelmar.ini"))
{
}

QString InstallationSettings::value(const QString &key) const
{
    if (!QFile::exists(m_file))
        return QString();
    return QSettings(m_file, QSettings::IniFormat).value(key).toString();
}

bool InstallationSettings::setValue(const QString &key, const QString &value)
{
    // Create the file owner-only before anything is written to it; the settings layer's atomic
    // save keeps the permissions of the file it replaces.
    if (!files::makeOwnerOnly(m_file))
        return false;
    {
        QSettings s(m_file, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    return QFile::setPermissions(m_file, files::kOwnerOnly);
}

} // namespace settings
