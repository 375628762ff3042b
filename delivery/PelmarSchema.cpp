/*
 * Describes the tables, fields and stored queries of two databases as plain data; nothing here
 * opens or writes a file. Small helpers make the field and table descriptions, buildTables
 * assembles the main database from them, and the public functions hand out references to lists
 * that are built once and then kept. Field order and the origin mark carry meaning, because
 * fieldsOf picks by origin and keeps the order. The verification table stands apart from tables(),
 * so asking table() for it throws.
 */
#include "delivery/PelmarSchema.h"

#include <stdexcept>

namespace PelmarSchema {

namespace {

using db::DataType;
// Shortens the rows of buildTables; a field marked with it is left out of
// fieldsOf(Origin::Delivered).
constexpr Origin kChain = Origin::UpgradeChain;

// Jet's largest Text size; names and descriptions typed by users get the whole of it.
constexpr int kText = 255;

// The engine numbers this field, so rows can be inserted without an ID.
FieldDef autoNumber(const char *name) { return {name, db::dbLong, 0, true, Origin::Delivered}; }
// The size is fixed at 0, so a Text field made here, such as those of tblUpdateSettings, gets the
// engine's default size.
FieldDef field(const char *name, DataType type, Origin origin = Origin::Delivered)
{
    return {name, type, 0, false, origin};
}
// Takes no origin: a Text field that the program adds later has to come from field().
FieldDef text(const char *name, int size = kText) { return {name, db::dbText, size, false, Origin::Delivered}; }

// A lookup by date: the row with dtLow <= day <= dtHigh applies. Both ends belong to the band, so
// neighbouring bands must not share a day.
TableDef bandsTable(const char *name)
{
    return {name, {field("dtLow", db::dbDate), field("dtHigh", db::dbDate),
                   field("sngGainRelieved", db::dbSingle)}};
}

// Keyed by a number of years instead of dates, for the taper tables whose names end in acqLatest.
TableDef yearsTable(const char *name)
{
    return {name, {field("intYears", db::dbInteger), field("sngGainRelieved", db::dbSingle)}};
}

// Finding a row takes two dates: the acquisition must lie in the first pair and the disposal in
// the second, both ends included.
TableDef rangesTable(const char *name)
{
    return {name, {field("AcquisitionLow", db::dbDate), field("AcquisitionHigh", db::dbDate),
                   field("DisposalLow", db::dbDate), field("DisposalHigh", db::dbDate),
                   field("sngGainRelieved", db::dbSingle)}};
}

TableDef indexationTable()
{
    TableDef t{"tblIndexation", {field("Year", db::dbInteger)}};
    // With Year at position 0, a month's number is also its field position: Jan is 1, Apr 4, Dec
    // 12. Reading by position depends on this order.
    for (const char *month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        t.fields.append(field(month, db::dbDouble));
    return t;
}

// Called once, from tables(). Fields of a later origin close their table: tblTaxRates has four
// fields here, the first three Delivered and tarYearFrom not.
QList<TableDef> buildTables()
{
    return {
        {"tblClient",
         {autoNumber("ID"), text("strClient"), text("strRef"), field("Individual", db::dbBoolean),
          field("Default", db::dbBoolean)}},
        {"tblAcquisition",
         {autoNumber("ID"), text("strSaveTitle"), field("lngClientID", db::dbLong),
          field("dtCreated", db::dbDate), field("dtModified", db::dbDate), field("dtDate", db::dbDate),
          field("sngCost", db::dbCurrency), field("sngIncidentalCosts", db::dbCurrency),
          field("dtDisposal", db::dbDate), field("sngDisposalValue", db::dbCurrency),
          field("sngIncidentalDisposalCosts", db::dbCurrency), field("sngTaxRate", db::dbSingle),
          text("strDescription"), field("sngAnnualExemption", db::dbCurrency), field("sngLoses", db::dbCurrency),
          // Amounts are Currency, kept to the penny up to 999,999,999,999 and beyond.
          field("dbl1982Value", db::dbCurrency, kChain), field("blnRebase", db::dbBoolean, kChain),
          field("dtBusinessQual", db::dbDate, kChain), field("dblRelief", db::dbCurrency, kChain)}},
        {"tblClaims",
         {autoNumber("ID"), field("acqID", db::dbLong), field("s165", db::dbLong), field("selS165", db::dbBoolean),
          field("s260", db::dbLong), field("selS260", db::dbBoolean), field("s152", db::dbLong),
          field("selS152", db::dbBoolean), field("retrelief", db::dbDouble),
          field("retReliefIndexedGain", db::dbDouble), field("selRetRelief", db::dbBoolean),
          field("HoldOverBprop", db::dbByte), field("RollOverBprop", db::dbByte),
          field("RetirementBprop", db::dbByte), field("selEntRelief", db::dbBoolean, kChain),
          field("PreviousEntRelief", db::dbCurrency, kChain), field("EntreGainToUse", db::dbCurrency, kChain),
          field("EntreBalance", db::dbCurrency, kChain),
          field("SelOverrideGain", db::dbBoolean, Origin::ClaimsLoader)}},
        {"tblAssetStatus",
         {autoNumber("ID"), field("AcqID", db::dbLong), field("lngChngNo", db::dbLong), field("dtMin", db::dbDate),
          field("dtMax", db::dbDate), field("Business", db::dbBoolean)}},
        {"tblEnhancement",
         {autoNumber("ID"), field("AcqID", db::dbLong), field("Date", db::dbDate), field("Value", db::dbDouble)}},
        indexationTable(),
        {"tblAnnualExemption",
         {field("Year", db::dbInteger), field("Individual", db::dbLong), field("Trust", db::dbLong)}},
        {"tblTaxRates",
         {field("sngTaxRate", db::dbSingle), field("Individual", db::dbBoolean), field("Default", db::dbBoolean),
          field("tarYearFrom", db::dbInteger, kChain)}},
        {"tblRetirement",
         {field("fromDate", db::dbDate), field("toDate", db::dbDate), field("100%", db::dbLong),
          field("toMaximum", db::dbLong)}},
        bandsTable("tblTaperNBacq170398"),
        bandsTable("tblTaperNBacq050498"),
        yearsTable("tblTaperNBacqLatest"),
        rangesTable("tblTaperBdisp05042000acq050498"),
        yearsTable("tblTaperBdisp05042000acqLatest"),
        bandsTable("tblTaperBdisp05042002acq050498"),
        yearsTable("tblTaperBdisp05042002acqLatest"),
        yearsTable("tblTaperBdispLatestacqLatest"),
        {"tblUpdateSettings",
         {field("UPSExeName", db::dbText, Origin::UpdateChecker),
          field("UPSUpdatePath", db::dbText, Origin::UpdateChecker),
          field("UPSScriptName", db::dbText, Origin::UpdateChecker),
          field("UPSAdvUpdate", db::dbText, Origin::UpdateChecker)},
         Origin::UpdateChecker},
    };
}

// A child row is loose when no acquisition carries its ID; NOT EXISTS also takes rows whose ID is Null.
StoredQuery deleteLoose(const char *name, const QString &table, const QString &idField)
{
    // arg() with two strings fills both uses of %1 in one pass. For tblClaims and acqID the
    // condition ends in tblAcquisition.ID = tblClaims.acqID, which ties the inner SELECT to the
    // row being judged.
    return {name, QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT tblAcquisition.ID FROM tblAcquisition "
                                 "WHERE tblAcquisition.ID = %1.%2)")
                      .arg(table, idField)};
}

} // namespace

// Copies the matching fields, so the result does not depend on the table's lifetime. An origin
// without fields gives an empty list.
QList<FieldDef> TableDef::fieldsOf(Origin o) const
{
    QList<FieldDef> out;
    for (const FieldDef &f : fields)
        if (f.origin == o)
            out.append(f);
    return out;
}

// The pointer leads into this table's own list: it holds while the TableDef lives and its fields
// stay unchanged, so do not ask a temporary for it.
const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const QList<TableDef> &tables()
{
    // A local static is built at the first call, whatever the order in which globals of other
    // files are initialised.
    static const QList<TableDef> all = buildTables();
    return all;
}

const TableDef &table(const QString &name)
{
    // The reference returned points into the static list and so stays valid while the program
    // runs.
    for (const TableDef &t : tables())
        if (t.name == name)
            return t;
    throw std::out_of_range("no table " + name.toStdString());
}

const QList<StoredQuery> &storedQueries()
{
    // tblClaims spells its field acqID where the other two have AcqID; the text goes into the SQL
    // as given here.
    static const QList<StoredQuery> all = {
        deleteLoose("DeleteLooseAssetStatus", "tblAssetStatus", "AcqID"),
        deleteLoose("DeleteLooseEnhancements", "tblEnhancement", "AcqID"),
        deleteLoose("DeleteLooseClaims", "tblClaims", "acqID"),
    };
    return all;
}

const TableDef &verificationTable()
{
    // The lambda allows filling the table in a loop while keeping it const. Four identifying
    // fields and eighteen results make 22, and the delivery tests expect that number with DueDate
    // last.
    static const TableDef table = [] {
        TableDef t{"tblVerification",
                   {field("appmajor", db::dbInteger), field("appminor", db::dbInteger),
                    field("apprevision", db::dbInteger), text("Acquisition")}};
        for (const char *result :
             {"Proceeds", "IncidentalCostsOfDisposal", "NetProceeds", "AcquisitionCost", "IncidentalCostsOfAcquisition",
              "EnhancementExpenditure", "ExpenditureSub", "GainBeforeIndexationAllowance", "Indexation",
              "IndexationGain", "Relief", "GainBeforeTaper", "TaperRelief", "ChargeableGain", "LessAnnualExemption",
              "GainTaxable", "Pelmar", "DueDate"})
            t.fields.append(text(result));
        return t;
    }();
    return table;
}

const QStringList &taperTables()
{
    // Each name must also be a table in buildTables, because a name taken from here may be passed
    // to table(), which throws on an unknown one.
    static const QStringList names = {
        "tblTaperNBacq170398", "tblTaperNBacq050498", "tblTaperNBacqLatest",
        "tblTaperBdisp05042000acq050498", "tblTaperBdisp05042000acqLatest", "tblTaperBdisp05042002acq050498",
        "tblTaperBdisp05042002acqLatest", "tblTaperBdispLatestacqLatest",
    };
    return names;
}

} // namespace PelmarSchema
