/*
 * Writes DAO column types into SQLite column definitions and reads them back from the declared
 * type. The two directions must agree: a type word written by columnDefinition has to be found by
 * fromJetTypeName when fromDeclared parses it, or the column comes back as another type. Declared
 * types outside the Jet table fall to a looser match on parts of the word.
 */
#include "platform/db/detail/FieldSchema.h"

#include <QHash>
#include <QRegularExpression>

namespace db::detail {

namespace {

QString rangeCheck(const QString &column, const char *low, const char *high)
{
    // SQLite lets a CHECK pass when its result is Null, so an optional field can still be empty.
    return QStringLiteral(" CONSTRAINT dao_range CHECK (%1 BETWEEN %2 AND %3)")
        .arg(column, QLatin1String(low), QLatin1String(high));
}

struct JetType {
    int type;
    int attributes;
};

const QHash<QString, JetType> &jetTypes()
{
    // Keys are in upper case because the lookup raises its argument to upper case first. INTEGER
    // and INT mean the four-byte Long here; the two-byte DAO Integer is SHORT, SMALLINT or
    // INTEGER2.
    static const QHash<QString, JetType> types = {
        {"BIT", {dbBoolean, 0}}, {"YESNO", {dbBoolean, 0}}, {"LOGICAL", {dbBoolean, 0}},
        {"LOGICAL1", {dbBoolean, 0}}, {"BOOLEAN", {dbBoolean, 0}},
        {"BYTE", {dbByte, 0}}, {"TINYINT", {dbByte, 0}}, {"INTEGER1", {dbByte, 0}},
        {"SHORT", {dbInteger, 0}}, {"SMALLINT", {dbInteger, 0}}, {"INTEGER2", {dbInteger, 0}},
        {"LONG", {dbLong, 0}}, {"INT", {dbLong, 0}}, {"INTEGER", {dbLong, 0}}, {"INTEGER4", {dbLong, 0}},
        {"COUNTER", {dbLong, dbAutoIncrField}}, {"AUTOINCREMENT", {dbLong, dbAutoIncrField}},
        {"IDENTITY", {dbLong, dbAutoIncrField}},
        {"CURRENCY", {dbCurrency, 0}}, {"MONEY", {dbCurrency, 0}},
        {"SINGLE", {dbSingle, 0}}, {"REAL", {dbSingle, 0}}, {"FLOAT4", {dbSingle, 0}},
        {"IEEESINGLE", {dbSingle, 0}},
        {"DOUBLE", {dbDouble, 0}}, {"FLOAT", {dbDouble, 0}}, {"FLOAT8", {dbDouble, 0}},
        {"IEEEDOUBLE", {dbDouble, 0}}, {"NUMBER", {dbDouble, 0}}, {"NUMERIC", {dbDouble, 0}},
        {"DATETIME", {dbDate, 0}}, {"DATE", {dbDate, 0}}, {"TIME", {dbDate, 0}}, {"TIMESTAMP", {dbDate, 0}},
        {"TEXT", {dbText, 0}}, {"CHAR", {dbText, 0}}, {"VARCHAR", {dbText, 0}}, {"STRING", {dbText, 0}},
        {"ALPHANUMERIC", {dbText, 0}}, {"NVARCHAR", {dbText, 0}}, {"NCHAR", {dbText, 0}},
        {"MEMO", {dbMemo, 0}}, {"LONGTEXT", {dbMemo, 0}}, {"LONGCHAR", {dbMemo, 0}}, {"NOTE", {dbMemo, 0}},
        {"NTEXT", {dbMemo, 0}},
    };
    return types;
}

// Reads a declared type of a file this layer did not write, by SQLite's own affinity rules.
ColumnSpec byAffinity(const QString &upper)
{
    // The order of the tests decides mixed names: "BIGINT UNSIGNED" is Long by its INT, and
    // "POINT" is too. Text becomes Memo, which needs no length.
    ColumnSpec spec;
    if (upper.contains(QLatin1String("INT")))
        spec.type = dbLong;
    else if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB"))
             || upper.contains(QLatin1String("TEXT")))
        spec.type = dbMemo;
    else if (upper.contains(QLatin1String("REAL")) || upper.contains(QLatin1String("FLOA"))
             || upper.contains(QLatin1String("DOUB")))
        spec.type = dbDouble;
    else if (upper.contains(QLatin1String("BOOL")) || upper.contains(QLatin1String("BIT")))
        spec.type = dbBoolean;
    else if (upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("TIME")))
        spec.type = dbDate;
    else
        spec.type = dbDouble;
    return spec;
}

} // namespace

