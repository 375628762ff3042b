#pragma once

#include "platform/db/Parameters.h"

#include <QString>
#include <cstdint>
#include <memory>

struct sqlite3;

namespace db::detail {

/** The identity of a file on disk, to tell whether it changed while no connection was open. */
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, modifiedNs = 0;
    static FileIdentity of(const QString &path);
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

/**
 * One SQLCipher handle on a file: the key is set before anything else is read, so a wrong key
 * or a file of another kind is told apart at open. Holds the SQLCipher specifics and the mapping
 * of engine failures to Jet error numbers; every other class raises through raiseEngineError.
 */
class SqlCipherConnection {
public:
    struct OpenSpec {
        QString path;       // resolved, absolute
        QString password;   // empty: a plain file
        bool readOnly = false;
        bool exclusive = false;
        bool create = false;
        bool attachesNewFile = false;   // compaction: the handle may create the file it attaches
    };

    // Opens (or creates) the file; raises 3031 for a wrong or missing password, 3343 for a file
    // that is no database, 3045 when an exclusive open finds the file locked elsewhere.
    static std::unique_ptr<SqlCipherConnection> open(const OpenSpec &spec);
    ~SqlCipherConnection();
    SqlCipherConnection(const SqlCipherConnection &) = delete;
    SqlCipherConnection &operator=(const SqlCipherConnection &) = delete;

    sqlite3 *handle() const { return m_db; }
    // The connect string it was opened with; the password is not kept (see keyDigest).
    const OpenSpec &spec() const { return m_spec; }
    // A digest of the password, to match a later open without holding the password itself.
    const QByteArray &keyDigest() const { return m_keyDigest; }
    static QByteArray digestOf(const QString &password);

    // Runs one statement without result rows.
    void exec(const QString &sql, const Parameters &params = {});
    long changes() const;
    // Rows written through the handle so far, and the file's version as other programs see it.
    std::uint64_t totalChanges() const;
    std::uint64_t dataVersion() const;
    // A number of this handle alone: no two handles of a run share it.
    std::uint64_t serial() const { return m_serial; }
    std::int64_t lastInsertRowid() const;

    // Raises the Jet error that an engine result code stands for; sql names the statement.
    [[noreturn]] void raiseEngineError(int rc, const QString &sql = {}) const;

    // Transaction bookkeeping of the guards on this handle (see db::Transaction).
    int transactionDepth = 0;
    bool transactionFailed = false;
    std::uint64_t transactionEpoch = 0;
    // Rolls back an open transaction and forgets its guards.
    void abandonTransaction();

    // Open Database handles sharing this connection, and the file as it was when the last closed.
    int users = 0;
    FileIdentity identityWhenIdle;

private:
    explicit SqlCipherConnection(const OpenSpec &spec) : m_spec(spec), m_serial(nextSerial()) {}
    static std::uint64_t nextSerial()
    {
        static std::uint64_t last = 0;
        return ++last;
    }
    void verifyReadable();
    OpenSpec m_spec;
    std::uint64_t m_serial = 0;
    QByteArray m_keyDigest;
    sqlite3 *m_db = nullptr;
};

} // namespace db::detail
