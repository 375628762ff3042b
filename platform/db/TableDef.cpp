/*
 * Reads and changes table definitions, which are either pending in memory or stored in the file. A
 * pending definition collects fields until TableDefList::Append creates the table and flips the
 * shared state to stored; from then on its fields come from the catalog and changes run as ALTER
 * TABLE. Handles copied from one another share that state, so they see the switch together. Names
 * are looked up through the catalog on each call.
 */
#include "platform/db/TableDef.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/HandleStates.h"
#include "platform/db/detail/RecordsetState.h"

#include <QStringList>

namespace db {

namespace detail {

// For a stored table each call builds new field states from the catalog, with ordinals counted
// from 0, so changing a returned one does not alter the table.
std::vector<std::shared_ptr<FieldState>> TableDefState::fields()
{
    if (!stored)
        return pending;
    std::vector<std::shared_ptr<FieldState>> list;
    int ordinal = 0;
    for (const ColumnSpec &spec : database->catalog().columns(name)) {
        auto f = std::make_shared<FieldState>();
        f->spec = spec;
        f->ordinal = ordinal++;
        f->appended = true;
        list.push_back(f);
    }
    return list;
}

// Names are compared without letter case, so "ID" clashes with "id". The field is marked appended
// only after the work succeeded, so a failed ALTER leaves it free to be appended again.
void TableDefState::appendField(const std::shared_ptr<FieldState> &field)
{
    if (field->appended)
        DbError::raise(ErrInvalidOperation);
    for (const auto &f : fields())
        if (f->spec.name.compare(field->spec.name, Qt::CaseInsensitive) == 0)
            DbError::raise(ErrDuplicateField);
    if (stored) {
        if (field->spec.isAutoNumber())   // the engine adds no key column to a table that exists
            DbError::raise(ErrInvalidOperation);
        database->connection().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                        .arg(FieldSchema::quoted(name), FieldSchema::columnDefinition(field->spec)));
    } else {
        // The position is the count before the push: the first field gets 0, the second 1.
        field->ordinal = static_cast<int>(pending.size());
        pending.push_back(field);
    }
    field->appended = true;
}

void TableDefState::rename(const QString &newName)
{
    // SQLite refuses to rename a table to a name in use, even its own, so an unchanged name is
    // skipped. The state takes the new name only after the statement succeeded.
    if (stored && newName != name)
        database->connection().exec(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(FieldSchema::quoted(name), FieldSchema::quoted(newName)));
    name = newName;
}

} // namespace detail

TableDef::TableDef() = default;
TableDef::~TableDef() = default;
TableDef::TableDef(const TableDef &) = default;
TableDef &TableDef::operator=(const TableDef &) = default;
TableDef::TableDef(std::shared_ptr<detail::TableDefState> state) : m_state(std::move(state)) {}

// Common entry check of the TableDef methods. The state must have its database set even while the
// table is pending, since it is dereferenced here.
static detail::TableDefState &stateOf(const std::shared_ptr<detail::TableDefState> &s)
{
    if (!s)
        DbError::raise(ErrObjectClosed);
    s->database->connection();
    return *s;
}

QString TableDef::Name() const
{
    return stateOf(m_state).name;
}

void TableDef::SetName(const QString &name)
{
    stateOf(m_state).rename(name);
}

void TableDef::ChangeFieldType(const QString &name, int type)
{
    detail::TableDefState &s = stateOf(m_state);
    // Looks the field up first, so a missing name raises before anything is written.
    const QString field = Fields(name).Name();
    if (!s.stored)
        DbError::raise(ErrInvalidOperation);
    // The engine cannot retype a column: the table is made again with the fields in their order.
    QStringList columns;
    for (const auto &f : s.fields()) {
        detail::ColumnSpec spec = f->spec;
        if (spec.name.compare(field, Qt::CaseInsensitive) == 0) {
            spec.type = type;
            // The old length belongs to the old type: a Text(50) field turned into Long must not
            // carry the 50 along.
            spec.size = 0;
        }
        columns << detail::FieldSchema::columnDefinition(spec);
    }
    const QString table = detail::FieldSchema::quoted(s.name);
    // For tblClient the copy is built as tblClient_retyped, and takes over the old name once that
    // is free.
    const QString rebuilt = detail::FieldSchema::quoted(s.name + QStringLiteral("_retyped"));
    auto &connection = s.database->connection();
    // A savepoint works both inside a running transaction, where BEGIN would fail, and outside
    // one, where it starts its own.
    connection.exec(QStringLiteral("SAVEPOINT retype"));
    try {
        connection.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(rebuilt, columns.join(QStringLiteral(", "))));
        // SELECT * matches columns by position, so the new table must list its fields in the same
        // order as the old one.
        connection.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(rebuilt, table));
        connection.exec(QStringLiteral("DROP TABLE %1").arg(table));
        connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, table));
    } catch (...) {
        // ROLLBACK TO undoes the steps but leaves the savepoint open; RELEASE then removes it,
        // before the original error goes on to the caller.
        connection.exec(QStringLiteral("ROLLBACK TO retype"));
        connection.exec(QStringLiteral("RELEASE retype"));
        throw;
    }
    connection.exec(QStringLiteral("RELEASE retype"));
}

