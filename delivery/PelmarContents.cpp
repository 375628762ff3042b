/*
 * Turns the delivered CSV files into typed rows, checking them against PelmarSchema. The file list
 * pairs each file with its table; for each pair the header is matched to the table's fields, and
 * their types then decide how the cells below are converted. Every problem is raised as a
 * DataError, so a caller gets the rows of all files or none.
 */
#include "delivery/PelmarContents.h"

#include "delivery/PelmarSchema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <limits>

namespace PelmarContents {

namespace {

// Being noreturn, it lets parseCell end a case or the whole function with a call to it, without a
// return value.
[[noreturn]] void fail(const QString &what)
{
    throw DataError(what.toStdString());
}

// Dates are stored as days since 30 December 1899, so 01/01/1900 becomes 2. Day and month need two
// digits.
vb::Date parseDate(const QString &cell)
{
    const QDate d = QDate::fromString(cell, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        fail(QStringLiteral("not a dd/mm/yyyy date: '%1'").arg(cell));
    return vb::Date(static_cast<double>(QDate(1899, 12, 30).daysTo(d)));
}

// Both limits are allowed values. Checking them here keeps the narrowing casts in parseCell from
// changing a number: 256 for a byte field is refused, not wrapped to 0.
qint64 parseWhole(const QString &cell, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 v = cell.toLongLong(&ok);
    if (!ok || v < low || v > high)
        fail(QStringLiteral("not a whole number from %1 to %2: '%3'").arg(low).arg(high).arg(cell));
    return v;
}

double parseNumber(const QString &cell)
{
    bool ok = false;
    const double v = cell.toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("not a number: '%1'").arg(cell));
    return v;
}

QStringList splitLine(const QString &line)
{
    // The data files hold no quoted cells; a quote would mean a layout this reader does not know.
    if (line.contains(QLatin1Char('"')))
        fail(QStringLiteral("quoted cells are not supported"));
    return line.split(QLatin1Char(','));
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(path));
    QTextStream in(&file);
    QStringList lines;
    // Blank lines are dropped, so an empty line at the end of a file does not count as a row.
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

TableRows readTable(const QString &path, const QString &tableName)
{
    const PelmarSchema::TableDef &def = PelmarSchema::table(tableName);
    const QStringList lines = readLines(path);
    if (lines.isEmpty())
        fail(QStringLiteral("%1: no header").arg(path));
    TableRows out{tableName, splitLine(lines.first()), {}};
    // Runs parallel to out.fields: types[c] is the type for cell c of every row. The header may
    // therefore name the fields in any order.
    QList<int> types;
    for (const QString &name : out.fields) {
        const PelmarSchema::FieldDef *f = def.field(name);
        if (!f || f->origin != PelmarSchema::Origin::Delivered)
            fail(QStringLiteral("%1: %2 is no delivered field of %3").arg(path, name, tableName));
        types.append(f->type);
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = splitLine(lines[i]);
        // Must come before the conversion, which uses the cell's position as an index into types.
        if (cells.size() != out.fields.size())
            fail(QStringLiteral("%1 line %2: %3 cells, %4 expected").arg(path).arg(i + 1).arg(cells.size())
                     .arg(out.fields.size()));
        std::vector<vb::Variant> row;
        // parseCell knows only the cell, so its message is caught here and raised again with the
        // place added.
        try {
            for (int c = 0; c < cells.size(); ++c)
                row.push_back(parseCell(cells[c].trimmed(), types[c]));
        } catch (const DataError &e) {
            fail(QStringLiteral("%1 line %2: %3").arg(path).arg(i + 1).arg(QString::fromStdString(e.what())));
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace

const QList<QPair<QString, QString>> &dataFiles()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<QPair<QString, QString>> files = [] {
        QList<QPair<QString, QString>> f = {
            {"built_in_clients.csv", "tblClient"},
            {"rpi.csv", "tblIndexation"},
            {"annual_exemption.csv", "tblAnnualExemption"},
            {"tax_rates.csv", "tblTaxRates"},
            {"retirement.csv", "tblRetirement"},
        };
        // A taper table's file carries the table's own name, so a table added to taperTables also
        // needs a data file, or load fails.
        for (const QString &taper : PelmarSchema::taperTables())
            f.append({taper + QStringLiteral(".csv"), taper});
        return f;
    }();
    return files;
}

vb::Variant parseCell(const QString &cell, int daoType)
{
    // Tested before the type, so an empty cell is Null for every type: a text field gets Null
    // rather than an empty text.
    if (cell.isEmpty())
        return vb::Variant::null();
    switch (daoType) {
    case db::dbBoolean:
        // Only these exact spellings count; "true" or "1" is an error.
        if (cell == QLatin1String("True"))
            return true;
        if (cell == QLatin1String("False"))
            return false;
        fail(QStringLiteral("not True or False: '%1'").arg(cell));
    case db::dbByte:
        return static_cast<std::uint8_t>(parseWhole(cell, 0, 255));
    // The 16-bit range ends at 32767, so 40000 is refused here but accepted for dbLong.
    case db::dbInteger:
        return static_cast<std::int16_t>(parseWhole(cell, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
    case db::dbLong:
        return static_cast<std::int32_t>(parseWhole(cell, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
    case db::dbSingle:
        return static_cast<float>(parseNumber(cell));
    case db::dbDouble:
        return parseNumber(cell);
    case db::dbDate:
        return parseDate(cell);
    case db::dbText:
        return cell;
    default:
        // A delivered field of a new type needs its own case above before a data file can fill it
        // with anything but empty cells.
        fail(QStringLiteral("no reader for DAO type %1").arg(daoType));
    }
}

QList<TableRows> load(const QString &dataDir)
{
    QList<TableRows> all;
    for (const auto &[file, table] : dataFiles())
        all.append(readTable(QDir(dataDir).filePath(file), table));
    return all;
}

} // namespace PelmarContents
