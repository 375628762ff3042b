#pragma once

#include "platform/db/detail/Catalog.h"
#include "platform/db/detail/SqlCipherConnection.h"

#include <QString>
#include <memory>

namespace db::detail {

/** The state behind a db::Database handle and its copies. */
struct DatabaseState {
    DatabaseState(std::shared_ptr<SqlCipherConnection> c, QString n, bool ro);
    ~DatabaseState();

    // The open connection; raises 3420 once closed.
    SqlCipherConnection &connection() const;
    std::shared_ptr<SqlCipherConnection> sharedConnection() const;
    Catalog catalog() const { return Catalog(connection()); }
    void close();
    bool isOpen() const { return m_connection != nullptr; }

    // Replaces the bare name of a table or stored query by its statement; other text is returned as is.
    QString statementOf(const QString &sqlOrName) const;
    // Runs an action statement (or a stored query by name) and notes the rows it changed;
    // raises 3065 for a SELECT.
    void execute(const QString &sqlOrName, const Parameters &params);

    QString name;
    bool readOnly = false;
    long recordsAffected = 0;

private:
    std::shared_ptr<SqlCipherConnection> m_connection;
};

} // namespace db::detail
