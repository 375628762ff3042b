#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace db {

class Database;

namespace detail {
class SqlCipherConnection;
}

/**
 * One unit of work on a connection: everything written through that connection (statements and
 * recordset updates) between construction and Commit() is stored together or not at all.
 * Destroying the guard without Commit() rolls back. Connections to one file share their handle
 * (see DBEngine), so the unit covers them all. A guard made while another is active joins it: its Commit() only marks its part done, and when it is destroyed
 * without Commit() the whole unit is rolled back and the outer Commit() raises 3034.
 *
 *     db::Transaction unit(dbMain, "SaveAcquisition");
 *     dbMain.Execute("DELETE * FROM tblEnhancement WHERE AcqID = 12");
 *     ...
 *     unit.Commit();
 */
class Transaction {
public:
    Transaction(const Database &database, const QString &name);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void Commit();
    const QString &Name() const { return m_name; }

private:
    std::shared_ptr<detail::SqlCipherConnection> m_connection;
    std::uint64_t m_epoch = 0;
    QString m_name;
    bool m_done = false;
};

} // namespace db