QString FieldSchema::quoted(const QString &name)
{
    // An inner quote is doubled, so a name cannot end its own quoting.
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString FieldSchema::columnDefinition(const ColumnSpec &spec)
{
    const QString col = quoted(spec.name);
    QString def = col + QLatin1Char(' ');
    // SQLite takes AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY. Returning here
    // also keeps the clause below from writing PRIMARY KEY a second time.
    if (spec.isAutoNumber())
        return def + QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (spec.type) {
    case dbBoolean: def += QLatin1String("YESNO DEFAULT 0"); break;
    case dbByte: def += QLatin1String("BYTE") + rangeCheck(col, "0", "255"); break;
    case dbInteger: def += QLatin1String("SMALLINT") + rangeCheck(col, "-32768", "32767"); break;
    case dbLong: def += QLatin1String("LONG") + rangeCheck(col, "-2147483648", "2147483647"); break;
    case dbCurrency:
        def += QLatin1String("CURRENCY") + rangeCheck(col, "-922337203685477.5808", "922337203685477.5807");
        break;
    case dbSingle: def += QLatin1String("SINGLE"); break;
    case dbDouble: def += QLatin1String("DOUBLE"); break;
    // The upper bound is open so that the last day keeps its hours: 2958465.75, 18:00 on
    // 31/12/9999, passes.
    case dbDate:
        // The engine's date range: 01/01/100 to 31/12/9999 with the time of day.
        def += QStringLiteral("DATETIME CONSTRAINT dao_date CHECK (%1 >= -657434 AND %1 < 2958466)").arg(col);
        break;
    case dbMemo: def += QLatin1String("LONGTEXT COLLATE NOCASE"); break;
    case dbText:
    default: {
        const int size = spec.size > 0 ? spec.size : kDefaultTextSize;
        // The size fills both %1 marks first and the column name goes in last, so a percent sign
        // in the name is not taken for a mark. For size 50 the column reads TEXT(50) with length
        // at most 50.
        def += QStringLiteral("TEXT(%1) COLLATE NOCASE CONSTRAINT dao_size CHECK (length(%2) <= %1)")
                   .arg(size)
                   .arg(col);
        break;
    }
    }
    if (spec.primaryKey)
        def += QLatin1String(" PRIMARY KEY");
    if (spec.required)
        def += QLatin1String(" NOT NULL");
    return def;
}

bool FieldSchema::fromJetTypeName(const QString &jetName, ColumnSpec &spec)
{
    const auto it = jetTypes().constFind(jetName.trimmed().toUpper());
    if (it == jetTypes().constEnd())
        return false;
    // Only type and attributes are set, plus the key flag for an autonumber; size and name stay as
    // the caller had them. An unknown name leaves the whole spec untouched.
    spec.type = it->type;
    spec.attributes = it->attributes;
    if (spec.isAutoNumber())
        spec.primaryKey = true;
    return true;
}

ColumnSpec FieldSchema::fromDeclared(const QString &name, const QString &declaredType, bool primaryKey)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*$"));
    const QString upper = declaredType.trimmed().toUpper();
    ColumnSpec spec;
    const auto m = sized.match(upper);
    // A Long key is written as LONG, so INTEGER on a key column marks an autonumber. This test
    // must come before the table lookup, which would give a plain Long.
    if (upper == QLatin1String("INTEGER") && primaryKey) {
        spec.type = dbLong;
        spec.attributes = dbAutoIncrField;
    } else if (!m.hasMatch() || !fromJetTypeName(m.captured(1), spec)) {
        // DECIMAL(10,2) lands here, since the pattern allows one number in the parentheses, and
        // becomes Double. The call replaces the whole spec, so name and key are filled in
        // afterwards.
        spec = byAffinity(upper);
    }
    if (spec.type == dbText)
        spec.size = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : kDefaultTextSize;
    spec.name = name;
    spec.primaryKey = primaryKey;
    return spec;
}

int FieldSchema::byteSize(const ColumnSpec &spec)
{
    // Memo has no fixed size and gives 0.
    switch (spec.type) {
    case dbBoolean: case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong: case dbSingle: return 4;
    case dbCurrency: case dbDouble: case dbDate: return 8;
    case dbText: return spec.size > 0 ? spec.size : kDefaultTextSize;
    default: return 0;
    }
}

} // namespace db::detail
