/*
 * Runs modSetupGlobal::UpdateDatabase on a database file of the test's own and compares the
 * tables, fields, rows and indexes it leaves with literal expectations. A test first puts the file
 * into the state of an older or damaged installation, then runs the chain once or more and reads
 * the result back as text, one line per row with the fields joined by "|". Message boxes are part
 * of the outcome: each expected one must be queued before the run that raises it. Many tests run
 * the chain a second time, because it runs on files that are already up to date and must leave
 * them alone.
 */
#include "startup/modSetupGlobal.h"
#include "startup/UpgradeChainRunner.h"

#include "delivery/PelmarIndexes.h"
#include "delivery/PelmarSchema.h"
#include "delivery/tests/FixtureDatabase.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DbError.h"
#include "platform/ui/MsgBoxConstants.h"
#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using pelmartest::FixtureDatabase;
using pelmartest::rowsAsText;
using pelmartest::TextMatcher;

namespace {

const QString kLatestTaper = QStringLiteral("SELECT * FROM tblTaperBdispLatestacqLatest");
const QString kUnknownPeriod = QStringLiteral("Unknown tblTaperBdispLatestacqLatest period value.");

class UpdateDatabaseTest : public pelmartest::PelmarTest {
protected:
    // The order of these two members matters: dbMain binds to the database inside file, so file
    // has to be constructed first. The reference is taken only once and is still used after
    // file.reopen().
    FixtureDatabase file{env.root() + QStringLiteral("/Pelmar.mdb")};
    db::Database &dbMain = file.db();

    void run() { modSetupGlobal::UpdateDatabase(dbMain); }
    QStringList rows(const QString &sql) { return rowsAsText(dbMain, sql); }
    QStringList fields(const QString &table) { return pelmartest::fieldNames(dbMain, table); }
    bool hasTable(const QString &name) { return dbMain.TableDefs().Contains(name); }

    // Queues the same error box once for each attempt the chain is expected to make. The error's
    // description may be any text, but the number and the step label must match exactly. The label
    // is escaped so that none of its characters act as part of the pattern.
    void expectUnableToUpdate(int number, const QString &label, int times)
    {
        const QRegularExpression text(QStringLiteral("^Unable to update\\. %1: .+ - %2$")
                                          .arg(number).arg(QRegularExpression::escape(label)));
        for (int i = 0; i < times; ++i)
            env.answers().expect(TextMatcher::matches(text), ui::vbOK)
                .title(QStringLiteral("Pelmar ERROR")).icon(ui::vbCritical).buttons(ui::vbOKOnly);
    }

    // Each entry is a complete SQL value list in the table's field order, such as "1, 50". An
    // empty list leaves the table there without rows.
    void replaceRows(const QString &table, const QStringList &values)
    {
        dbMain.Execute(QStringLiteral("DELETE * FROM ") + table);
        for (const QString &v : values)
            dbMain.Execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, v));
    }

    // The file as it was before "19 June 2001": the business tables of disposals to 05/04/2002 had
    // the "Latest" names and reached past that date, and the open last rows were 1000 years.
    void makeBefore19June2001()
    {
        // The present "Latest" table has to go first, since the next line gives its name to
        // another table. The chain tells an older file by its table names, so this renaming is
        // what makes the 19 June 2001 step do its work.
        dbMain.TableDefs().Delete(QStringLiteral("tblTaperBdispLatestacqLatest"));
        dbMain.TableDefs(QStringLiteral("tblTaperBdisp05042002acqLatest")).SetName(QStringLiteral("tblTaperBdispLatestacqLatest"));
        dbMain.TableDefs(QStringLiteral("tblTaperBdisp05042002acq050498")).SetName(QStringLiteral("tblTaperBdispLatestacq050498"));
        dbMain.Execute(QStringLiteral("INSERT INTO tblTaperBdispLatestacqLatest VALUES (1000, 75)"));
        // Dates are day numbers counted from 30/12/1899: this row runs from 06/04/2002 (37352) to
        // 31/12/9999 (2958465). It and the 1000-year row above are the ones reaching past
        // 05/04/2002 that the chain has to remove.
        dbMain.Execute(QStringLiteral("INSERT INTO tblTaperBdispLatestacq050498 VALUES (37352, 2958465, 75)"));
        dbMain.Execute(QStringLiteral("UPDATE tblTaperNBacqLatest SET intYears = 1000 WHERE intYears = 5000"));
        dbMain.Execute(QStringLiteral("UPDATE tblTaperBdisp05042000acqLatest SET intYears = 1000 WHERE intYears = 5000"));
        // A value that differs from the 91.94 expected after the run, so that the correction of
        // this figure can be seen.
        dbMain.Execute(QStringLiteral("UPDATE tblIndexation SET Feb = 91.9 WHERE Year = 1985"));
    }

    // Fills only four fields. The rest, dtBusinessQual among them once the chain has added it, are
    // left unset, which several tests rely on. The id also appears in the title.
    void addAcquisition(int id, int taxRate)
    {
        dbMain.Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, sngTaxRate) "
                                      "VALUES (%1, 'Acquisition %1', 1, %2)").arg(id).arg(taxRate));
    }

    // The dates are day numbers, so 36281 stands for 01/05/1999. The order of the calls is the
    // order of storage and may differ from the chain numbers on purpose.
    void addPeriod(int acqId, int chainNumber, int from, int to, bool business)
    {
        dbMain.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                      "VALUES (%1, %2, %3, %4, %5)")
                           .arg(acqId).arg(chainNumber).arg(from).arg(to)
                           .arg(business ? QStringLiteral("True") : QStringLiteral("False")));
    }
};

