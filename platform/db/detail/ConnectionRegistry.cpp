/*
 * Hands out connections to database files and counts the users of each. Plain read-write opens of
 * one path with the same password share a handle, which stays in the list when its last user
 * leaves so that the next open can reuse it. Exclusive and read-only handles are dropped at that
 * point. Each acquire() must be paired with one release(), or the count never returns to 0.
 */
#include "platform/db/detail/ConnectionRegistry.h"

#include "platform/db/DbError.h"

#include <algorithm>

namespace db::detail {

namespace {

bool isShared(const SqlCipherConnection &c)
{
    return !c.spec().exclusive && !c.spec().readOnly;
}

} // namespace

ConnectionRegistry &ConnectionRegistry::instance()
{
    // Never destroyed: databases held by globals close through it while the program exits.
    static ConnectionRegistry *registry = new ConnectionRegistry;
    return *registry;
}

std::shared_ptr<SqlCipherConnection> ConnectionRegistry::acquire(const SqlCipherConnection::OpenSpec &spec)
{
    std::lock_guard lock(m_mutex);
    // A file held exclusively refuses every further open, whatever its mode.
    for (const auto &h : m_handles)
        if (h->users > 0 && h->spec().exclusive && h->spec().path == spec.path)
            DbError::raise(ErrOpenedExclusively, spec.path);
    if (spec.exclusive) {
        // Users of the file block an exclusive open. Idle handles do not, but they still keep the
        // file open, so they are closed first.
        if (openCount(spec.path) > 0)
            DbError::raise(ErrFileInUse, spec.path);
        closeIdle(spec.path);
    }
    if (!spec.exclusive && !spec.readOnly && !spec.create)
        if (auto shared = takeShared(spec))
            return shared;
    std::shared_ptr<SqlCipherConnection> handle = SqlCipherConnection::open(spec);
    // Set before trimIdle() runs, so the new handle does not count as idle.
    handle->users = 1;
    m_handles.push_back(handle);
    trimIdle();
    return handle;
}

// Expects the caller to hold the lock. A different password gives a different digest, so that open
// does not borrow an already unlocked handle.
std::shared_ptr<SqlCipherConnection> ConnectionRegistry::takeShared(const SqlCipherConnection::OpenSpec &spec)
{
    const QByteArray digest = SqlCipherConnection::digestOf(spec.password);
    for (auto it = m_handles.begin(); it != m_handles.end(); ++it) {
        SqlCipherConnection &h = **it;
        if (!isShared(h) || h.spec().path != spec.path || h.keyDigest() != digest)
            continue;
        // The identity is recorded only when a handle goes idle, so one in use is not compared.
        // Returning null makes acquire() open the file anew.
        if (h.users == 0 && !(h.identityWhenIdle == FileIdentity::of(spec.path))) {
            m_handles.erase(it);   // the file changed while nobody had it open
            return nullptr;
        }
        ++h.users;
        return *it;
    }
    return nullptr;
}

void ConnectionRegistry::release(const std::shared_ptr<SqlCipherConnection> &connection)
{
    std::lock_guard lock(m_mutex);
    if (--connection->users > 0)
        return;
    // A unit still open must not pass to the next user of an idle handle.
    connection->abandonTransaction();
    if (isShared(*connection)) {
        connection->identityWhenIdle = FileIdentity::of(connection->spec().path);
        // The idle handle moves to the end, so the oldest idle ones are dropped first.
        auto it = std::find(m_handles.begin(), m_handles.end(), connection);
        if (it != m_handles.end()) {
            m_handles.erase(it);
            m_handles.push_back(connection);
        }
        trimIdle();
    } else {
        std::erase(m_handles, connection);
    }
}

int ConnectionRegistry::openCount(const QString &path) const
{
    std::lock_guard lock(m_mutex);
    int count = 0;
    // Adds users, not handles: one shared handle opened twice counts 2, an idle one 0.
    for (const auto &h : m_handles)
        if (h->spec().path == path)
            count += h->users;
    return count;
}

void ConnectionRegistry::closeIdle(const QString &path)
{
    std::lock_guard lock(m_mutex);
    // An empty path closes the idle handles of all files.
    std::erase_if(m_handles, [&](const auto &h) { return h->users == 0 && (path.isEmpty() || h->spec().path == path); });
}

void ConnectionRegistry::trimIdle()
{
    // Drops from the front until kMaxIdle are left; handles in use are stepped over.
    size_t idle = std::count_if(m_handles.begin(), m_handles.end(), [](const auto &h) { return h->users == 0; });
    for (auto it = m_handles.begin(); idle > kMaxIdle && it != m_handles.end();) {
        if ((*it)->users == 0) {
            it = m_handles.erase(it);
            --idle;
        } else {
            ++it;
        }
    }
}

} // namespace db::detail
