#include "platform/settings/SettingsStore.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/OwnerOnly.h"
#include "platform/settings/Locations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <sys/stat.h>
#include <time.h>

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

// What tells one state of a file from another without reading it.
struct FileStamp {
    bool exists = false;
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp &) const = default;
};

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp stampOf(const QString &file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    return {true, nanoseconds(info.st_mtim), qint64(info.st_size), quint64(info.st_ino)};
}

// The values of a settings file as last read, kept while the file stays as it was: the program
// reads some values on every keystroke.
struct ReadFile {
    FileStamp stamp;
    QHash<QString, QVariant> values;
};

// A file changed within this time of being read may change again under the same stamp (file
// times are only as fine as the file system's clock); it is read again next time.
constexpr qint64 kSettledNs = 100'000'000;

thread_local QHash<QString, ReadFile> readFiles;

// The files looked at while a OneLookPerFile lives, and how many of those live.
thread_local int lookScopes = 0;
thread_local QSet<QString> lookedAt;

const QHash<QString, QVariant> &valuesOf(const QString &file)
{
    auto found = readFiles.find(file);
    if (lookScopes > 0 && found != readFiles.end() && lookedAt.contains(file))
        return found->values;
    if (lookScopes > 0)
        lookedAt.insert(file);
    const FileStamp stamp = stampOf(file);
    if (found != readFiles.end() && found->stamp == stamp)
        return found->values;
    ReadFile read;
    QSettings store(file, QSettings::IniFormat);
    for (const QString &key : store.allKeys())
        read.values.insert(key, store.value(key));
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // An unsettled file keeps no stamp that could match, so the next read looks again.
    const bool settled = !stamp.exists || nanoseconds(now) - stamp.modifiedNs > kSettledNs;
    read.stamp = settled ? stamp : FileStamp{true, -1, -1, 0};
    return readFiles.insert(file, std::move(read))->values;
}

} // namespace

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    const QVariant value = valuesOf(fileOf(application)).value(keyOf(section, key));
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
    const QString file = fileOf(application);
    readFiles.remove(file);
    // The atomic save keeps the permissions of the file it replaces.
    QDir().mkpath(Locations::userFolder());
    files::makeOwnerOnly(file);
    QSettings store(file, QSettings::IniFormat);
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

OneLookPerFile::OneLookPerFile()
{
    ++lookScopes;
}

OneLookPerFile::~OneLookPerFile()
{
    if (--lookScopes == 0)
        lookedAt.clear();
}

} // namespace settings
