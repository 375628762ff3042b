#pragma once

#include "platform/db/detail/FieldSchema.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db::detail {

class SqlCipherConnection;

/**
 * The tables and stored queries of one file. Stored queries live in the layer's own table
 * _dao_queries (made when the first query is stored); tables of the layer (_dao_...) and of the
 * engine (sqlite_...) are never listed.
 */
class Catalog {
public:
    explicit Catalog(SqlCipherConnection &connection) : m_connection(connection) {}

    // User tables in the order they were made.
    QStringList tableNames();
    // The stored spelling of a table's name (letter case ignored); empty when there is none.
    QString tableName(const QString &name);
    std::vector<ColumnSpec> columns(const QString &table);
    long rowCount(const QString &table);

    struct StoredQuery {
        QString name, sql;
    };
    std::vector<StoredQuery> queries();
    std::optional<StoredQuery> query(const QString &name);
    // Stores a new query; raises 3012 when the name is taken by a query or a table.
    void storeQuery(const QString &name, const QString &sql);
    void setQuerySql(const QString &name, const QString &sql);
    // Makes the layer's table of stored queries when it is missing.
    void createQueryTable();
    // Removes a query; raises 3265 when there is none.
    void deleteQuery(const QString &name);

    static constexpr const char *kQueryTable = "_dao_queries";

private:
    bool hasQueryTable();
    SqlCipherConnection &m_connection;
};

} // namespace db::detail
