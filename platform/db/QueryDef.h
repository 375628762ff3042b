#pragma once

#include "platform/db/Parameters.h"

#include <QString>
#include <memory>

namespace db {

class Recordset;

namespace detail {
struct DatabaseState;
struct QueryDefState;
}

/**
 * A query definition: Jet SQL with optional "?" placeholders. Made with Database::CreateQueryDef;
 * with an empty name it is temporary (not stored), with a name it is stored in the file at once
 * and can be run later by name (Database::QueryDefs(name).Execute()).
 *
 *     db::QueryDef qd = db.CreateQueryDef("", "DELETE * FROM tblClaims WHERE acqID = 12");
 *     qd.Execute();
 */
class QueryDef {
public:
    QueryDef();
    ~QueryDef();
    QueryDef(const QueryDef &);
    QueryDef &operator=(const QueryDef &);

    QString Name() const;
    QString SQL() const;
    // Changes the text; a stored query is rewritten in the file.
    void SetSQL(const QString &sql);
    // Sets the value of the placeholder at index (from 0).
    void SetParameter(int index, const vb::Variant &value);
    int ParameterCount() const;

    // Runs an action statement; raises the statement's Jet error.
    void Execute();
    Recordset OpenRecordset();
    // Rows changed by the last Execute.
    long RecordsAffected() const;
    void Close();

private:
    explicit QueryDef(std::shared_ptr<detail::QueryDefState> state);
    std::shared_ptr<detail::QueryDefState> m_state;
    friend class Database;
    friend class QueryDefList;
};

/** The stored queries of a database: items by name (3265 when missing) or position. */
class QueryDefList {
public:
    QueryDefList();
    ~QueryDefList();
    QueryDefList(const QueryDefList &);
    QueryDefList &operator=(const QueryDefList &);

    int Count() const;
    QueryDef Item(int index) const;
    QueryDef Item(const QString &name) const;
    QueryDef operator[](int index) const { return Item(index); }
    QueryDef operator[](const QString &name) const { return Item(name); }
    QueryDef operator()(int index) const { return Item(index); }
    QueryDef operator()(const QString &name) const { return Item(name); }
    bool Contains(const QString &name) const;
    // Removes a stored query; 3265 when missing.
    void Delete(const QString &name);

private:
    explicit QueryDefList(std::shared_ptr<detail::DatabaseState> database);
    QueryDef stored(const QString &name, const QString &sql) const;
    std::shared_ptr<detail::DatabaseState> m_database;
    friend class Database;
};

} // namespace db
