#include "platform/settings/SettingsStore.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/OwnerOnly.h"
#include "platform/settings/Locations.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace settings {

namespace {

QString fileOf(const QString &application)
{
    return Locations::userFolder() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString keyOf(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    QSettings store(fileOf(application), QSettings::IniFormat);
    const QVariant value = store.value(keyOf(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with unquoted commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    // The atomic save keeps the permissions of the file it replaces.
    QDir().mkpath(Locations::userFolder());
    files::makeOwnerOnly(fileOf(application));
    QSettings store(fileOf(application), QSettings::IniFormat);
    store.setValue(keyOf(section, key), value);
    store.sync();
    // A line of the file that the store cannot read (a hand edit) does not keep the value from being
    // written: only a value that did not reach the file is a failure.
    const bool written = store.status() == QSettings::NoError
                         || (store.status() == QSettings::FormatError
                             && GetSetting(application, section, key, value + QLatin1Char('x')) == value);
    if (!written)
        vb::RuntimeError::raise(vb::ErrInvalidCall);
}

} // namespace settings
