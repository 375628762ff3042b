/*
 * Emulates registry keys as groups of an INI file and their values as entries in those groups.
 * open and create choose the file by root, split the path and match it part by part against the
 * groups present, ignoring case. The resulting key holds just the file name, the group as stored
 * and whether it may write. Its methods open the file anew on each call and reach the entries
 * through encoded names, so open and create must settle the spelling and the access first.
 */
#include "platform/settings/RegistryKey.h"

#include "platform/files/OwnerOnly.h"
#include "platform/settings/Locations.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace settings {

namespace {

// Marks a key that exists, so that a key without values survives in the file.
const QString kKeyMarker = QStringLiteral(".key");

struct Store {
    QString file;
    bool writable = false;
};

// The user's store is writable when its file is, or, before there is a file, when its folder can
// be made; even an open for reading creates that folder. The machine store is judged by its folder
// alone. Another root gives nothing.
std::optional<Store> storeOf(HKEY root)
{
    if (root == HKEY_CURRENT_USER) {
        const QString folder = Locations::userFolder();
        const QFileInfo file(folder + QStringLiteral("/registry.ini"));
        const bool writable = file.exists() ? file.isWritable() : QDir().mkpath(folder);
        return Store{file.filePath(), writable};
    }
    if (root == HKEY_LOCAL_MACHINE) {
        const QString file = Locations::machineFolder() + QStringLiteral("/registry.ini");
        return Store{file, Locations::machineFolderWritable()};
    }
    return std::nullopt;
}

// "Software\\Quorvex\\" gives two parts. An empty path, or one of separators only, gives none, and
// open and create refuse it, so a root itself cannot be opened.
QStringList partsOf(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Value names may hold characters the INI layer gives a meaning; empty names the default value.
QString encodedName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("@");
    QString encoded = name;
    // The percent sign goes first, or the ones added for the other characters would be encoded
    // again: "a/b%" becomes "a%2Fb%25".
    encoded.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"));
    // A leading "@" or "." is encoded too, as "@" stands for the default value and ".key" for the
    // marker: a value named ".key" is stored as "%2Ekey" and cannot collide with it.
    if (encoded.startsWith(QLatin1Char('@')) || encoded.startsWith(QLatin1Char('.')))
        encoded = QStringLiteral("%%1").arg(encoded.at(0).unicode(), 2, 16, QLatin1Char('0')).toUpper() + encoded.mid(1);
    return encoded;
}

QString decodedName(const QString &encoded)
{
    // A bare "@" can only be the default value, because encodedName writes a real name "@" as
    // "%40".
    if (encoded == QLatin1String("@"))
        return QString();
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

// Gives the spelling found in the file, which callers must use from there on; empty means no
// match.
QString childMatching(const QStringList &children, const QString &name)
{
    for (const QString &child : children)
        if (child.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return QString();
}

// Returns the key's path as stored, or nothing when some part of it does not exist.
// With create, missing parts take the spelling asked for.
std::optional<QString> storedGroup(QSettings &s, const QStringList &parts, bool create)
{
    QString group;
    bool exists = true;
    for (const QString &part : parts) {
        QString stored;
        // Once a part is missing nothing below it can exist, so the remaining parts are not looked
        // up. With "Software/Quorvex" stored, creating "SOFTWARE\\quorvex\\New" gives
        // "Software/Quorvex/New".
        if (exists) {
            s.beginGroup(group);
            stored = childMatching(s.childGroups(), part);
            s.endGroup();
        }
        if (stored.isEmpty()) {
            if (!create)
                return std::nullopt;
            exists = false;
            stored = part;
        }
        group = group.isEmpty() ? stored : group + QLatin1Char('/') + stored;
    }
    return group;
}

} // namespace

RegistryKey::RegistryKey(QString file, QString group, bool writable)
    : m_file(std::move(file)), m_group(std::move(group)), m_writable(writable)
{
}

// A key opened with Read stays read-only even if its store is writable: the access asked for, not
// the store, decides what setValue and deleteValue allow.
std::optional<RegistryKey> RegistryKey::open(HKEY root, const QString &path, RegistryAccess access)
{
    const std::optional<Store> store = storeOf(root);
    const QStringList parts = partsOf(path);
    if (!store || parts.isEmpty() || (access == RegistryAccess::AllAccess && !store->writable))
        return std::nullopt;
    QSettings s(store->file, QSettings::IniFormat);
    const std::optional<QString> group = storedGroup(s, parts, false);
    if (!group)
        return std::nullopt;
    return RegistryKey(store->file, *group, access == RegistryAccess::AllAccess);
}

std::optional<RegistryKey> RegistryKey::create(HKEY root, const QString &path)
{
    const std::optional<Store> store = storeOf(root);
    const QStringList parts = partsOf(path);
    if (!store || parts.isEmpty() || !store->writable)
        return std::nullopt;
    // The user's keys hold save names and paths: owner-only, kept so by the atomic saves that follow.
    if (root == HKEY_CURRENT_USER)
        files::makeOwnerOnly(store->file);
    QSettings s(store->file, QSettings::IniFormat);
    // Dereferenced unchecked, since storedGroup returns nothing only when create is false.
    const QString group = *storedGroup(s, parts, true);
    QString above;
    // Marks each level, not just the last: "A\\B" writes "A/.key" and "A/B/.key", so A still
    // exists after B is removed. Levels already marked are left alone.
    for (const QString &part : group.split(QLatin1Char('/'))) {
        above = above.isEmpty() ? part : above + QLatin1Char('/') + part;
        if (!s.contains(above + QLatin1Char('/') + kKeyMarker))
            s.setValue(above + QLatin1Char('/') + kKeyMarker, QString());
    }
    // Writes now, so that a failure shows in the status before a key is handed out.
    s.sync();
    if (s.status() != QSettings::NoError)
        return std::nullopt;
    return RegistryKey(store->file, group, true);
}

// Opening with all access checks the write permission and finds the stored spelling. The subkey
// check must come before the removal, because QSettings removes a group with everything below it.
bool RegistryKey::remove(HKEY root, const QString &path)
{
    std::optional<RegistryKey> key = open(root, path, RegistryAccess::AllAccess);
    if (!key || !key->subkeyNames().isEmpty())
        return false;
    QSettings s(key->m_file, QSettings::IniFormat);
    s.remove(key->m_group);
    s.sync();
    return s.status() == QSettings::NoError;
}

std::optional<RegistryValue> RegistryKey::value(const QString &name) const
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(m_group);
    const QString stored = childMatching(s.childKeys(), encodedName(name));
    if (stored.isEmpty() || stored == kKeyMarker)
        return std::nullopt;
    // An entry in an unknown form still counts as a value, of type REG_NONE; nothing is returned
    // only when the entry is absent.
    return RegistryValue::fromStored(s.value(stored).toString());
}

bool RegistryKey::setValue(const QString &name, const RegistryValue &value)
{
    if (!m_writable)
        return false;
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(m_group);
    // Reuses the spelling in the file, so writing "installdir" over "InstallDir" replaces that
    // entry instead of adding a second one.
    QString stored = childMatching(s.childKeys(), encodedName(name));
    if (stored.isEmpty())
        stored = encodedName(name);
    s.setValue(stored, value.toStored());
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

bool RegistryKey::deleteValue(const QString &name)
{
    if (!m_writable)
        return false;
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(m_group);
    const QString stored = childMatching(s.childKeys(), encodedName(name));
    if (stored.isEmpty() || stored == kKeyMarker)
        return false;
    // The marker stays, so the key still exists after its last value is deleted.
    s.remove(stored);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

// Names come back decoded; the default value, if set, appears as an empty string.
QStringList RegistryKey::valueNames() const
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(m_group);
    QStringList names;
    for (const QString &key : s.childKeys())
        if (key != kKeyMarker)
            names.append(decodedName(key));
    return names;
}

// Direct children only. The marker is an entry, not a group, so it does not appear here.
QStringList RegistryKey::subkeyNames() const
{
    QSettings s(m_file, QSettings::IniFormat);
    s.beginGroup(m_group);
    return s.childGroups();
}

} // namespace settings
