/*
 * Loads whole rate tables into memory and compares their values with numbers. rows() looks in one
 * store shared by its callers and calls open() only when the table is not there; value() then
 * finds a cell by its column name. References given out by rows() last until refresh() clears the
 * store, so no caller may hold one across it.
 */
#include "engine/RateTables.h"

#include "platform/basic/Conversions.h"
#include "platform/db/DbError.h"

#include <QHash>

#include <memory>

namespace {

QHash<QString, std::shared_ptr<const RateTable>> &kept()
{
    static QHash<QString, std::shared_ptr<const RateTable>> tables;
    return tables;
}

std::shared_ptr<const RateTable> read(db::Database database, const QString &table)
{
    auto made = std::make_shared<RateTable>();
    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT * FROM ") + table);
    const db::FieldList fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        made->columns.append(fields.Item(i).Name());
    while (!rs.EOF_()) {
        std::vector<vb::Variant> row;
        row.reserve(static_cast<size_t>(made->columns.size()));
        // Cells follow the order of columns, which value() relies on to turn a name into a
        // position.
        for (int i = 0; i < made->columns.size(); ++i)
            row.push_back(rs.Fields(i).Value());
        made->rows.push_back(std::move(row));
        rs.MoveNext();
    }
    rs.Close();
    return made;
}

std::optional<double> numberOf(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    // A date counts as its serial, so it can be compared with a day number.
    if (value.type() == vb::VarType::Date)
        return value.get<vb::Date>().serial;
    return vb::CDbl(value);
}

} // namespace

const vb::Variant &RateTable::value(const std::vector<vb::Variant> &row, const QString &column) const
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return row[static_cast<size_t>(i)];
    db::DbError::raise(db::ErrItemNotFound);
}

namespace RateTables {

const RateTable &rows(const QString &file, const QString &table, const std::function<db::Database()> &open)
{
    // The table name is lowered so that its spelling does not cause a second read; the file name
    // is taken as given.
    const QString key = file + QLatin1Char('|') + table.toLower();
    auto found = kept().constFind(key);
    if (found != kept().constEnd())
        return *found.value();
    // The store holds pointers, so adding tables later does not move one already handed out.
    return *kept().insert(key, read(open(), table)).value();
}

void refresh()
{
    kept().clear();
}

bool atMost(const vb::Variant &value, double number)
{
    const std::optional<double> v = numberOf(value);
    return v && *v <= number;
}

bool atLeast(const vb::Variant &value, double number)
{
    const std::optional<double> v = numberOf(value);
    return v && *v >= number;
}

} // namespace RateTables
