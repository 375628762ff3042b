#pragma once

#include "platform/settings/RegistryValue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace settings {

enum class RegistryAccess { Read, AllAccess };

/**
 * An open key of the registry emulation. HKEY_CURRENT_USER lives in "registry.ini" of the user's
 * folder, HKEY_LOCAL_MACHINE in "registry.ini" of the machine folder (Locations); other roots do
 * not exist. Key paths use "\" between their parts (a trailing "\" is ignored); key and value
 * names ignore letter case but keep the spelling they were created with. As on Windows, a key of
 * a store the user may not write cannot be created, nor opened with all access.
 *
 *   if (auto key = RegistryKey::create(HKEY_LOCAL_MACHINE, "Software\\Quorvex Software\\Pelmar"))
 *       key->setValue("InstallDir", RegistryValue::fromText(folder));
 */
class RegistryKey {
public:
    // Opens an existing key; nothing when it is missing or the access cannot be granted.
    static std::optional<RegistryKey> open(HKEY root, const QString &path,
                                           RegistryAccess access = RegistryAccess::Read);
    // Creates the key, with every missing key above it, or opens it; nothing when the store
    // may not be written.
    static std::optional<RegistryKey> create(HKEY root, const QString &path);
    // Deletes a key that has no subkeys; false when it is missing, has subkeys or cannot be written.
    static bool remove(HKEY root, const QString &path);

    // Returns the named value ("" for the key's default value), nothing when there is none.
    std::optional<RegistryValue> value(const QString &name) const;
    // Writes the named value; false when the key was opened read-only or the write failed.
    bool setValue(const QString &name, const RegistryValue &value);
    // Deletes the named value; false when there was none or it cannot be written.
    bool deleteValue(const QString &name);
    QStringList valueNames() const;
    QStringList subkeyNames() const;

private:
    RegistryKey(QString file, QString group, bool writable);

    QString m_file;
    QString m_group; // the key's path as stored: its parts joined by "/"
    bool m_writable;
};

} // namespace settings
