/*
 * Runs statements on an engine handle that other connections may share, and gives that handle back
 * on close. The text for execute may be SQL or a bare name: statementOf swaps a name for its
 * statement, the translator turns Jet SQL into SQLite's, and a Statement binds and runs it.
 * Catalog lookups and execution reach the handle through connection(), so they raise once the
 * state is closed.
 */
#include "platform/db/detail/DatabaseState.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/ConnectionRegistry.h"
#include "platform/db/detail/JetSqlTranslator.h"
#include "platform/db/detail/Statement.h"

#include <QRegularExpression>

namespace db::detail {

DatabaseState::DatabaseState(std::shared_ptr<SqlCipherConnection> c, QString n, bool ro)
    : name(std::move(n)), readOnly(ro), m_connection(std::move(c))
{
}

DatabaseState::~DatabaseState()
{
    close();
}

SqlCipherConnection &DatabaseState::connection() const
{
    if (!m_connection)
        DbError::raise(ErrObjectClosed);
    return *m_connection;
}

std::shared_ptr<SqlCipherConnection> DatabaseState::sharedConnection() const
{
    connection();
    return m_connection;
}

void DatabaseState::close()
{
    if (!m_connection)
        return;
    // The member is emptied before the release, so the destructor's later close finds nothing to
    // release a second time.
    auto connection = std::move(m_connection);
    m_connection.reset();
    ConnectionRegistry::instance().release(connection);
}

void DatabaseState::execute(const QString &sqlOrName, const Parameters &params)
{
    SqlCipherConnection &conn = connection();
    const TranslatedStatement t = JetSqlTranslator::translate(statementOf(sqlOrName));
    if (t.kind == TranslatedStatement::Kind::Select)
        DbError::raise(ErrCannotExecuteSelect);
    Statement st(conn, t.sql);
    st.bindAll(params);
    st.run();
    const bool changesRows = t.kind == TranslatedStatement::Kind::Delete || t.kind == TranslatedStatement::Kind::Insert
                             || t.kind == TranslatedStatement::Kind::Update;
    // SQLite leaves its change count alone for statements such as CREATE TABLE, so these report 0
    // instead of an earlier statement's count.
    recordsAffected = changesRows ? conn.changes() : 0;
}

QString DatabaseState::statementOf(const QString &sqlOrName) const
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    QString name = sqlOrName.trimmed();
    if (name.endsWith(QLatin1Char(';')))
        name.chop(1);
    // Brackets let a name hold blanks: [My Query] is looked up, while My Query without them is
    // taken as SQL.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    else if (name.isEmpty() || name.contains(blank))
        return sqlOrName;
    Catalog cat = catalog();
    if (const auto query = cat.query(name))
        return query->sql;
    const QString table = cat.tableName(name);
    if (!table.isEmpty())
        return QStringLiteral("SELECT * FROM [%1]").arg(table);
    return sqlOrName;
}

} // namespace db::detail
