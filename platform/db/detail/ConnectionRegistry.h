#pragma once

#include "platform/db/detail/SqlCipherConnection.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace db::detail {

/**
 * The engine's handles. Databases opened shared on one file with one password share one
 * handle, as connections of one workspace did: a unit of work (db::Transaction) covers every
 * connection to the file, and a second connection costs no key derivation. When the last
 * connection closes, the handle stays open idle and is taken again only if the file is unchanged
 * since (same inode, size and time), so a file replaced by a restore or repair is opened afresh.
 * Exclusive and read-only connections get handles of their own.
 */
class ConnectionRegistry {
public:
    static ConnectionRegistry &instance();

    // Returns a handle for a new connection; raises 3356 while the file is open exclusively,
    // 3045 for an exclusive open of a file that is open, and the errors of the open itself.
    std::shared_ptr<SqlCipherConnection> acquire(const SqlCipherConnection::OpenSpec &spec);
    // Ends one connection's use of its handle; the last one rolls back an unfinished unit of work.
    void release(const std::shared_ptr<SqlCipherConnection> &connection);
    // Connections open on a file.
    int openCount(const QString &path) const;
    // Closes idle handles of a file (all files when path is empty).
    void closeIdle(const QString &path = {});

private:
    ConnectionRegistry() = default;
    static constexpr size_t kMaxIdle = 4;
    std::shared_ptr<SqlCipherConnection> takeShared(const SqlCipherConnection::OpenSpec &spec);
    void trimIdle();

    mutable std::recursive_mutex m_mutex;
    std::vector<std::shared_ptr<SqlCipherConnection>> m_handles;
};

} // namespace db::detail
