/*
 * Stores a statement's rows column by column and makes a variant of a single cell on request.
 * append spreads one row over the parallel vectors of each column, and Value finds it again by
 * row, cutting texts out of one shared buffer.
 */
#include "platform/db/ColumnValues.h"

#include "platform/db/DbError.h"
#include "platform/db/detail/ValueCodec.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db {

vb::Variant ColumnValues::Value(int row, int column) const
{
    if (column < 0 || column >= ColumnCount())
        DbError::raise(ErrItemNotFound);
    if (row < 0 || row >= m_rows)
        DbError::raise(ErrNoCurrentRecord);
    const Column &c = m_columns[static_cast<size_t>(column)];
    const auto r = static_cast<size_t>(row);
    switch (c.kinds[r]) {
    case Kind::Null: return vb::Variant::null();
    case Kind::Text: {
        // A text starts where the previous row's ends: "ab", Null, "cde" give the ends 2, 2, 5, so
        // row 2 spans 2 to 5.
        const qsizetype start = r == 0 ? 0 : c.ends[r - 1];
        return vb::Variant(QString::fromUtf8(c.texts.constData() + start, c.ends[r] - start));
    }
    default: return detail::ValueCodec::number(c.numbers[r], c.kinds[r] == Kind::Whole, c.type);
    }
}

void ColumnValues::append(sqlite3_stmt *stmt)
{
    for (size_t col = 0; col < m_columns.size(); ++col) {
        Column &c = m_columns[col];
        const int i = static_cast<int>(col);
        const int kind = sqlite3_column_type(stmt, i);
        double number = 0;
        if (kind == SQLITE_NULL) {
            c.kinds.push_back(Kind::Null);
        } else if (detail::ValueCodec::readsAsText(kind, c.type)) {
            // Fetch the text before its byte count, so that the count is that of the UTF-8 form.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            c.texts.append(text, sqlite3_column_bytes(stmt, i));
            c.kinds.push_back(Kind::Text);
        } else {
            number = sqlite3_column_double(stmt, i);
            c.kinds.push_back(kind == SQLITE_INTEGER ? Kind::Whole : Kind::Real);
        }
        // Pushed for every kind, Null included, to keep the vectors indexed by row.
        c.numbers.push_back(number);
        c.ends.push_back(c.texts.size());
    }
    ++m_rows;
}

} // namespace db
