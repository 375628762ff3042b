/*
 * Runs one SELECT and copies its whole result into memory, so that every later move only changes
 * an index into that copy. Opening goes through prepare, which binds the statement and describes
 * its columns, then through load, which fetches the rows, settles the types still unknown and
 * makes the first row current. The column-wise read shares prepare but builds no rows. The table
 * name, edit mode, buffer and dirty flags kept here are also what RecordsetWriter works on, so
 * both sides must keep them in step.
 */
#include "platform/db/detail/RecordsetState.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/JetSqlTranslator.h"
#include "platform/db/detail/Statement.h"
#include "platform/db/detail/ValueCodec.h"

#include <QHash>
#include <QRegularExpression>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db::detail {

namespace {

// SQLite gives a null name for a column that is an expression; it becomes an empty string, which
// prepare tests for.
QString textOf(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Reads a column's field spec from the table it comes from.
bool specFromTable(sqlite3 *db, const QString &table, const QString &column, ColumnSpec &spec, bool &rowidAlias)
{
    const char *declared = nullptr;
    int notNull = 0, primaryKey = 0, autoIncrement = 0;
    // On failure the spec is left untouched, so its type stays 0 and load infers one from the
    // rows.
    if (sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                      &declared, nullptr, &notNull, &primaryKey, &autoIncrement)
        != SQLITE_OK)
        return false;
    const QString declaredType = textOf(declared);
    spec = FieldSchema::fromDeclared(spec.name, declaredType, primaryKey != 0);
    // Only a key declared exactly INTEGER is the rowid itself in SQLite; INT PRIMARY KEY is an
    // ordinary column with its own index.
    rowidAlias = primaryKey != 0 && declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    // The counter flag survives only when the table really declares AUTOINCREMENT, whatever the
    // declared type suggested.
    if (!autoIncrement)
        spec.attributes &= ~dbAutoIncrField;
    spec.required = notNull != 0;
    return true;
}

// Returns 0 for Null and for kinds not listed, which tells load to look at the next row.
int typeOfValue(const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Long: return dbLong;
    case vb::VarType::Double: return dbDouble;
    case vb::VarType::String: return dbText;
    default: return 0;
    }
}

} // namespace

std::shared_ptr<RecordsetState> RecordsetState::open(const std::shared_ptr<DatabaseState> &database,
                                                     const QString &sqlOrName, const Parameters &params)
{
    auto state = std::make_shared<RecordsetState>();
    state->database = database;
    state->load(database->statementOf(sqlOrName), params);
    return state;
}

ColumnValues RecordsetState::readColumns(const std::shared_ptr<DatabaseState> &database, const QString &sqlOrName,
                                         const Parameters &params)
{
    // A temporary state, there only so that prepare has somewhere to put the columns. Neither
    // nameColumns nor the type search of load runs, so an expression's type stays 0 here.
    RecordsetState state;
    state.database = database;
    const auto st = state.prepare(database->statementOf(sqlOrName), params).first;
    ColumnValues values;
    for (const RecordsetColumn &column : state.columns)
        values.m_columns.push_back({.type = column.spec.type});
    while (st->step())
        values.append(st->handle());
    return values;
}

