#pragma once

#include "platform/basic/Variant.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

struct sqlite3_stmt;

namespace db {

namespace detail {
class RecordsetState;
}

/**
 * The rows of a statement read in one pass and held column by column, made by
 * Database::ReadColumns: for a long list that is only shown, whose rows need no fields, moves or
 * writes. A value is kept as stored and made into a variant only when it is asked for. It holds
 * no connection; the values stay after the database is closed.
 *
 *     db::ColumnValues rows = dbMain.ReadColumns("SELECT strSaveTitle, DtModified FROM tblAcquisition");
 *     for (int r = 0; r < rows.RowCount(); ++r) names << rows.Value(r, 0).toString();
 */
class ColumnValues {
public:
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The value of a row and a column, both from 0, as a field of the column holds it (Null for
    // a Null field). Raises 3021 for a row and 3265 for a column that is not there.
    vb::Variant Value(int row, int column) const;

private:
    friend class detail::RecordsetState;
    enum class Kind : std::uint8_t { Null, Whole, Real, Text };
    struct Column {
        int type = 0;                  // the field's type, which decides what a value reads as
        std::vector<Kind> kinds;       // by row
        std::vector<double> numbers;   // by row (0 for a text or Null)
        std::vector<qsizetype> ends;   // by row: where the row's text ends in texts
        QByteArray texts;              // the UTF-8 of the column's texts, one after another
    };
    // Adds the current row of a statement.
    void append(sqlite3_stmt *stmt);

    std::vector<Column> m_columns;
    int m_rows = 0;
};

} // namespace db