// The fields of a table once the chain has run: all but the claims loader's and the update checker's.
QStringList upgradedFields(const QString &table)
{
    // The names come in schema order, and the tests compare whole lists, so a field added in the
    // wrong place fails as well as a missing one.
    QStringList names;
    for (const PelmarSchema::FieldDef &f : PelmarSchema::table(table).fields)
        if (f.origin == PelmarSchema::Origin::Delivered || f.origin == PelmarSchema::Origin::UpgradeChain)
            names << f.name;
    return names;
}

// Rows of tblAnnualExemption as text: the year, then two amounts of which the second is half the
// first, as in 7700 and 3850 for 2002.
const QStringList kExemptionsAdded = {
    "2002|7700|3850",   "2003|7900|3950",   "2004|8200|4100",   "2005|8500|4250",   "2006|8800|4400",
    "2007|9200|4600",   "2008|9600|4800",   "2009|10100|5050",  "2010|10100|5050",  "2011|10600|5300",
    "2012|10600|5300",  "2013|10900|5450",  "2014|11000|5500",  "2015|11100|5550",  "2016|11100|5550",
};

TEST_F(UpdateDatabaseTest, BringsAFileOfBefore19June2001UpToDate)
{
    // Acquisition 1 ends in a business period from 36281 and has rate 40, acquisition 2 has no
    // periods, and acquisition 3 ends in a period that is not business. Between them they cover
    // the outcomes for the qualifying date and show that the rate change is limited to acquisition
    // 1.
    makeBefore19June2001();
    addAcquisition(1, 40);
    addPeriod(1, 1, 34700, 36280, false);
    addPeriod(1, 2, 36281, 37742, true);
    addAcquisition(2, 40);
    // Stored out of chain order: the highest chain number decides, not the last row stored.
    addAcquisition(3, 20);
    addPeriod(3, 2, 36281, 37742, false);
    addPeriod(3, 1, 34700, 36280, true);

    run();

    // The old names are gone, the renamed tables have lost their open last rows, and a new
    // "Latest" table stands in place of the one that was renamed.
    EXPECT_FALSE(hasTable("tblTaperBdispLatestacq050498"));
    EXPECT_EQ(rows("SELECT * FROM tblTaperBdisp05042002acqLatest"), QStringList({"1|0", "2|12.5", "3|25", "4|50"}));
    EXPECT_EQ(rows("SELECT * FROM tblTaperBdisp05042002acq050498"),
              QStringList({"06/04/2000|05/04/2001|25", "06/04/2001|05/04/2002|50"}));
    EXPECT_EQ(fields("tblTaperBdispLatestacqLatest"), QStringList({"intYears", "sngGainRelieved"}));
    EXPECT_EQ(rows(kLatestTaper), QStringList({"1|0", "2|50", "5000|75"}));
    EXPECT_EQ(rows("SELECT * FROM tblTaperNBacqLatest").last(), "5000|40");
    EXPECT_EQ(rows("SELECT * FROM tblTaperBdisp05042000acqLatest").last(), "5000|75");
    EXPECT_EQ(rows("SELECT Feb FROM tblIndexation WHERE Year = 1985"), QStringList({"91.94"}));

    for (const char *table : {"tblAcquisition", "tblClaims", "tblTaxRates"})
        EXPECT_EQ(fields(table), upgradedFields(table)) << table;
    EXPECT_EQ(dbMain.TableDefs("tblAcquisition").Fields("dbl1982Value").Type(), db::dbCurrency);
    EXPECT_EQ(dbMain.TableDefs("tblTaxRates").Fields("tarYearFrom").Type(), db::dbInteger);
    EXPECT_EQ(dbMain.TableDefs("tblClaims").Fields("EntreBalance").Type(), db::dbCurrency);

    EXPECT_EQ(rows("SELECT * FROM tblAnnualExemption WHERE Year >= 2002"), kExemptionsAdded);
    // The query has no ORDER BY, so the rows are expected as the table gives them. The rates of
    // 2005 stand after those of 2015, and a change in the order of insertion would show here.
    EXPECT_EQ(rows("SELECT * FROM tblTaxRates"),
              QStringList({"10|True|False|1", "20|True|False|1", "40|True|True|1", "34|False|True|1",
                           "40|False|True|2004", "18|True|False|2015", "28|True|True|2015",
                           "28|False|True|2015", "20|False|False|2005", "40|False|True|2005"}));
    // Acquisition 1 gets the start of its last period, 36281 or 01/05/1999. The other two get day
    // 0, shown as 30/12/1899, which marks an acquisition without a qualifying date.
    EXPECT_EQ(rows("SELECT ID, sngTaxRate, dtBusinessQual FROM tblAcquisition ORDER BY ID"),
              QStringList({"1|28|01/05/1999", "2|40|30/12/1899", "3|20|30/12/1899"}));
    EXPECT_TRUE(env.answers().prompts().isEmpty());
}

