#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Parameters.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

class SqlCipherConnection;

/** One prepared statement; finalised on destruction. Errors raise their Jet numbers. */
class Statement {
public:
    // Prepares one statement; raises 3142 when more text follows it.
    Statement(SqlCipherConnection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values in order; raises 3061 when fewer values than placeholders are given.
    void bindAll(const Parameters &params);
    void bind(int index, const vb::Variant &value);
    // Steps once: true while a row is there.
    bool step();
    // Runs the statement to its end.
    void run();

    sqlite3_stmt *handle() const { return m_stmt; }
    int columnCount() const;
    vb::Variant value(int col, int type = 0) const;
    const QString &sql() const { return m_sql; }

private:
    SqlCipherConnection &m_connection;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace db::detail
