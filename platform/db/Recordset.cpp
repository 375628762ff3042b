/*
 * Gives callers a cheap handle on the rows of an opened statement. Copies of a handle share one
 * state, so moving, editing or closing through one copy shows in all of them. Calls other than
 * IsOpen() first pass through state(), then go to the row state for movement or to RecordsetWriter
 * for changes.
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/RecordsetState.h"
#include "platform/db/detail/RecordsetWriter.h"

namespace db {

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(const Recordset &) = default;
Recordset &Recordset::operator=(const Recordset &) = default;
Recordset::Recordset(std::shared_ptr<detail::RecordsetState> state) : m_state(std::move(state)) {}

// A default-constructed handle has no state, so it raises here instead of dereferencing null.
detail::RecordsetState &Recordset::state() const
{
    if (!m_state)
        DbError::raise(ErrObjectClosed);
    m_state->ensureOpen();
    return *m_state;
}

bool Recordset::EOF_() const { return state().eof(); }
bool Recordset::BOF() const { return state().bof(); }
long Recordset::RecordCount() const { return state().recordCount(); }
void Recordset::MoveFirst() { state().moveFirst(); }
void Recordset::MoveLast() { state().moveLast(); }
void Recordset::MoveNext() { state().moveNext(); }
void Recordset::MovePrevious() { state().movePrevious(); }

FieldList Recordset::Fields() const
{
    // Called only for its check, so a closed recordset raises here and not later in the list.
    state();
    auto list = std::make_shared<detail::FieldListState>();
    list->recordset = m_state;
    return FieldList(list);
}

Field Recordset::Fields(int index) const
{
    auto f = std::make_shared<detail::FieldState>();
    // The column is resolved once, now. The field keeps the shared state, so it stays usable after
    // this handle is gone.
    f->column = state().columnAt(index);
    f->recordset = m_state;
    return Field(f);
}

Field Recordset::Fields(const QString &name) const
{
    auto f = std::make_shared<detail::FieldState>();
    f->column = state().columnIndex(name);
    f->recordset = m_state;
    return Field(f);
}

bool Recordset::Updatable() const { return !state().table.isEmpty(); }
void Recordset::AddNew() { detail::RecordsetWriter::addNew(state()); }
void Recordset::Edit() { detail::RecordsetWriter::edit(state()); }
void Recordset::Update() { detail::RecordsetWriter::update(state()); }
void Recordset::CancelUpdate() { detail::RecordsetWriter::cancelUpdate(state()); }
void Recordset::Delete() { detail::RecordsetWriter::deleteCurrent(state()); }

void Recordset::Close()
{
    state();
    m_state->isOpen = false;
    m_state->rows.clear();
}

bool Recordset::IsOpen() const
{
    // Reads the state directly because state() would raise for the very handles this has to answer
    // false for.
    return m_state && m_state->isOpen;
}

} // namespace db
