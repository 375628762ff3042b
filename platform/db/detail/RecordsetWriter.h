#pragma once

namespace db::detail {

class RecordsetState;

/**
 * Writes a recordset's changes through to its one table, by rowid: AddNew and Update insert,
 * Edit and Update change the row, Delete removes it. After each write the row is read back, so
 * the recordset shows what the table holds (defaults, rounding).
 */
class RecordsetWriter {
public:
    // Begins a new row. An AutoNumber field gets the table's next number at once; the number
    // is taken even when the row is never stored, so numbers are never used twice.
    static void addNew(RecordsetState &rs);
    static void edit(RecordsetState &rs);
    static void update(RecordsetState &rs);
    static void cancelUpdate(RecordsetState &rs);
    static void deleteCurrent(RecordsetState &rs);
};

} // namespace db::detail
