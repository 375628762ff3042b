#include "platform/db/detail/SqlCipherConnection.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/Statement.h"
#include "platform/files/OwnerOnly.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db::detail {

namespace {

// Waits this long for another connection's lock before a statement fails with 3260.
constexpr int kBusyTimeoutMs = 5000;

const QByteArray kPlainHeader("SQLite format 3\0", 16);

QByteArray headerOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(16);
}

// An encrypted file is whole pages of random bytes; anything else that is no plain database is
// not a database at all.
bool looksEncrypted(const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    return size >= 1024 && size % 512 == 0;
}

QString capture(const QString &message, const char *pattern)
{
    const QRegularExpression re{QLatin1String(pattern)};
    const auto m = re.match(message);
    QString name = m.hasMatch() ? m.captured(1) : QString();
    if (name.startsWith(QLatin1String("main.")))
        name = name.mid(5);
    return name;
}

} // namespace

FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity id;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

std::unique_ptr<SqlCipherConnection> SqlCipherConnection::open(const OpenSpec &spec)
{
    std::unique_ptr<SqlCipherConnection> conn(new SqlCipherConnection(spec));
    bool keyed = !spec.password.isEmpty();
    if (!spec.create) {
        if (!QFileInfo(spec.path).isReadable())
            DbError::raise(ErrCannotOpen, spec.path);
        if (QFileInfo(spec.path).size() == 0)
            DbError::raise(ErrUnrecognisedFormat, spec.path);
        const QByteArray header = headerOf(spec.path);
        // A key asks for a file encrypted with it: a plain file given a key is some other database,
        // and opening it would let client data be stored in clear.
        if (header == kPlainHeader) {
            if (keyed)
                DbError::raise(ErrNotValidPassword, spec.path);
        } else if (!keyed)
            DbError::raise(looksEncrypted(spec.path) ? ErrNotValidPassword : ErrUnrecognisedFormat, spec.path);
    }
    // A new database holds client data: owner-only from its first byte (its journals follow it).
    if (spec.create && !QFileInfo::exists(spec.path) && !files::makeOwnerOnly(spec.path))
        DbError::raise(ErrCannotOpen, spec.path);
    int flags = spec.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (spec.create || spec.attachesNewFile)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(spec.path).constData(), &conn->m_db, flags, nullptr);
    if (rc != SQLITE_OK)
        DbError::raise(ErrCannotOpen, spec.path);
    sqlite3_extended_result_codes(conn->m_db, 1);
    sqlite3_busy_timeout(conn->m_db, kBusyTimeoutMs);
    if (keyed) {
        const QByteArray key = spec.password.toUtf8();
        sqlite3_key(conn->m_db, key.constData(), key.size());
    }
    if (!spec.create)
        conn->verifyReadable();
    // Every page read is decrypted: a cache that holds a large file's tables keeps a second pass
    // over them (a long list filled again, a save after an open) from decrypting them again.
    conn->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    conn->m_keyDigest = digestOf(spec.password);
    conn->m_spec.password.clear();
    if (spec.exclusive) {
        conn->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        try {
            conn->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            conn->exec(QStringLiteral("COMMIT"));
        } catch (const vb::RuntimeError &) {
            DbError::raise(ErrFileInUse, spec.path);
        }
    }
    return conn;
}

QByteArray SqlCipherConnection::digestOf(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}

SqlCipherConnection::~SqlCipherConnection()
{
    sqlite3_close_v2(m_db);
}

void SqlCipherConnection::verifyReadable()
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW)
        return;
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB)
        DbError::raise(looksEncrypted(m_spec.path) ? ErrNotValidPassword : ErrUnrecognisedFormat, m_spec.path);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        DbError::raise(ErrFileInUse, m_spec.path);
    raiseEngineError(rc);
}

void SqlCipherConnection::exec(const QString &sql, const Parameters &params)
{
    Statement stmt(*this, sql);
    stmt.bindAll(params);
    stmt.run();
}

long SqlCipherConnection::changes() const
{
    return sqlite3_changes(m_db);
}

std::uint64_t SqlCipherConnection::totalChanges() const
{
    // Every connection of this program to the file shares this handle.
    return static_cast<unsigned>(sqlite3_total_changes(m_db));
}

std::uint64_t SqlCipherConnection::dataVersion() const
{
    // Moves when another program writes to the file.
    std::uint64_t version = 0;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        version = static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return version;
}

std::int64_t SqlCipherConnection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void SqlCipherConnection::abandonTransaction()
{
    if (transactionDepth > 0 && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    transactionDepth = 0;
    transactionFailed = false;
}

void SqlCipherConnection::raiseEngineError(int rc, const QString &sql) const
{
    const int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: DbError::raise(ErrLocked);
    case SQLITE_READONLY: DbError::raise(ErrReadOnly);
    case SQLITE_NOTADB: DbError::raise(ErrUnrecognisedFormat, m_spec.path);
    case SQLITE_MISMATCH: DbError::raise(ErrConversion);
    case SQLITE_RANGE: DbError::raise(ErrInvalidArgument);
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_NOTNULL)
            DbError::raise(ErrRequired, capture(message, "failed: (?:[^.]*\\.)?(.+)$"));
        if (ext == SQLITE_CONSTRAINT_CHECK) {
            if (message.contains(QLatin1String("dao_date")))
                DbError::raise(ErrConversion);
            if (message.contains(QLatin1String("dao_size")))
                DbError::raise(ErrFieldTooSmall);
            DbError::raise(ErrNumericOverflow);
        }
        DbError::raise(ErrDuplicate);
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("no such table")))
            DbError::raise(ErrTableNotFound, capture(message, "no such table: (.+)$"));
        if (message.startsWith(QLatin1String("no such column")))
            // The old engine took every unknown name for a parameter it was not given.
            DbError::raise(ErrTooFewParameters, QStringLiteral("1"));
        if (message.startsWith(QLatin1String("duplicate column name")))
            DbError::raise(ErrDuplicateField);
        if (message.contains(QLatin1String("already exists")) || message.contains(QLatin1String("already another table")))
            DbError::raise(ErrTableExists, capture(message, "(?:table |name: )\"?([^\" ]+)\"?"));
        if (message.contains(QLatin1String("syntax error")) || message.contains(QLatin1String("incomplete input"))
            || message.contains(QLatin1String("misuse")))
            DbError::raise(ErrSyntax, sql);
        DbError::raise(ErrEngine, message);
    default: DbError::raise(ErrEngine, message);
    }
}

} // namespace db::detail