std::pair<std::unique_ptr<Statement>, TranslatedStatement> RecordsetState::prepare(const QString &jetSql,
                                                                                  const Parameters &params)
{
    SqlCipherConnection &conn = database->connection();
    TranslatedStatement t = JetSqlTranslator::translate(jetSql);
    if (t.kind != TranslatedStatement::Kind::Select)
        DbError::raise(ErrInvalidOperation);
    auto st = std::make_unique<Statement>(conn, t.sql);
    st->bindAll(params);
    sqlite3_stmt *h = st->handle();
    // The rowid is the statement's last column and is not described as a field. For two selected
    // fields the statement has three columns, count is 2, and load reads the rowid at index 2.
    const bool withRowid = !t.updatableTable.isEmpty();
    const int count = st->columnCount() - (withRowid ? 1 : 0);
    for (int c = 0; c < count; ++c) {
        RecordsetColumn col;
        col.spec.name = textOf(sqlite3_column_name(h, c));
        col.originTable = textOf(sqlite3_column_table_name(h, c));
        col.originColumn = textOf(sqlite3_column_origin_name(h, c));
        col.spec.type = 0;
        if (!col.originColumn.isEmpty()) {
            specFromTable(conn.handle(), col.originTable, col.originColumn, col.spec, col.rowidAlias);
            // An updatable statement can still hold expressions; those have no origin and stay
            // unwritable.
            col.writable = withRowid && col.originTable.compare(t.updatableTable, Qt::CaseInsensitive) == 0;
            if (col.writable)
                table = col.originTable;
        } else if (c < static_cast<int>(t.aggregateColumns.size()) && !t.aggregateColumns[c].isEmpty()) {
            // MAX or MIN of a column has the column's type but is not the column: the rowid flag
            // is dropped, the shown name is put back and the attributes are cleared, so a MAX over
            // a counter is not taken for a counter.
            bool alias = false;
            const QString name = col.spec.name;
            specFromTable(conn.handle(), t.firstTable, t.aggregateColumns[c], col.spec, alias);
            col.spec.name = name;
            col.spec.attributes = 0;
        }
        columns.push_back(col);
    }
    // With nothing but expressions selected no column names the table, yet rows can still be
    // deleted by rowid.
    if (withRowid && table.isEmpty())
        table = t.updatableTable;
    // An empty table name is what makes RecordsetWriter refuse AddNew, Edit and Delete.
    if (database->readOnly)
        table.clear();
    return {std::move(st), std::move(t)};
}

void RecordsetState::load(const QString &jetSql, const Parameters &params)
{
    auto [st, t] = prepare(jetSql, params);
    sqlite3_stmt *h = st->handle();
    const bool withRowid = !t.updatableTable.isEmpty();
    const int count = static_cast<int>(columns.size());
    while (st->step()) {
        RecordsetRow row;
        row.values.reserve(columns.size());
        for (int c = 0; c < count; ++c)
            row.values.push_back(st->value(c, columns[c].spec.type));
        if (withRowid)
            row.rowid = sqlite3_column_int64(h, count);
        rows.push_back(std::move(row));
    }
    // The first value of a known kind decides: Null, then 5 as a Long, gives dbLong. The pointer
    // difference is the column's index. A column without such a value, as in an empty result,
    // falls to dbText below.
    for (auto &col : columns)
        if (col.spec.type == 0)
            for (const auto &row : rows)
                if (const int type = typeOfValue(row.values[&col - columns.data()]); type != 0) {
                    col.spec.type = type;
                    break;
                }
    for (auto &col : columns)
        if (col.spec.type == 0)
            col.spec.type = dbText;
    nameColumns();
    // Arriving at row 0 counts it, so recordCount is 1 right after opening a result of ten rows,
    // and 0 for an empty one.
    liveCount = static_cast<long>(rows.size());
    position = 0;
    if (!rows.empty())
        arrive(0);
}

// Names the columns as the old engine did: an expression without a name is Expr1000, Expr1001...;
// a name that two tables' columns share is written with its table (tblClient.ID).
void RecordsetState::nameColumns()
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Advances only for unnamed expressions: a+1, Name, b+1 become Expr1000, Name, Expr1001.
    int expression = 1000;
    QHash<QString, int> uses;
    for (auto &col : columns) {
        if (col.originColumn.isEmpty() && !identifier.match(col.spec.name).hasMatch())
            col.spec.name = QStringLiteral("Expr%1").arg(expression++);
        ++uses[col.spec.name.toLower()];
    }
    // Needs a second pass, since a name is known to be shared only once all are counted. The
    // counts are not changed by renaming, so both ID columns get their table in front.
    for (auto &col : columns)
        if (uses.value(col.spec.name.toLower()) > 1 && !col.originTable.isEmpty())
            col.spec.name = col.originTable + QLatin1Char('.') + col.spec.name;
}

void RecordsetState::ensureOpen() const
{
    if (!isOpen)
        DbError::raise(ErrObjectClosed);
}

// While this holds, bof and eof are both false, even when no live row is left.
bool RecordsetState::onDeletedRow() const
{
    return position >= 0 && position < static_cast<long>(rows.size()) && rows[position].deleted;
}

// A row just deleted stays current until the next move, as in DAO, so a delete-and-move loop
// reaches EOF by MoveNext even when it deleted the last row.
bool RecordsetState::bof() const
{
    ensureOpen();
    return !onDeletedRow() && (liveCount == 0 || position < 0);
}

