/*
 * Holds the SQL text and parameter values of a query and sends both to its database on each
 * Execute or OpenRecordset. Members that use the query pass through stateOf(), which checks the
 * handle, then the definition's open flag, then the connection. QueryDefList asks the catalog
 * afresh on each call and wraps what it finds in a new, independent definition.
 */
#include "platform/db/QueryDef.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/JetSqlToken.h"
#include "platform/db/detail/RecordsetState.h"

namespace db {

namespace detail {

DatabaseState &QueryDefState::db() const
{
    // The flag sits in the state that copies share, so closing one copy makes the others raise
    // 3420 as well.
    if (!isOpen)
        DbError::raise(ErrObjectClosed);
    database->connection();
    return *database;
}

} // namespace detail

QueryDef::QueryDef() = default;
QueryDef::~QueryDef() = default;
QueryDef::QueryDef(const QueryDef &) = default;
QueryDef &QueryDef::operator=(const QueryDef &) = default;
QueryDef::QueryDef(std::shared_ptr<detail::QueryDefState> state) : m_state(std::move(state)) {}

static detail::QueryDefState &stateOf(const std::shared_ptr<detail::QueryDefState> &s)
{
    if (!s)
        DbError::raise(ErrObjectClosed);
    s->db();
    return *s;
}

QString QueryDef::Name() const
{
    return stateOf(m_state).name;
}

QString QueryDef::SQL() const
{
    return stateOf(m_state).sql;
}

void QueryDef::SetSQL(const QString &sql)
{
    detail::QueryDefState &q = stateOf(m_state);
    // A stored query is changed in the catalog first; if that raises, this definition keeps its
    // old text. Definitions fetched earlier under the same name have their own state and do not
    // see the new text.
    if (!q.name.isEmpty())
        q.db().catalog().setQuerySql(q.name, sql);
    q.sql = sql;
}

void QueryDef::SetParameter(int index, const vb::Variant &value)
{
    detail::QueryDefState &q = stateOf(m_state);
    if (index < 0 || index >= ParameterCount())
        DbError::raise(ErrItemNotFound);
    // Grows the list just far enough and fills the gap with Null. Setting index 2 on an empty list
    // makes three entries, with 0 and 1 Null until they are set.
    if (static_cast<int>(q.params.size()) <= index)
        q.params.resize(static_cast<size_t>(index) + 1, vb::Variant::null());
    q.params[static_cast<size_t>(index)] = value;
}

int QueryDef::ParameterCount() const
{
    int count = 0;
    // Counts the tokens marked as placeholders in the current text, so the result follows SetSQL.
    // "a = ? AND b = ?" gives 2, which makes 0 and 1 the valid indexes for SetParameter.
    for (const auto &token : detail::JetSqlToken::tokenize(stateOf(m_state).sql))
        count += token.type == detail::JetSqlToken::Type::Param ? 1 : 0;
    return count;
}

void QueryDef::Execute()
{
    detail::QueryDefState &q = stateOf(m_state);
    detail::DatabaseState &db = q.db();
    db.execute(q.sql, q.params);
    // Copied so that later statements on the same database leave this query's count alone. When
    // execute() raises, the previous count stays.
    q.recordsAffected = db.recordsAffected;
}

Recordset QueryDef::OpenRecordset()
{
    detail::QueryDefState &q = stateOf(m_state);
    q.db();
    return Recordset(detail::RecordsetState::open(q.database, q.sql, q.params));
}

long QueryDef::RecordsAffected() const
{
    return stateOf(m_state).recordsAffected;
}

void QueryDef::Close()
{
    // Avoids stateOf(), so closing twice or closing an empty handle does nothing. The database
    // itself stays open.
    if (m_state)
        m_state->isOpen = false;
}

QueryDefList::QueryDefList() = default;
QueryDefList::~QueryDefList() = default;
QueryDefList::QueryDefList(const QueryDefList &) = default;
QueryDefList &QueryDefList::operator=(const QueryDefList &) = default;
QueryDefList::QueryDefList(std::shared_ptr<detail::DatabaseState> database) : m_database(std::move(database)) {}

// Each call makes a separate state without parameter values, so closing one definition or setting
// its parameters does not affect another of the same name.
QueryDef QueryDefList::stored(const QString &name, const QString &sql) const
{
    auto s = std::make_shared<detail::QueryDefState>();
    s->database = m_database;
    s->name = name;
    s->sql = sql;
    return QueryDef(s);
}

int QueryDefList::Count() const
{
    return static_cast<int>(m_database->catalog().queries().size());
}

QueryDef QueryDefList::Item(int index) const
{
    const auto list = m_database->catalog().queries();
    if (index < 0 || index >= static_cast<int>(list.size()))
        DbError::raise(ErrItemNotFound);
    return stored(list[index].name, list[index].sql);
}

QueryDef QueryDefList::Item(const QString &name) const
{
    const auto query = m_database->catalog().query(name);
    if (!query)
        DbError::raise(ErrItemNotFound);
    // Uses the name as the catalog returns it, not as the caller spelled it.
    return stored(query->name, query->sql);
}

bool QueryDefList::Contains(const QString &name) const
{
    return m_database->catalog().query(name).has_value();
}

void QueryDefList::Delete(const QString &name)
{
    m_database->catalog().deleteQuery(name);
}

} // namespace db
