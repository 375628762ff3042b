/*
 * Serves two kinds of field through one handle: a column of a recordset when the state's recordset
 * pointer is set, else a column definition. specOf() makes that choice for the descriptive
 * members. Values are read and written through the recordset only, while the name and attributes
 * can be changed only on a definition not yet appended.
 */
#include "platform/db/Field.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/RecordsetState.h"

namespace db {

namespace {

// Returns a reference into the recordset's columns or the field state, not a copy, so use it only
// while that state lives. ensureOpen() has to run before the columns are indexed.
const detail::ColumnSpec &specOf(const detail::FieldState &f)
{
    if (f.recordset) {
        f.recordset->ensureOpen();
        return f.recordset->columns[f.column].spec;
    }
    return f.spec;
}

} // namespace

Field::Field() = default;
Field::~Field() = default;
Field::Field(const Field &) = default;
Field &Field::operator=(const Field &) = default;
Field::Field(std::shared_ptr<detail::FieldState> state) : m_state(std::move(state)) {}

static detail::FieldState &stateOf(const std::shared_ptr<detail::FieldState> &s)
{
    if (!s)
        DbError::raise(ErrObjectClosed);
    return *s;
}

QString Field::Name() const
{
    return specOf(stateOf(m_state)).name;
}

void Field::SetName(const QString &name)
{
    detail::FieldState &f = stateOf(m_state);
    if (f.recordset || f.appended)
        DbError::raise(ErrInvalidOperation);
    f.spec.name = name;
}

int Field::Type() const
{
    return specOf(stateOf(m_state)).type;
}

int Field::Size() const
{
    return detail::FieldSchema::byteSize(specOf(stateOf(m_state)));
}

int Field::Attributes() const
{
    const detail::ColumnSpec &spec = specOf(stateOf(m_state));
    // The fixed or variable flag is derived from the type. An AutoNumber Long gives 16 | 1 = 17,
    // and 17 | 32 = 49 in a writable recordset column.
    int attributes = spec.attributes | (spec.type == dbText ? dbVariableField : dbFixedField);
    if (m_state->recordset && m_state->recordset->columns[m_state->column].writable)
        attributes |= dbUpdatableField;
    return attributes;
}

void Field::SetAttributes(int attributes)
{
    detail::FieldState &f = stateOf(m_state);
    if (f.recordset || f.appended)
        DbError::raise(ErrInvalidOperation);
    // Keeps the AutoNumber bit and drops the rest, which Attributes() derives itself: 17 is stored
    // as 16.
    f.spec.attributes = attributes & dbAutoIncrField;
}

int Field::OrdinalPosition() const
{
    const detail::FieldState &f = stateOf(m_state);
    return f.recordset ? f.column : f.ordinal;
}

vb::Variant Field::Value() const
{
    detail::FieldState &f = stateOf(m_state);
    if (!f.recordset)
        DbError::raise(ErrInvalidOperation);
    return f.recordset->value(f.column);
}

void Field::SetValue(const vb::Variant &value)
{
    detail::FieldState &f = stateOf(m_state);
    if (!f.recordset)
        DbError::raise(ErrInvalidOperation);
    f.recordset->setValue(f.column, value);
}

} // namespace db
