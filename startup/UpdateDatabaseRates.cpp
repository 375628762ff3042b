/*
 * Adds the exemption and tax rate rows a database lacks, and the fields that go with them. Each
 * function first looks for what it would add, so that the chain can run at every start. The order
 * of the calls matters: addAnnualExemptions creates tarYearFrom at its 2004 line, and the two rate
 * functions then sort or select on that field. Reads and writes go through the chain, which
 * repeats a failing operation; when it gives up, Stopped leaves the function at that point.
 */
#include "startup/UpgradeSteps.h"

#include "startup/UpgradeChainRunner.h"
#include "startup/modSetupGlobal.h"

namespace modSetupGlobal::upgrade {

namespace {

using Chain = UpgradeChainRunner;

// The order must match the values in addTaxRate, because addRow pairs names and values by
// position.
const QStringList kTaxRateFields = {QStringLiteral("sngTaxRate"), QStringLiteral("tarYearFrom"),
                                    QStringLiteral("Individual"), QStringLiteral("Default")};

void addTaxRate(Chain &chain, db::Recordset &rs, int rate, int yearFrom, bool individual, bool isDefault)
{
    chain.run([&] { addRow(rs, kTaxRateFields, {whole(rate), whole(yearFrom), individual, isDefault}); });
}

// Within "25 March 2004": the rates took a first tax year; those present then hold for every year.
void addTaxRateYears(Chain &chain, db::Database &dbMain)
{
    // Stays false when the field was there before. The function then ends, so stored years are not
    // overwritten with 1 and the 2004 rate is not added twice.
    bool added = false;
    chain.run([&] { added = AddFieldIfMissing(dbMain, QStringLiteral("tblTaxRates"), QStringLiteral("tarYearFrom"), db::dbInteger); });
    if (!added)
        return;
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT tarYearFrom FROM tblTaxRates"));
    while (!rs.EOF_()) {
        // The edit and the move are separate operations, so a failed move is tried again without
        // editing the row a second time.
        chain.run([&] { setFields(rs, {QStringLiteral("tarYearFrom")}, {whole(1)}); });
        chain.run([&] { rs.MoveNext(); });
    }
    // The recordset above selects tarYearFrom alone; a new row needs all four fields, so the table
    // is opened again in full.
    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblTaxRates"));
    addTaxRate(chain, rs, 40, 2004, false, true);
}

struct ExemptionLine {
    const char *label; // nullptr keeps the label of the line before
    int year;
    int individual;
    int trust;
};

// The trust amount is half the individual one in every line. Amounts must not pass 32767, because
// whole() writes 16 bits.
const ExemptionLine kExemptions[] = {
    {"23 April 2002", 2002, 7700, 3850},  {"11 April 2003", 2003, 7900, 3950},
    {"25 March 2004", 2004, 8200, 4100},  {"31 March 2005", 2005, 8500, 4250},
    {"27 March 2006", 2006, 8800, 4400},  {"22 March 2007", 2007, 9200, 4600},
    {"6 April 2008", 2008, 9600, 4800},   {"6 April 2009", 2009, 10100, 5050},
    {"11 May 2011", 2010, 10100, 5050},   {nullptr, 2011, 10600, 5300},
    {"30 April 2013", 2012, 10600, 5300}, {nullptr, 2013, 10900, 5450},
    {"16 April 2014", 2014, 11000, 5500}, {nullptr, 2015, 11100, 5550},
    {"06 May 2015", 2016, 11100, 5550},
};

} // namespace

void addAnnualExemptions(Chain &chain, db::Database &dbMain)
{
    for (const ExemptionLine &line : kExemptions) {
        // A failure on the 2011 line is thus reported under "11 May 2011", the label of the 2010
        // line.
        if (line.label)
            chain.beginStep(QString::fromLatin1(line.label));
        db::Recordset rs;
        open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblAnnualExemption WHERE Year = ") + QString::number(line.year));
        chain.run([&] {
            // A year already in the table keeps its amounts, even if they differ from these.
            if (rs.EOF_())
                addRow(rs, {QStringLiteral("Year"), QStringLiteral("Individual"), QStringLiteral("Trust")},
                       {whole(line.year), whole(line.individual), whole(line.trust)});
        });
        chain.run([&] { rs.Close(); });
        // Done here because the label is still "25 March 2004", so errors in the rates are
        // reported under that step.
        if (line.year == 2004)
            addTaxRateYears(chain, dbMain);
    }
}

// Also sets the one acquisition that was saved at the old higher rate to the new one.
void addRates2015(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("17 May 2013"));
    db::Recordset rs;
    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = 1"));
    chain.run([&] {
        // A Null rate gives no number, and an empty optional does not equal 40, so only a stored
        // 40 becomes 28.
        if (!rs.EOF_() && numberIn(rs["sngTaxRate"].Value()) == 40.0)
            setFields(rs, {QStringLiteral("sngTaxRate")}, {whole(28)});
    });
    chain.run([&] { rs.Close(); });

    open(chain, dbMain, rs, QStringLiteral("SELECT * FROM tblTaxRates ORDER BY tarYearFrom"));
    bool add = false;
    chain.run([&] {
        if (rs.EOF_())
            return;
        rs.MoveLast();
        // The rows are sorted by year, so the last one holds the highest: 2004 leads to the three
        // additions below, 2015 to none. With an empty table or a Null here, add stays false.
        const std::optional<double> last = numberIn(rs["tarYearFrom"].Value());
        add = last && *last != 2015.0;
    });
    if (add) {
        addTaxRate(chain, rs, 18, 2015, true, false);
        addTaxRate(chain, rs, 28, 2015, true, true);
        addTaxRate(chain, rs, 28, 2015, false, true);
    }
    chain.run([&] { rs.Close(); });
}

void addRates2005AndEntrepreneursRelief(Chain &chain, db::Database &dbMain)
{
    chain.beginStep(QStringLiteral("30 March 2007"));
    // The table may hold 2015 rows by now, so the highest year tells nothing about 2005; that year
    // is looked for directly.
    const QString rates2005 = QStringLiteral("SELECT * FROM tblTaxRates WHERE tarYearFrom = 2005");
    db::Recordset rs;
    open(chain, dbMain, rs, rates2005);
    if (rs.EOF_()) {
        open(chain, dbMain, rs, rates2005);
        addTaxRate(chain, rs, 20, 2005, false, false);
        addTaxRate(chain, rs, 40, 2005, false, true);
    }
    const struct { const char *table, *field; db::DataType type; } fields[] = {
        {"tblClaims", "selEntRelief", db::dbBoolean},   {"tblClaims", "PreviousEntRelief", db::dbCurrency},
        {"tblClaims", "EntreGainToUse", db::dbCurrency}, {"tblClaims", "EntreBalance", db::dbCurrency},
        {"tblAcquisition", "dblRelief", db::dbCurrency},
    };
    // One operation for each field, so a retry repeats only the one that failed.
    for (const auto &f : fields)
        chain.run([&] { AddFieldIfMissing(dbMain, QString::fromLatin1(f.table), QString::fromLatin1(f.field), f.type); });
    chain.run([&] { rs.Close(); });
}

} // namespace modSetupGlobal::upgrade
