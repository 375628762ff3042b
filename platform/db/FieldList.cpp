/*
 * Presents the columns of a recordset or of a table definition as one collection; the recordset
 * pointer in the shared state decides which. Recordset items are built anew on each call from a
 * column number, while table items wrap the field states that the table hands out.
 */
#include "platform/db/FieldList.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/RecordsetState.h"

namespace db {

namespace {

// The new field shares ownership of the recordset state, so it stays usable after the list is
// gone. It stores a column number and no value, so reading it later asks the recordset again.
std::shared_ptr<detail::FieldState> recordsetField(const std::shared_ptr<detail::RecordsetState> &rs, int column)
{
    auto f = std::make_shared<detail::FieldState>();
    f->recordset = rs;
    f->column = column;
    return f;
}

} // namespace

FieldList::FieldList() = default;
FieldList::~FieldList() = default;
FieldList::FieldList(const FieldList &) = default;
FieldList &FieldList::operator=(const FieldList &) = default;
FieldList::FieldList(std::shared_ptr<detail::FieldListState> state) : m_state(std::move(state)) {}

int FieldList::Count() const
{
    if (!m_state)
        DbError::raise(ErrObjectClosed);
    if (m_state->recordset) {
        m_state->recordset->ensureOpen();
        return static_cast<int>(m_state->recordset->columns.size());
    }
    return static_cast<int>(m_state->table->fields().size());
}

Field FieldList::Item(int index) const
{
    if (!m_state)
        DbError::raise(ErrObjectClosed);
    if (m_state->recordset)
        return Field(recordsetField(m_state->recordset, m_state->recordset->columnAt(index)));
    // Held in a local so that the range test and the access below use the same list.
    const auto fields = m_state->table->fields();
    if (index < 0 || index >= static_cast<int>(fields.size()))
        DbError::raise(ErrItemNotFound);
    return Field(fields[index]);
}

Field FieldList::Item(const QString &name) const
{
    if (!m_state)
        DbError::raise(ErrObjectClosed);
    if (m_state->recordset)
        return Field(recordsetField(m_state->recordset, m_state->recordset->columnIndex(name)));
    // Compares without regard to letter case; the first match wins.
    for (const auto &f : m_state->table->fields())
        if (f->spec.name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(f);
    DbError::raise(ErrItemNotFound);
}

bool FieldList::Contains(const QString &name) const
{
    // Goes by position because Item(name) would raise 3265 for a missing name. An empty list gives
    // false.
    for (int i = 0, n = Count(); i < n; ++i)
        if (Item(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void FieldList::Append(const Field &field)
{
    if (!m_state || !field.m_state)
        DbError::raise(ErrObjectClosed);
    if (m_state->recordset || field.m_state->recordset)
        DbError::raise(ErrInvalidOperation);
    // Hands over the state pointer itself, not a copy of the field.
    m_state->table->appendField(field.m_state);
}

} // namespace db
