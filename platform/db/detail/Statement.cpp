/*
 * Carries one SQL statement from text to rows: the constructor compiles it on the connection's
 * handle, bindAll or bind fills the placeholders, step moves from row to row, and value reads the
 * current row through ValueCodec. Failures in preparing or stepping go to the connection, which
 * raises the matching Jet error. The connection is held by reference, so it must outlive the
 * statement.
 */
#include "platform/db/detail/Statement.h"

#include "platform/db/DbError.h"
#include "platform/db/WriteFaults.h"
#include "platform/db/detail/SqlCipherConnection.h"
#include "platform/db/detail/ValueCodec.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db::detail {

namespace {

bool isTransactionControl(const QString &sql)
{
    const QString word = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT") || word == QLatin1String("END")
           || word == QLatin1String("ROLLBACK") || word == QLatin1String("SAVEPOINT") || word == QLatin1String("RELEASE");
}

} // namespace

Statement::Statement(SqlCipherConnection &connection, const QString &sql)
    : m_connection(connection), m_sql(sql)
{
    // Kept in a local because tail points into these bytes and is read below.
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection.handle(), utf8.constData(), utf8.size(), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        connection.raiseEngineError(rc, sql);
    // Text with nothing to run, such as a lone comment, prepares without an error but yields no
    // statement.
    if (!m_stmt)
        DbError::raise(ErrInvalidStatement);
    // Prepare stops after the first statement, so "SELECT 1; " passes and "SELECT 1; SELECT 2"
    // raises.
    for (const char *p = tail; p && *p; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            // A constructor that throws runs no destructor, so the statement is finalised here.
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            DbError::raise(ErrTextAfterStatement);
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bindAll(const Parameters &params)
{
    // Three placeholders and one value raise with "2", the number missing.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (static_cast<int>(params.size()) < expected)
        DbError::raise(ErrTooFewParameters, QString::number(expected - static_cast<int>(params.size())));
    if (static_cast<int>(params.size()) > expected)
        DbError::raise(ErrInvalidArgument);
    for (int i = 0; i < expected; ++i)
        ValueCodec::bind(m_stmt, i + 1, params[static_cast<size_t>(i)]);
}

void Statement::bind(int index, const vb::Variant &value)
{
    ValueCodec::bind(m_stmt, index, value);
}

bool Statement::step()
{
    // A statement that changes the file counts once, at its first step; the unit's own BEGIN and
    // COMMIT are no writes of the caller's.
    if (!sqlite3_stmt_busy(m_stmt) && !sqlite3_stmt_readonly(m_stmt) && !isTransactionControl(m_sql))
        WriteFaults::BeforeWrite();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.raiseEngineError(rc, m_sql);
}

void Statement::run()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

vb::Variant Statement::value(int col, int type) const
{
    return ValueCodec::read(m_stmt, col, type);
}

} // namespace db::detail