TEST_F(UpdateDatabaseTest, ChangesNothingOnAnUpToDateFile)
{
    addAcquisition(1, 40);
    addPeriod(1, 1, 36281, 37742, true);
    run();
    // The snapshot is taken after a first run, because the fixture's file still lacks fields that
    // the chain adds. The next run uses the same connection and the last one a reopened file, so a
    // change that appears only after reopening is caught too.
    const QStringList upToDate = pelmartest::wholeDatabaseAsText(dbMain);

    run();
    file.reopen();
    run();

    EXPECT_EQ(pelmartest::wholeDatabaseAsText(dbMain), upToDate);
    EXPECT_TRUE(env.answers().prompts().isEmpty());
}

// This file already has the newer tables, so the renaming of the 19 June 2001 step must not happen
// again. If it did, the rows of the "Latest" table would end up under the 05042002 name.
TEST_F(UpdateDatabaseTest, KeepsTheTaperTableNamesOfAFileThatHasTheNewerTable)
{
    run();
    for (const QString &name : PelmarSchema::taperTables())
        EXPECT_TRUE(hasTable(name)) << name.toStdString();
    EXPECT_FALSE(hasTable("tblTaperBdispLatestacq050498"));
    EXPECT_EQ(rows("SELECT * FROM tblTaperBdisp05042002acqLatest"), QStringList({"1|0", "2|12.5", "3|25", "4|50"}));
}

// The two lists are written differently: before holds SQL value lists such as "1, 50", after holds
// rows as text such as "1|50".
struct LatestTaperCase {
    const char *name;
    QStringList before;
    QStringList after;
    bool unknownPeriod; // the fourth row is reported at every run
};

// googletest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const LatestTaperCase &c, std::ostream *os) { *os << c.name; }

class UpdateDatabaseLatestTaperTest : public UpdateDatabaseTest,
                                      public ::testing::WithParamInterface<LatestTaperCase> {};

TEST_P(UpdateDatabaseLatestTaperTest, RewritesTheRowsByPosition)
{
    const LatestTaperCase &c = GetParam();
    replaceRows("tblTaperBdispLatestacqLatest", c.before);
    for (int pass = 0; pass < 2; ++pass) {
        // The box is queued inside the loop because the fourth row stays in the table and is
        // reported again on the second pass.
        if (c.unknownPeriod)
            env.answers().expect(kUnknownPeriod, ui::vbOK)
                .title(QStringLiteral("Table update Error")).icon(ui::vbCritical).buttons(ui::vbOKOnly);
        run();
        EXPECT_EQ(rows(kLatestTaper), c.after) << "run " << pass + 1;
    }
    // The chain went on to its last step whatever the table held.
    EXPECT_TRUE(pelmartest::fieldNames(dbMain, "tblAcquisition").contains("dblRelief"));
}

