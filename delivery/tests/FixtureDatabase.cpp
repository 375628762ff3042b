/*
 * Makes password-protected database files for tests and turns their contents into text that can be
 * compared with plain equality. The constructor leaves the connection open in either shape, and
 * the free functions work on whatever open database they are given. The text helpers build on each
 * other: a whole-database dump lists the tables, reads each one's rows, and turns each value into
 * text.
 */
#include "delivery/tests/FixtureDatabase.h"

#include "delivery/DeliveredDatabase.h"
#include "platform/db/DBEngine.h"

#include <QDate>
#include <QRandomGenerator>
#include <QtGlobal>

namespace pelmartest {

namespace {

// Each 64-bit number takes at most 13 base-36 digits, so the result has at most 26 characters, all
// digits or lower-case letters. None of them could be mistaken for a separator in a connect
// string.
QString randomPassword()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36)
           + QString::number(QRandomGenerator::system()->generate64(), 36);
}

} // namespace

FixtureDatabase::FixtureDatabase(const QString &path, Shape shape) : m_path(path), m_password(randomPassword())
{
    if (shape == Shape::Delivered) {
        // The build only writes the file, so reopen() makes the first connection here; m_db is not
        // open yet and its close step is skipped.
        DeliveredDatabase::build(m_path, m_password, rateDataFolder());
        reopen();
    } else {
        m_db = db::DBEngine::CreateDatabase(m_path, DeliveredDatabase::connectString(m_password));
    }
}

void FixtureDatabase::reopen()
{
    if (m_db.IsOpen())
        m_db.Close();
    m_db = db::DBEngine::OpenDatabase(m_path, false, false, DeliveredDatabase::connectString(m_password));
}

QString rateDataFolder()
{
    return qEnvironmentVariable("PELMAR_SOURCE_DIR") + QStringLiteral("/delivery/data");
}

QString valueText(const vb::Variant &v)
{
    switch (v.type()) {
    case vb::VarType::Empty: return QStringLiteral("Empty");
    case vb::VarType::Null: return QStringLiteral("Null");
    case vb::VarType::Boolean: return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case vb::VarType::Byte: return QString::number(v.get<std::uint8_t>());
    case vb::VarType::Integer: return QString::number(v.get<std::int16_t>());
    case vb::VarType::Long: return QString::number(v.get<std::int32_t>());
    case vb::VarType::Single: return QString::number(v.get<float>());
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    case vb::VarType::Double: return QString::number(v.get<double>(), 'g', 15);
    case vb::VarType::Currency: return QString::number(v.get<vb::Currency>().toDouble(), 'f', 4);
    case vb::VarType::Date:
        // Day 0 is 30/12/1899, so 35796 gives 01/01/1998. The cast drops the fraction, so 35796.5
        // gives the same text and times of day don't show in comparisons.
        return QDate(1899, 12, 30).addDays(qint64(v.get<vb::Date>().serial)).toString(QStringLiteral("dd/MM/yyyy"));
    case vb::VarType::String: return v.get<QString>();
    default: return QStringLiteral("?");
    }
}

QStringList rowsAsText(db::Database &database, const QString &sql)
{
    QStringList rows;
    db::Recordset rs = database.OpenRecordset(sql);
    const int count = rs.Fields().Count();
    while (!rs.EOF_()) {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << valueText(rs[i].Value());
        rows << values.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

QStringList fieldNames(db::Database &database, const QString &table)
{
    QStringList names;
    const db::FieldList fields = database.TableDefs(table).Fields();
    for (int i = 0; i < fields.Count(); ++i)
        names << fields[i].Name();
    return names;
}

QStringList wholeDatabaseAsText(db::Database &database)
{
    QStringList text;
    const db::TableDefList tables = database.TableDefs();
    QStringList names;
    for (int i = 0; i < tables.Count(); ++i)
        names << tables[i].Name();
    // Sorting by name keeps the dump independent of the order in which the tables were created.
    names.sort();
    for (const QString &name : names) {
        const db::FieldList fields = database.TableDefs(name).Fields();
        QStringList header;
        for (int i = 0; i < fields.Count(); ++i)
            header << fields[i].Name() + QLatin1Char(':') + QString::number(fields[i].Type());
        text << name + QStringLiteral(": ") + header.join(QLatin1Char(','));
        for (const QString &row : rowsAsText(database, QStringLiteral("SELECT * FROM ") + name))
            text << QStringLiteral("  ") + row;
    }
    return text;
}

} // namespace pelmartest
