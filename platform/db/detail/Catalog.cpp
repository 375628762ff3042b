/*
 * Answers questions about a file's tables and stored queries by reading SQLite's own schema table
 * and the layer's query table on each call; nothing is cached. Reads go through a Statement and
 * writes through the connection's exec. The query table may be absent, so query lookups test for
 * it first and treat its absence as no queries.
 */
#include "platform/db/detail/Catalog.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/SqlCipherConnection.h"
#include "platform/db/detail/Statement.h"

namespace db::detail {

namespace {

// An underscore is a wildcard in LIKE, hence the escapes: without them a user table named
// "sqliteX1" would be hidden too.
const char *const kUserTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "AND name NOT LIKE '\\_dao\\_%' ESCAPE '\\'";

// Null or non-text values become an empty string.
QString text(const vb::Variant &v)
{
    return v.isString() ? v.get<QString>() : QString();
}

} // namespace

QStringList Catalog::tableNames()
{
    Statement st(m_connection, QLatin1String(kUserTables) + QLatin1String(" ORDER BY rowid"));
    QStringList names;
    while (st.step())
        names << text(st.value(0));
    return names;
}

QString Catalog::tableName(const QString &name)
{
    // The match ignores letter case but returns the name as stored. Parameters count from 1,
    // result columns from 0.
    Statement st(m_connection, QLatin1String(kUserTables) + QLatin1String(" AND name = ? COLLATE NOCASE"));
    st.bind(1, name);
    return st.step() ? text(st.value(0)) : QString();
}

std::vector<ColumnSpec> Catalog::columns(const QString &table)
{
    Statement st(m_connection, QStringLiteral("PRAGMA table_info(%1)").arg(FieldSchema::quoted(table)));
    std::vector<ColumnSpec> specs;
    while (st.step()) {
        const vb::Variant pk = st.value(5, dbLong);
        ColumnSpec spec = FieldSchema::fromDeclared(text(st.value(1)), text(st.value(2)),
                                                    !pk.isNull() && pk.get<std::int32_t>() > 0);
        const vb::Variant notNull = st.value(3, dbLong);
        spec.required = !notNull.isNull() && notNull.get<std::int32_t>() != 0;
        specs.push_back(spec);
    }
    return specs;
}

long Catalog::rowCount(const QString &table)
{
    Statement st(m_connection, QStringLiteral("SELECT count(*) FROM %1").arg(FieldSchema::quoted(table)));
    // count(*) yields one row even for an empty table, so the result of step() needs no test.
    st.step();
    return st.value(0, dbLong).get<std::int32_t>();
}

bool Catalog::hasQueryTable()
{
    Statement st(m_connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    st.bind(1, QString::fromLatin1(kQueryTable));
    return st.step();
}

std::vector<Catalog::StoredQuery> Catalog::queries()
{
    std::vector<StoredQuery> list;
    if (!hasQueryTable())
        return list;
    Statement st(m_connection, QStringLiteral("SELECT name, sql FROM %1 ORDER BY rowid").arg(QLatin1String(kQueryTable)));
    while (st.step())
        list.push_back({text(st.value(0)), text(st.value(1))});
    return list;
}

std::optional<Catalog::StoredQuery> Catalog::query(const QString &name)
{
    if (!hasQueryTable())
        return std::nullopt;
    // The name column is declared NOCASE, so this comparison ignores letter case.
    Statement st(m_connection, QStringLiteral("SELECT name, sql FROM %1 WHERE name = ?").arg(QLatin1String(kQueryTable)));
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return StoredQuery{text(st.value(0)), text(st.value(1))};
}

void Catalog::storeQuery(const QString &name, const QString &sql)
{
    // Queries and tables share one set of names. Checking first also means a refused name does not
    // create the query table.
    if (query(name) || !tableName(name).isEmpty())
        DbError::raise(ErrObjectExists, name);
    createQueryTable();
    m_connection.exec(QStringLiteral("INSERT INTO %1 (name, sql) VALUES (?, ?)").arg(QLatin1String(kQueryTable)),
                      {name, sql});
}

void Catalog::createQueryTable()
{
    m_connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT NOT NULL)")
                          .arg(QLatin1String(kQueryTable)));
}

void Catalog::setQuerySql(const QString &name, const QString &sql)
{
    // An UPDATE that matches no row succeeds silently, so a missing query has to be detected
    // beforehand.
    if (!query(name))
        DbError::raise(ErrItemNotFound);
    m_connection.exec(QStringLiteral("UPDATE %1 SET sql = ? WHERE name = ?").arg(QLatin1String(kQueryTable)), {sql, name});
}

void Catalog::deleteQuery(const QString &name)
{
    // Likewise, a DELETE without a match would report nothing.
    if (!query(name))
        DbError::raise(ErrItemNotFound);
    m_connection.exec(QStringLiteral("DELETE FROM %1 WHERE name = ?").arg(QLatin1String(kQueryTable)), {name});
}

} // namespace db::detail
