/*
 * Opens, creates and compacts SQLCipher database files. Each of these functions fills an OpenSpec
 * with the path and password that EnginePaths works out. Opening and creating take a connection
 * from the ConnectionRegistry and wrap it in a Database, while compacting opens one of its own and
 * exports into a second file. When creating or compacting fails midway, the target file is removed
 * and the error passed on.
 */
#include "platform/db/DBEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/Catalog.h"
#include "platform/db/detail/ConnectionRegistry.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/EnginePaths.h"
#include "platform/files/OwnerOnly.h"

#include <QFile>

#include <sqlite3.h>

namespace db {

/** Makes Database handles for the engine's functions. */
class DBEngineAccess {
public:
    static Database make(std::shared_ptr<detail::SqlCipherConnection> connection, const QString &name, bool readOnly)
    {
        return Database(std::make_shared<detail::DatabaseState>(std::move(connection), name, readOnly));
    }
};

namespace DBEngine {

using detail::ConnectionRegistry;
using detail::EnginePaths;
using detail::SqlCipherConnection;

Database OpenDatabase(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    SqlCipherConnection::OpenSpec spec;
    spec.path = EnginePaths::forOpen(path);
    spec.password = EnginePaths::password(connect);
    spec.exclusive = exclusive;
    spec.readOnly = readOnly;
    return DBEngineAccess::make(ConnectionRegistry::instance().acquire(spec), spec.path, readOnly);
}

Database CreateDatabase(const QString &path, const QString &connect)
{
    SqlCipherConnection::OpenSpec spec;
    spec.path = EnginePaths::forCreate(path);
    spec.password = EnginePaths::password(connect);
    spec.create = true;
    // The path and password are worked out before the try, so an error in either removes no file.
    try {
        auto connection = ConnectionRegistry::instance().acquire(spec);
        Database database = DBEngineAccess::make(connection, spec.path, false);
        // Writing the first table also writes the file's header under its key.
        detail::Catalog(*connection).createQueryTable();
        return database;
    } catch (...) {
        QFile::remove(spec.path);
        throw;
    }
}

void CompactDatabase(const QString &source, const QString &destination, const QString &dstLocale, int options,
                     const QString &srcLocale)
{
    SqlCipherConnection::OpenSpec spec;
    spec.path = EnginePaths::forOpen(source);
    spec.password = EnginePaths::password(srcLocale);
    spec.attachesNewFile = true;
    const QString target = EnginePaths::forCreate(destination);
    ConnectionRegistry &registry = ConnectionRegistry::instance();
    // A database still in use is refused. Connections merely kept idle are closed next, so they do
    // not hold the file during the copy.
    if (registry.openCount(spec.path) > 0)
        DbError::raise(ErrOpenedExclusively, spec.path);
    registry.closeIdle(spec.path);

    QString key = EnginePaths::password(dstLocale);
    // Without a password in dstLocale the copy keeps the source's, unless dbDecrypt is set, which
    // leaves the key empty.
    if (key.isEmpty() && !(options & dbDecrypt))
        key = spec.password;
    const auto connection = SqlCipherConnection::open(spec);
    try {
        // The compacted copy is the whole database: owner-only before anything is written to it.
        if (!QFile::exists(target) && !files::makeOwnerOnly(target))
            DbError::raise(ErrCannotOpen, target);
        // Path and key are bound as parameters, so quotes in them need no escaping. The export
        // then fills the attached file, and detaching closes it.
        connection->exec(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), {target, key});
        connection->exec(QStringLiteral("SELECT sqlcipher_export('compacted')"));
        connection->exec(QStringLiteral("DETACH DATABASE compacted"));
    } catch (...) {
        // Without this a half-written copy would stay behind and could be taken for a finished
        // one.
        QFile::remove(target);
        throw;
    }
}

void CloseIdleConnections()
{
    ConnectionRegistry::instance().closeIdle();
}

QString Version()
{
    return QString::fromLatin1(sqlite3_libversion());
}

} // namespace DBEngine

} // namespace db