FieldList TableDef::Fields() const
{
    auto list = std::make_shared<detail::FieldListState>();
    // The list shares this definition's state, so a field appended through it lands in this table.
    list->table = m_state;
    stateOf(m_state);
    return FieldList(list);
}

Field TableDef::Fields(int index) const
{
    return Fields().Item(index);
}

Field TableDef::Fields(const QString &name) const
{
    return Fields().Item(name);
}

// The new field belongs to no table until it is appended; this definition is only checked, not
// changed.
Field TableDef::CreateField(const QString &name, int type, int size) const
{
    stateOf(m_state);
    auto f = std::make_shared<detail::FieldState>();
    switch (type) {
    case dbBoolean: case dbByte: case dbInteger: case dbLong: case dbCurrency: case dbSingle:
    case dbDouble: case dbDate: case dbText: case dbMemo:
        break;
    default:
        DbError::raise(ErrInvalidArgument);
    }
    f->spec.name = name;
    f->spec.type = type;
    // Text with size 50 keeps 50, Text with 0 or a negative size gets the default, and Long with
    // size 50 gets 0.
    f->spec.size = type == dbText ? (size > 0 ? size : detail::FieldSchema::kDefaultTextSize) : 0;
    return Field(f);
}

long TableDef::RecordCount() const
{
    detail::TableDefState &s = stateOf(m_state);
    // A pending table has no rows in the file, so it counts 0 and the catalog is not asked.
    return s.stored ? s.database->catalog().rowCount(s.name) : 0;
}

Recordset TableDef::OpenRecordset() const
{
    detail::TableDefState &s = stateOf(m_state);
    if (!s.stored)
        DbError::raise(ErrInvalidOperation);
    return Recordset(detail::RecordsetState::open(s.database, QStringLiteral("SELECT * FROM [%1]").arg(s.name), {}));
}

TableDefList::TableDefList() = default;
TableDefList::~TableDefList() = default;
TableDefList::TableDefList(const TableDefList &) = default;
TableDefList &TableDefList::operator=(const TableDefList &) = default;
TableDefList::TableDefList(std::shared_ptr<detail::DatabaseState> database) : m_database(std::move(database)) {}

// Does no lookup itself: callers pass a name the catalog has just returned.
TableDef TableDefList::stored(const QString &name) const
{
    auto s = std::make_shared<detail::TableDefState>();
    s->database = m_database;
    s->name = name;
    s->stored = true;
    return TableDef(s);
}

int TableDefList::Count() const
{
    return static_cast<int>(m_database->catalog().tableNames().size());
}

TableDef TableDefList::Item(int index) const
{
    // The names are read once, so the range check and the access use the same list. With three
    // tables, 0 to 2 are valid.
    const QStringList names = m_database->catalog().tableNames();
    if (index < 0 || index >= names.size())
        DbError::raise(ErrItemNotFound);
    return stored(names[index]);
}

TableDef TableDefList::Item(const QString &name) const
{
    // The state gets the catalog's spelling, not the caller's letter case.
    const QString exact = m_database->catalog().tableName(name);
    if (exact.isEmpty())
        DbError::raise(ErrItemNotFound);
    return stored(exact);
}

bool TableDefList::Contains(const QString &name) const
{
    return !m_database->catalog().tableName(name).isEmpty();
}

// All checks run before the CREATE TABLE, and the state changes only after it, so a refused or
// failed append leaves the definition pending with its fields intact.
void TableDefList::Append(const TableDef &table)
{
    detail::TableDefState &t = stateOf(table.m_state);
    if (t.stored || Contains(t.name))
        DbError::raise(ErrTableExists, t.name);
    if (t.name.isEmpty())
        DbError::raise(ErrInvalidArgument);
    if (t.pending.empty())
        DbError::raise(ErrNoFieldDefined);
    QStringList columns;
    for (const auto &f : t.pending)
        columns << detail::FieldSchema::columnDefinition(f->spec);
    m_database->connection().exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                             .arg(detail::FieldSchema::quoted(t.name), columns.join(QStringLiteral(", "))));
    // From here the caller's TableDef and its copies read their fields from the file, so the
    // pending list is no longer needed.
    t.stored = true;
    t.pending.clear();
}

void TableDefList::Delete(const QString &name)
{
    // Item() raises for a missing table before any DROP is sent.
    const TableDef table = Item(name);
    m_database->connection().exec(QStringLiteral("DROP TABLE %1").arg(detail::FieldSchema::quoted(table.Name())));
}

} // namespace db