bool RecordsetState::eof() const
{
    ensureOpen();
    return !onDeletedRow() && (liveCount == 0 || position >= static_cast<long>(rows.size()));
}

// Counts the live rows visited so far, not those in the result; moveLast brings it to the full
// number.
long RecordsetState::recordCount() const
{
    ensureOpen();
    return seenCount;
}

// Also takes -1 and rows.size(), which only set the position. The seen flag keeps a row from being
// counted twice when it is visited again.
void RecordsetState::arrive(long index)
{
    position = index;
    if (index >= 0 && index < static_cast<long>(rows.size()) && !rows[index].seen && !rows[index].deleted) {
        rows[index].seen = true;
        ++seenCount;
    }
}

void RecordsetState::cancelEdit()
{
    mode = EditMode::None;
    buffer.clear();
    dirty.clear();
}

void RecordsetState::moveFirst()
{
    ensureOpen();
    // A live row must exist, or the search below would run past the end. Raising before cancelEdit
    // also leaves a pending edit intact when the move fails.
    if (liveCount == 0)
        DbError::raise(ErrNoCurrentRecord);
    cancelEdit();
    long i = 0;
    while (rows[i].deleted)
        ++i;
    arrive(i);
}

void RecordsetState::moveLast()
{
    ensureOpen();
    if (liveCount == 0)
        DbError::raise(ErrNoCurrentRecord);
    cancelEdit();
    long i = static_cast<long>(rows.size()) - 1;
    while (rows[i].deleted)
        --i;
    // Reaching the end counts every live row as visited, including those jumped over, so the
    // position is set directly instead of through arrive.
    for (auto &row : rows)
        row.seen = !row.deleted;
    seenCount = liveCount;
    position = i;
}

void RecordsetState::moveNext()
{
    if (eof())
        DbError::raise(ErrNoCurrentRecord);
    cancelEdit();
    // Works from a deleted row too: with three rows and the last one just deleted, 2 + 1 gives 3,
    // which is EOF.
    long i = position + 1;
    while (i < static_cast<long>(rows.size()) && rows[i].deleted)
        ++i;
    arrive(i);
}

void RecordsetState::movePrevious()
{
    if (bof())
        DbError::raise(ErrNoCurrentRecord);
    cancelEdit();
    // From EOF of three rows, 3 - 1 lands on the last row; from the first row the result is -1,
    // which is BOF.
    long i = std::min(position, static_cast<long>(rows.size())) - 1;
    while (i >= 0 && rows[i].deleted)
        --i;
    arrive(i);
}

// Looks for the names as nameColumns left them, so a shared ID is found as tblClient.ID and not as
// plain ID.
int RecordsetState::columnIndex(const QString &name) const
{
    ensureOpen();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].spec.name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    DbError::raise(ErrItemNotFound);
}

// Checks an index given by number. value and setValue do no range check, so their index should
// come from here or from columnIndex.
int RecordsetState::columnAt(int index) const
{
    ensureOpen();
    if (index < 0 || index >= static_cast<int>(columns.size()))
        DbError::raise(ErrItemNotFound);
    return index;
}

// The reference points into rows and becomes invalid when insertRow appends to them.
RecordsetRow &RecordsetState::currentRow()
{
    if (bof() || eof())
        DbError::raise(ErrNoCurrentRecord);
    RecordsetRow &row = rows[position];
    // Reached because bof and eof are false on a deleted row, which gives the caller the more
    // exact error.
    if (row.deleted)
        DbError::raise(ErrRecordDeleted);
    return row;
}

vb::Variant RecordsetState::value(int column) const
{
    ensureOpen();
    // During AddNew or Edit the pending values are read, not the stored row; for AddNew no current
    // row is needed.
    if (mode != EditMode::None)
        return buffer[column];
    return const_cast<RecordsetState *>(this)->currentRow().values[column];
}

void RecordsetState::setValue(int column, const vb::Variant &value)
{
    ensureOpen();
    if (mode == EditMode::None)
        DbError::raise(ErrUpdateWithoutEdit);
    if (!columns[column].writable)
        DbError::raise(ErrFieldNotUpdatable);
    // Coerced before the flag is set: if the conversion raises, the old value and flag both
    // remain.
    buffer[column] = ValueCodec::coerce(value, columns[column].spec);
    dirty[column] = true;
}

} // namespace db::detail
