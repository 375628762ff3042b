/*
 * Reads a year's index row from the database at its first request and answers later requests from
 * memory.
 */
#include "engine/IndexRows.h"

#include "platform/basic/Conversions.h"
#include "platform/db/Recordset.h"

std::optional<IndexRows::Months> IndexRows::year(db::Database &database, int year)
{
    auto found = m_years.constFind(year);
    if (found != m_years.constEnd())
        return found.value();
    std::optional<Months> row;
    // A month's field is taken by its position: 0 is the year, 1 January ... 12 December.
    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT * FROM tblIndexation WHERE Year = %1").arg(year));
    if (!rs.EOF_()) {
        Months months{};
        for (int m = 1; m <= 12; ++m) {
            const vb::Variant value = rs.Fields(m).Value();
            // Fields 1 to 12 go to slots 0 to 11.
            months[m - 1] = value.isNull() ? 0.0f : vb::CSng(value);
        }
        row = months;
    }
    rs.Close();
    // A year without a row is kept too, as an empty optional, so it is not queried again.
    m_years.insert(year, row);
    return row;
}
