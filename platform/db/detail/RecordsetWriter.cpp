/*
 * Turns the edit buffer of a RecordsetState into single-row SQL statements. addNew or edit must
 * come first to fill the buffer and clear the dirty flags; setValue on the state then marks
 * columns, and update writes just those. The in-memory row, position and counters are changed only
 * after the database has accepted the write. Deleting skips the buffer and acts at once.
 */
#include "platform/db/detail/RecordsetWriter.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/DatabaseState.h"
#include "platform/db/detail/RecordsetState.h"
#include "platform/db/detail/Statement.h"

#include <QStringList>

namespace db::detail {

namespace {

// The table name is empty for a read-only database and for a SELECT that cannot be traced to rows
// of one table.
void requireUpdatable(const RecordsetState &rs)
{
    rs.ensureOpen();
    if (rs.table.isEmpty())
        DbError::raise(ErrReadOnly);
}

// max() over no rows still yields one row, holding Null, which becomes 0; the first number given
// out is then 1.
std::int64_t maxOf(SqlCipherConnection &conn, const QString &sql, const Parameters &params = {})
{
    Statement st(conn, sql);
    st.bindAll(params);
    st.step();
    const vb::Variant v = st.value(0, dbDouble);
    return v.isNull() ? 0 : static_cast<std::int64_t>(v.get<double>());
}

// Takes the next number of the table's counter, as the old engine did at AddNew.
std::int64_t reserveCounter(SqlCipherConnection &conn, const QString &table, bool autoIncrement)
{
    const QString quoted = FieldSchema::quoted(table);
    std::int64_t last = maxOf(conn, QStringLiteral("SELECT max(_rowid_) FROM %1").arg(quoted));
    // Nothing is stored for a plain key, so deleting the highest row frees its number. Leaving
    // here also avoids sqlite_sequence, which SQLite creates only with the first AUTOINCREMENT
    // table.
    if (!autoIncrement)
        return last + 1;
    // The sequence remembers numbers whose rows are gone: with a highest row of 7 and a sequence
    // of 9, the next number is 10.
    last = std::max(last, maxOf(conn, QStringLiteral("SELECT max(seq) FROM sqlite_sequence WHERE name = ?"), {table}));
    const double next = static_cast<double>(last + 1);
    conn.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {next, table});
    // A table has no sequence row before its first insert, so the UPDATE may touch nothing. The
    // count belongs to the latest write, so no other may come between.
    if (conn.changes() == 0)
        conn.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, next});
    return last + 1;
}

// Reads a stored row back into the recordset's columns (columns of other sources read Null).
std::vector<vb::Variant> readBack(RecordsetState &rs, std::int64_t rowid)
{
    QStringList names;
    // Maps a position in this SELECT to a recordset column: with columns 0 and 2 writable it holds
    // 0, 2, and the second value read goes to slot 2.
    std::vector<int> map;
    for (size_t c = 0; c < rs.columns.size(); ++c) {
        if (rs.columns[c].writable) {
            map.push_back(static_cast<int>(c));
            names << FieldSchema::quoted(rs.columns[c].originColumn);
        }
    }
    std::vector<vb::Variant> values(rs.columns.size(), vb::Variant::null());
    // A SELECT with an empty list is not valid SQL, so a recordset of expressions alone gets a row
    // of Nulls.
    if (names.isEmpty())
        return values;
    Statement st(rs.database->connection(), QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                                                .arg(names.join(QStringLiteral(", ")), FieldSchema::quoted(rs.table)));
    st.bind(1, vb::Variant(static_cast<double>(rowid)));
    if (!st.step())
        DbError::raise(ErrRecordDeleted);
    for (size_t i = 0; i < map.size(); ++i)
        values[map[i]] = st.value(static_cast<int>(i), rs.columns[map[i]].spec.type);
    return values;
}

void insertRow(RecordsetState &rs)
{
    SqlCipherConnection &conn = rs.database->connection();
    QStringList names, marks;
    Parameters values;
    for (size_t c = 0; c < rs.columns.size(); ++c) {
        if (!rs.dirty[c])
            continue;
        names << FieldSchema::quoted(rs.columns[c].originColumn);
        marks << QStringLiteral("?");
        values.push_back(rs.buffer[c]);
    }
    const QString table = FieldSchema::quoted(rs.table);
    // No dirty column means no column list, which SQLite accepts only in this form.
    if (names.isEmpty())
        conn.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
        conn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
    RecordsetRow row;
    // Must be taken before anything else is inserted on this connection.
    row.rowid = conn.lastInsertRowid();
    row.values = readBack(rs, row.rowid);
    row.seen = true;
    // Tested before the append, which makes the old end position a valid index. With three rows
    // and position 3, the new row would become current; moving to 4 keeps EOF.
    const bool atEnd = rs.position >= static_cast<long>(rs.rows.size());
    rs.rows.push_back(std::move(row));
    ++rs.liveCount;
    ++rs.seenCount;
    if (atEnd)   // the row that was current before AddNew stays current: here none
        rs.position = static_cast<long>(rs.rows.size());
}

