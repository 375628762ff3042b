/*
 * Passes the calls of a database handle on to a DatabaseState that its copies share. Members other
 * than IsOpen() go through state(), which refuses an empty handle before anything is dereferenced.
 * Query and table definitions made here receive the same shared pointer, so they keep that state
 * alive even when this handle is gone.
 */
#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/RecordsetState.h"
#include "platform/db/detail/SqlCipherConnection.h"

namespace db {

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database &) = default;
Database &Database::operator=(const Database &) = default;
Database::Database(std::shared_ptr<detail::DatabaseState> state) : m_state(std::move(state)) {}

detail::DatabaseState &Database::state() const
{
    if (!m_state)
        DbError::raise(ErrObjectClosed);
    // The result is unused: the call is made so that whatever connection() raises comes up here,
    // before a caller touches the state.
    m_state->connection();
    return *m_state;
}

QString Database::Name() const
{
    return state().name;
}

void Database::Close()
{
    state().close();
}

bool Database::IsOpen() const
{
    // Bypasses state(), so an empty handle answers false instead of raising 3420.
    return m_state && m_state->isOpen();
}

bool Database::ReadOnly() const
{
    return state().readOnly;
}

Recordset Database::OpenRecordset(const QString &sql, const Parameters &params)
{
    state();
    return Recordset(detail::RecordsetState::open(m_state, sql, params));
}

ColumnValues Database::ReadColumns(const QString &sql, const Parameters &params)
{
    state();
    return detail::RecordsetState::readColumns(m_state, sql, params);
}

void Database::Execute(const QString &sql, const Parameters &params)
{
    state().execute(sql, params);
}

long Database::RecordsAffected() const
{
    // The count lives in the shared state, so an Execute through a copy of this handle or through
    // a QueryDef replaces it.
    return state().recordsAffected;
}

Database::Stamp Database::ChangeStamp() const
{
    const detail::SqlCipherConnection &c = state().connection();
    return {c.serial(), c.totalChanges(), c.dataVersion()};
}

QueryDef Database::CreateQueryDef(const QString &name, const QString &sql)
{
    if (!name.isEmpty())
        state().catalog().storeQuery(name, sql);
    auto q = std::make_shared<detail::QueryDefState>();
    q->database = m_state;
    q->name = name;
    q->sql = sql;
    // An empty name skips the catalog call above, so on that path this is the one check that keeps
    // a null m_state out of the returned QueryDef.
    state();
    return QueryDef(q);
}

QueryDefList Database::QueryDefs() const
{
    state();
    return QueryDefList(m_state);
}

QueryDef Database::QueryDefs(const QString &name) const
{
    return QueryDefs().Item(name);
}

TableDefList Database::TableDefs() const
{
    state();
    return TableDefList(m_state);
}

TableDef Database::TableDefs(const QString &name) const
{
    return TableDefs().Item(name);
}

TableDef Database::TableDefs(int index) const
{
    return TableDefs().Item(index);
}

TableDef Database::CreateTableDef(const QString &name) const
{
    state();
    auto s = std::make_shared<detail::TableDefState>();
    s->database = m_state;
    s->name = name;
    return TableDef(s);
}

} // namespace db
