/*
 * Nests guards on one connection by counting depth: the outermost guard issues BEGIN and COMMIT,
 * inner ones only raise and lower the count. The epoch ties a guard to the unit it joined.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/SqlCipherConnection.h"

namespace db {

Transaction::Transaction(const Database &database, const QString &name)
    : m_connection(database.state().sharedConnection()), m_name(name)
{
    detail::SqlCipherConnection &c = *m_connection;
    // BEGIN runs before the counters change, so a failed start leaves the depth at 0.
    if (c.transactionDepth == 0) {
        // IMMEDIATE takes the write lock now, so a busy file fails before anything is written.
        c.exec(QStringLiteral("BEGIN IMMEDIATE"));
        c.transactionFailed = false;
        ++c.transactionEpoch;
    }
    ++c.transactionDepth;
    m_epoch = c.transactionEpoch;
}

Transaction::~Transaction()
{
    detail::SqlCipherConnection &c = *m_connection;
    if (m_done || c.transactionDepth == 0 || c.transactionEpoch != m_epoch)
        return;
    if (c.transactionDepth == 1) {
        c.abandonTransaction();
    } else {
        // With depth 2 this leaves 1 and the failed mark, which makes the outer Commit() roll back
        // and raise.
        c.transactionFailed = true;
        --c.transactionDepth;
    }
}

void Transaction::Commit()
{
    detail::SqlCipherConnection &c = *m_connection;
    if (m_done || c.transactionDepth == 0 || c.transactionEpoch != m_epoch) {
        m_done = true;
        DbError::raise(ErrNotInTransaction);
    }
    if (c.transactionDepth > 1) {
        --c.transactionDepth;
        m_done = true;
        return;
    }
    if (c.transactionFailed) {
        c.abandonTransaction();
        m_done = true;
        DbError::raise(ErrNotInTransaction);
    }
    // If COMMIT raises, m_done is still false and the destructor rolls back.
    c.exec(QStringLiteral("COMMIT"));
    c.transactionDepth = 0;
    m_done = true;
}

} // namespace db