void updateRow(RecordsetState &rs)
{
    SqlCipherConnection &conn = rs.database->connection();
    RecordsetRow &row = rs.currentRow();
    QStringList sets;
    Parameters values;
    // Setting the rowid alias moves the row to a new rowid. The WHERE clause still needs the old
    // one, while the read-back needs the new one.
    std::int64_t newRowid = row.rowid;
    for (size_t c = 0; c < rs.columns.size(); ++c) {
        if (!rs.dirty[c])
            continue;
        sets << FieldSchema::quoted(rs.columns[c].originColumn) + QStringLiteral(" = ?");
        values.push_back(rs.buffer[c]);
        if (rs.columns[c].rowidAlias && !rs.buffer[c].isNull())
            newRowid = rs.buffer[c].get<std::int32_t>();
    }
    // An Edit without any assignment succeeds without touching the database.
    if (sets.isEmpty())
        return;
    // Added last because its placeholder follows those of the SET list.
    values.push_back(vb::Variant(static_cast<double>(row.rowid)));
    conn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                  .arg(FieldSchema::quoted(rs.table), sets.join(QStringLiteral(", "))),
              values);
    // No row matched, so it has been removed from the table since it was read.
    if (conn.changes() == 0)
        DbError::raise(ErrRecordDeleted);
    row.rowid = newRowid;
    row.values = readBack(rs, row.rowid);
}

} // namespace

void RecordsetWriter::addNew(RecordsetState &rs)
{
    requireUpdatable(rs);
    rs.cancelEdit();
    rs.buffer.assign(rs.columns.size(), vb::Variant::null());
    rs.dirty.assign(rs.columns.size(), false);
    for (size_t c = 0; c < rs.columns.size(); ++c) {
        const RecordsetColumn &col = rs.columns[c];
        if (!col.writable)
            continue;
        // Shows False while editing but is not marked dirty, so an untouched field takes the
        // table's default when inserted.
        if (col.spec.type == dbBoolean)
            rs.buffer[c] = vb::Variant(false);
        if (col.rowidAlias) {
            const std::int64_t next = reserveCounter(rs.database->connection(), rs.table, col.spec.isAutoNumber());
            rs.buffer[c] = vb::Variant(static_cast<std::int32_t>(next));
            // Marked dirty so that insertRow stores the very number the caller could already read.
            rs.dirty[c] = true;
        }
    }
    // Set last: if reserving the number raises, the recordset is not left in AddNew.
    rs.mode = RecordsetState::EditMode::AddNew;
}

void RecordsetWriter::edit(RecordsetState &rs)
{
    requireUpdatable(rs);
    rs.cancelEdit();
    // The whole row is copied because value reads every column from the buffer during an edit.
    // Raises without a live current row, before the mode changes.
    rs.buffer = rs.currentRow().values;
    rs.dirty.assign(rs.columns.size(), false);
    rs.mode = RecordsetState::EditMode::Edit;
}

void RecordsetWriter::update(RecordsetState &rs)
{
    rs.ensureOpen();
    if (rs.mode == RecordsetState::EditMode::None)
        DbError::raise(ErrUpdateWithoutEdit);
    const bool adding = rs.mode == RecordsetState::EditMode::AddNew;
    // A failed write keeps the buffer, so the caller may correct a value and update again.
    if (adding)
        insertRow(rs);
    else
        updateRow(rs);
    // Reached only when the write succeeded. After an insert the previously current row is still
    // current, so the caller must move to see the new one.
    rs.cancelEdit();
}

// Raises when there is nothing to cancel, unlike cancelEdit, which the moves call at any time.
void RecordsetWriter::cancelUpdate(RecordsetState &rs)
{
    rs.ensureOpen();
    if (rs.mode == RecordsetState::EditMode::None)
        DbError::raise(ErrUpdateWithoutEdit);
    rs.cancelEdit();
}

void RecordsetWriter::deleteCurrent(RecordsetState &rs)
{
    requireUpdatable(rs);
    rs.cancelEdit();
    RecordsetRow &row = rs.currentRow();
    SqlCipherConnection &conn = rs.database->connection();
    conn.exec(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(FieldSchema::quoted(rs.table)),
              {vb::Variant(static_cast<double>(row.rowid))});
    // The row stays in the vector so that indexes and the position keep their meaning; moves skip
    // it, and a second delete raises through currentRow.
    row.deleted = true;
    --rs.liveCount;
    // A row never visited was not counted, so only a seen one is taken off.
    if (row.seen)
        --rs.seenCount;
}

} // namespace db::detail