// The position of a row decides, not its contents: a single row "5000, 75" becomes "1|0". Two rows
// grow to three, while an empty table stays empty and one row stays one. A fourth row keeps its
// values, here "4|8", and causes the message.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateDatabaseLatestTaperTest,
    ::testing::Values(
        LatestTaperCase{"Empty", {}, {}, false},
        LatestTaperCase{"OneRow", {"5000, 75"}, {"1|0"}, false},
        LatestTaperCase{"TwoRowsAsFirstCreated", {"1, 50", "5000, 75"}, {"1|0", "2|50", "5000|75"}, false},
        LatestTaperCase{"ThreeRows", {"1, 0", "2, 50", "5000, 75"}, {"1|0", "2|50", "5000|75"}, false},
        LatestTaperCase{"FourRows", {"1, 5", "2, 6", "3, 7", "4, 8"}, {"1|0", "2|50", "5000|75", "4|8"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateDatabaseTest, MovesOnlyTheFirstOpenYearsRowTo5000)
{
    // The row of 9 years is passed over, 1000 becomes 5000 with its relief of 40 kept, and the
    // later row of 1500 stays as it is.
    replaceRows("tblTaperNBacqLatest", {"9, 30", "1000, 40", "1500, 45"});
    run();
    EXPECT_EQ(rows("SELECT * FROM tblTaperNBacqLatest"), QStringList({"9|30", "5000|40", "1500|45"}));
}

struct TaxRateCase {
    const char *name;
    int id;
    int rate;
    int rateAfter;
};

void PrintTo(const TaxRateCase &c, std::ostream *os) { *os << c.name; }

class UpdateDatabaseTaxRateTest : public UpdateDatabaseTest, public ::testing::WithParamInterface<TaxRateCase> {};

// Both the id and the rate have to match: id 1 at 20 and id 2 at 40 keep their rates. The second
// run checks that the 28 set by the first is left alone.
TEST_P(UpdateDatabaseTaxRateTest, SetsAcquisitionOneFrom40To28Once)
{
    const TaxRateCase &c = GetParam();
    addAcquisition(c.id, c.rate);
    run();
    run();
    EXPECT_EQ(rows("SELECT ID, sngTaxRate FROM tblAcquisition"),
              QStringList({QStringLiteral("%1|%2").arg(c.id).arg(c.rateAfter)}));
}

INSTANTIATE_TEST_SUITE_P(Acquisitions, UpdateDatabaseTaxRateTest,
                         ::testing::Values(TaxRateCase{"OneAt40", 1, 40, 28}, TaxRateCase{"OneAt20", 1, 20, 20},
                                           TaxRateCase{"OnlyTwoAt40", 2, 40, 40}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateDatabaseTest, AddsNoRatesOf2015WhenTheLastRateYearIsNull)
{
    // The first run adds tarYearFrom, without which the four values inserted next would not fit
    // the table.
    run();
    replaceRows("tblTaxRates", {"40, True, True, Null"});
    run();
    EXPECT_EQ(rows("SELECT sngTaxRate, tarYearFrom FROM tblTaxRates WHERE tarYearFrom = 2015 OR tarYearFrom IS Null"),
              QStringList({"40|Null"}));
}

TEST_F(UpdateDatabaseTest, RewritesEveryBusinessQualifyingDateWhenOneIsMissing)
{
    run();
    addAcquisition(1, 28);
    addPeriod(1, 1, 36281, 37742, true);
    addAcquisition(2, 28);
    // This stored date, 01/01/2000, has no period behind it. The date missing from acquisition 1
    // makes the chain work out all of them again, and acquisition 2 falls back to day 0.
    dbMain.Execute("UPDATE tblAcquisition SET dtBusinessQual = 36526 WHERE ID = 2");
    run();
    EXPECT_EQ(rows("SELECT ID, dtBusinessQual FROM tblAcquisition ORDER BY ID"),
              QStringList({"1|01/05/1999", "2|30/12/1899"}));
}

TEST_F(UpdateDatabaseTest, GivesEachAcquisitionTheDateOfItsOwnLastPeriod)
{
    run();
    // Periods stored out of order and interleaved between acquisitions.
    for (int id = 1; id <= 5; ++id)
        addAcquisition(id, 28);
    // Acquisition 3 has its last period stored first, and it must still yield 36526, or
    // 01/01/2000. Acquisition 5 skips from chain number 3 to 7: the period numbered 7 is the last
    // and not business, so the earlier business period does not count.
    addPeriod(3, 2, 36526, 37000, true);
    addPeriod(1, 2, 36000, 36500, false);
    addPeriod(3, 1, 35000, 36525, false);
    addPeriod(1, 1, 35500, 35999, true);
    addPeriod(4, 1, 36281, 37742, true);
    addPeriod(5, 3, 36100, 36200, true);
    addPeriod(5, 7, 36300, 36400, false);
    dbMain.Execute("UPDATE tblAcquisition SET dtBusinessQual = Null WHERE ID = 2");
    run();
    EXPECT_EQ(rows("SELECT ID, dtBusinessQual FROM tblAcquisition ORDER BY ID"),
              QStringList({"1|30/12/1899", "2|30/12/1899", "3|01/01/2000", "4|01/05/1999", "5|30/12/1899"}));
}

TEST_F(UpdateDatabaseTest, AddsTheLookupIndexesToAFileMadeBeforeThemAndKeepsThemAfter)
{
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx%' ORDER BY name");
    QStringList expected;
    // The indexes are dropped and expected from the same list, so one added to kIndexes is covered
    // without a change here.
    for (const PelmarIndexes::IndexDef &index : PelmarIndexes::kIndexes) {
        dbMain.Execute(QStringLiteral("DROP INDEX ") + QLatin1String(index.name));
        expected << QLatin1String(index.name);
    }
    expected.sort();
    // Asserted, because indexes left in place would let the test pass without the chain creating
    // any.
    ASSERT_TRUE(rows(indexes).isEmpty());
    run();
    EXPECT_EQ(rows(indexes), expected);
    // A second start finds them there and says nothing.
    run();
    EXPECT_EQ(rows(indexes), expected);
}

TEST_F(UpdateDatabaseTest, StopsAfterThreeAttemptsWhenAFieldExistsInAnotherLetterCase)
{
    db::TableDef acquisitions = dbMain.TableDefs("tblAcquisition");
    // The chain compares field names exactly and so takes its own spelling as missing, but the
    // database treats both spellings as one name and refuses the second. Trying again cannot help,
    // so every attempt ends in the same error.
    acquisitions.Fields().Append(acquisitions.CreateField("BLNREBASE", db::dbBoolean));
    expectUnableToUpdate(db::ErrDuplicateField, "17 September 2001", modSetupGlobal::UpgradeChainRunner::kMaxAttempts);

    run();

    // Fields added before the failing one remain, since nothing is rolled back. The later steps,
    // which add dtBusinessQual and the exemptions from 2002, are not reached.
    EXPECT_TRUE(fields("tblAcquisition").contains("dbl1982Value"));
    EXPECT_FALSE(fields("tblAcquisition").contains("dtBusinessQual"));
    EXPECT_TRUE(rows("SELECT * FROM tblAnnualExemption WHERE Year = 2002").isEmpty());
}

TEST_F(UpdateDatabaseTest, ReportsAMissingRateTableAfterStep19June2001RenamedWhatWasThere)
{
    makeBefore19June2001();
    // One of the two tables the step works on is missing. The other is renamed before the failure,
    // and the checks below show that this stays done.
    dbMain.TableDefs().Delete("tblTaperBdispLatestacq050498");
    expectUnableToUpdate(db::ErrTableNotFound, "19 June 2001 - 1000", modSetupGlobal::UpgradeChainRunner::kMaxAttempts);

    run();

    EXPECT_TRUE(hasTable("tblTaperBdisp05042002acqLatest"));
    // These are the two rows the new table is created with. The later step that turns them into
    // three does not run after the failure.
    EXPECT_EQ(rows(kLatestTaper), QStringList({"1|50", "5000|75"}));
}

TEST_F(UpdateDatabaseTest, TheAmountsOfAnOlderFileBecomeCurrencyKeepingTheirValuesAndOrder)
{
    // As an older file holds them: the amounts in single precision, the 1982 value as a day number.
    db::TableDef acquisitions = dbMain.TableDefs("tblAcquisition");
    const QStringList amounts = {"sngCost", "sngIncidentalCosts", "sngDisposalValue", "sngIncidentalDisposalCosts",
                                 "sngAnnualExemption", "sngLoses"};
    for (const QString &name : amounts)
        acquisitions.ChangeFieldType(name, db::dbSingle);
    // The field may or may not be in the fixture's file, so it is either converted or appended. In
    // both cases it starts as a date.
    if (fields("tblAcquisition").contains("dbl1982Value"))
        acquisitions.ChangeFieldType("dbl1982Value", db::dbDate);
    else
        acquisitions.Fields().Append(acquisitions.CreateField("dbl1982Value", db::dbDate));
    // 16777216 is 2 to the power 24, up to which single precision holds every whole number
    // exactly. A difference after the run therefore comes from the conversion and not from the
    // stored value.
    dbMain.Execute("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, sngCost, sngIncidentalCosts, sngDisposalValue, "
                   "sngIncidentalDisposalCosts, sngAnnualExemption, sngLoses, dbl1982Value) "
                   "VALUES (1, 'Old', 1, 16777216, 250, 30000, 0, 10600, 1200, 45000)");
    ASSERT_EQ(acquisitions.Fields("sngCost").Type(), db::dbSingle);

    run();

    for (const QString &name : amounts + QStringList{"dbl1982Value"})
        EXPECT_EQ(dbMain.TableDefs("tblAcquisition").Fields(name).Type(), db::dbCurrency) << name.toStdString();
    EXPECT_EQ(fields("tblAcquisition"), upgradedFields("tblAcquisition"));
    EXPECT_EQ(rows("SELECT sngCost, sngIncidentalCosts, sngDisposalValue, sngAnnualExemption, sngLoses, dbl1982Value "
                   "FROM tblAcquisition"),
              QStringList({"16777216.0000|250.0000|30000.0000|10600.0000|1200.0000|45000.0000"}));
    // Pennies of the largest amount the window takes now come back as stored.
    dbMain.Execute("UPDATE tblAcquisition SET sngDisposalValue = 999999999999.99, dbl1982Value = 5000000000.5");
    // Single precision keeps about seven significant digits, so these values would come back
    // changed from a column that had not become currency.
    EXPECT_EQ(rows("SELECT sngDisposalValue, dbl1982Value FROM tblAcquisition"), QStringList({"999999999999.9900|5000000000.5000"}));
}

TEST_F(UpdateDatabaseTest, PassesAFailureOfTheFirstStepToItsCaller)
{
    // The first step needs the row of 1985. Its failure is not retried or shown in a box like
    // those of the later steps, but reaches the caller as an exception.
    dbMain.Execute("DELETE * FROM tblIndexation WHERE Year = 1985");
    try {
        run();
        FAIL() << "no error raised";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), db::ErrNoCurrentRecord);
    }
    EXPECT_TRUE(rows("SELECT * FROM tblAnnualExemption WHERE Year = 2002").isEmpty());
    EXPECT_TRUE(env.answers().prompts().isEmpty());
}

TEST_F(UpdateDatabaseTest, AddFieldIfMissingComparesNamesExactly)
{
    EXPECT_TRUE(modSetupGlobal::AddFieldIfMissing(dbMain, "tblTaxRates", "tarYearFrom", db::dbInteger));
    // The result tells whether a field was appended: true the first time, false once it is there.
    // The new field comes last and is Null in the existing rows.
    EXPECT_FALSE(modSetupGlobal::AddFieldIfMissing(dbMain, "tblTaxRates", "tarYearFrom", db::dbInteger));
    EXPECT_EQ(fields("tblTaxRates").last(), "tarYearFrom");
    EXPECT_TRUE(rows("SELECT tarYearFrom FROM tblTaxRates WHERE tarYearFrom IS NOT Null").isEmpty());
    try {
        modSetupGlobal::AddFieldIfMissing(dbMain, "tblTaxRates", "TARYEARFROM", db::dbInteger);
        FAIL() << "a second field of the same name in another case was appended";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateField);
    }
}

} // namespace
