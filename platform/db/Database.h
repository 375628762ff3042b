#pragma once

#include "platform/db/ColumnValues.h"
#include "platform/db/Parameters.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {

namespace detail {
struct DatabaseState;
}

/**
 * One open connection to a database file, made by DBEngine::OpenDatabase. A cheap handle: copies
 * share the connection, which closes on Close() or when the last copy goes. A default-constructed
 * handle is "Nothing": IsOpen() is false and every other member raises 3420.
 *
 *     db::Database dbMain = db::DBEngine::OpenDatabase(path, false, false, ";pwd=" + password);
 *     dbMain.Execute("DELETE * FROM tblClaims WHERE acqID = 12");
 *
 * SQL is Jet SQL (DELETE * FROM, True/False, "..." strings, [bracketed names], #dates#); values
 * that a user typed go in as Parameters for "?" placeholders. Errors are vb::RuntimeError with
 * Jet numbers (DbError.h).
 */
class Database {
public:
    Database();
    ~Database();
    Database(const Database &);
    Database &operator=(const Database &);

    // The full path of the file.
    QString Name() const;
    void Close();
    bool IsOpen() const;
    bool ReadOnly() const;

    // Opens the rows of a SELECT statement (or the name of a table or stored query).
    Recordset OpenRecordset(const QString &sql, const Parameters &params = {});
    // Reads the rows of a SELECT statement in one pass, column by column: for a long list only shown.
    ColumnValues ReadColumns(const QString &sql, const Parameters &params = {});
    // Runs an action statement (DELETE, INSERT, UPDATE, ALTER TABLE, CREATE TABLE, DROP TABLE).
    void Execute(const QString &sql, const Parameters &params = {});
    // Rows changed by the last Execute.
    long RecordsAffected() const;
    // Differs whenever rows of the file may have changed since it was last taken, through any
    // connection of this program or by another program; for keeping what was read.
    struct Stamp {
        std::uint64_t handle = 0, changes = 0, version = 0;
        friend bool operator==(const Stamp &, const Stamp &) = default;
    };
    Stamp ChangeStamp() const;

    // Makes a query definition: temporary with an empty name, else stored at once (3012 when it exists).
    QueryDef CreateQueryDef(const QString &name = {}, const QString &sql = {});
    QueryDefList QueryDefs() const;
    QueryDef QueryDefs(const QString &name) const;

    TableDefList TableDefs() const;
    TableDef TableDefs(const QString &name) const;
    TableDef TableDefs(int index) const;
    // Makes a definition of a new table, stored by TableDefs().Append.
    TableDef CreateTableDef(const QString &name = {}) const;

private:
    explicit Database(std::shared_ptr<detail::DatabaseState> state);
    detail::DatabaseState &state() const;
    std::shared_ptr<detail::DatabaseState> m_state;
    friend class DBEngineAccess;
    friend class Transaction;
};

} // namespace db
