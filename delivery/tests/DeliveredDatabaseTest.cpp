/*
 * Checks the delivered databases and the tool that builds them. One group opens the installation
 * named by PELMAR_DELIVERED_DIR and compares its tables, rows, indexes and rate figures with the
 * schema, the rate data and values written out here. The other runs the build tool as a separate
 * process on folders of the test environment and looks at what it leaves behind: password,
 * settings, permissions, and old data kept or replaced. The delivered files must exist beforehand,
 * since nothing here builds them. Tests that write do so in a copy or in an installation of their
 * own.
 */
#include "delivery/DeliveredDatabase.h"
#include "delivery/PelmarIndexes.h"
#include "delivery/InstallationPassword.h"
#include "delivery/PelmarContents.h"
#include "delivery/PelmarSchema.h"
#include "delivery/tests/FixtureDatabase.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/settings/InstallationSettings.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using pelmartest::rowsAsText;

namespace {

// The installation as built; the program folder's own copy is the program's to upgrade.
QString deliveredDir() { return qEnvironmentVariable("PELMAR_DELIVERED_DIR"); }
QString deliveredPath() { return deliveredDir() + QStringLiteral("/Database/Pelmar.mdb"); }

// The password belongs to the installation and is read from its folder at each call. Of the two
// flags the second means read-only, as in DAO, so a test cannot change the file that other tests
// read.
db::Database openDelivered()
{
    const QString password = InstallationPassword::read(deliveredDir());
    return db::DBEngine::OpenDatabase(deliveredPath(), false, true, DeliveredDatabase::connectString(password));
}

// Turns a failed opening into a number that can be compared: 0 when the database opens, otherwise
// the number of the vb::RuntimeError. Other exceptions pass through and fail the calling test.
int openError(const QString &path, const QString &connect)
{
    try {
        db::DBEngine::OpenDatabase(path, false, true, connect).Close();
    } catch (const vb::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

class DeliveredDatabaseTest : public pelmartest::PelmarTest {
protected:
    // Opened when the fixture is constructed, so each test asks for its own database object, and a
    // file that cannot be opened fails the test before its body starts.
    db::Database delivered = openDelivered();
    // A row comes back as one string with its fields joined by '|', for instance 1982|2025|44 for
    // three columns.
    QStringList rows(const QString &sql) { return rowsAsText(delivered, sql); }
};

// Compares in both directions: each Delivered table must be there with exactly its Delivered
// fields, and the comparison of names at the end finds tables that the schema does not know.
TEST_F(DeliveredDatabaseTest, HoldsTheDeliveredTablesAndFieldsInOrder)
{
    QStringList expectedTables;
    for (const PelmarSchema::TableDef &t : PelmarSchema::tables()) {
        // A table of another origin must be absent; tblUpdateSettings is the one this applies to.
        if (t.origin != PelmarSchema::Origin::Delivered) {
            EXPECT_FALSE(delivered.TableDefs().Contains(t.name)) << t.name.toStdString();
            continue;
        }
        expectedTables << t.name;
        const db::FieldList fields = delivered.TableDefs(t.name).Fields();
        // Fields of other origins are left out, so tblTaxRates is expected with three fields
        // although the schema lists four.
        const QList<PelmarSchema::FieldDef> want = t.fieldsOf(PelmarSchema::Origin::Delivered);
        // ASSERT ends the test on a wrong count, because the loop below would otherwise index past
        // the end of a shorter list.
        ASSERT_EQ(fields.Count(), want.size()) << t.name.toStdString();
        for (int i = 0; i < want.size(); ++i) {
            SCOPED_TRACE((t.name + '.' + want[i].name).toStdString());
            EXPECT_EQ(fields[i].Name(), want[i].name);
            EXPECT_EQ(fields[i].Type(), want[i].type);
            // Attributes is a set of bits; the counter bit alone is compared, so the others may
            // differ.
            EXPECT_EQ((fields[i].Attributes() & db::dbAutoIncrField) != 0, want[i].autoNumber);
            // Size has a meaning in the schema for Text alone. Other types carry 0 there, which
            // says nothing about the stored size.
            if (want[i].type == db::dbText) {
                EXPECT_EQ(fields[i].Size(), want[i].size);
            }
        }
    }
    QStringList tables;
    for (int i = 0; i < delivered.TableDefs().Count(); ++i)
        tables << delivered.TableDefs(i).Name();
    // Sorted on both sides, as the order in which the engine lists its tables is not part of the
    // check.
    tables.sort();
    expectedTables.sort();
    EXPECT_EQ(tables, expectedTables);
    for (const PelmarSchema::StoredQuery &q : PelmarSchema::storedQueries())
        EXPECT_TRUE(delivered.QueryDefs().Contains(q.name)) << q.name.toStdString();
}

// Loads the rate data again from its files and expects the tables to give back the same rows. The
// queries have no ORDER BY, so the sequence is compared as well: a missing, added or moved row
// fails.
TEST_F(DeliveredDatabaseTest, HoldsEveryRowOfTheRateDataInFileOrder)
{
    for (const PelmarContents::TableRows &t : PelmarContents::load(pelmartest::rateDataFolder())) {
        QStringList want;
        for (const auto &row : t.rows) {
            QStringList values;
            for (const vb::Variant &v : row)
                values << pelmartest::valueText(v);
            // Builds the same form that rows() returns, so that both sides can be compared as
            // text.
            want << values.join('|');
        }
        // Brackets make names such as 100% usable in SQL. The columns are listed as the loaded
        // data has them, so the values line up with those joined above.
        const QString fields = QStringLiteral("[") + t.fields.join(QStringLiteral("], [")) + QStringLiteral("]");
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2").arg(fields, t.table)), want)
            << t.table.toStdString();
    }
}

// One test case. The name ends up in the test's own name, so it must be unique and consist of
// letters, digits or underscores; value is the expected first row in the '|' form.
struct PublishedFigure {
    const char *name;
    const char *sql;  // the program's own lookups, day numbers filled in
    const char *value;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const PublishedFigure &c, std::ostream *os) { *os << c.name; }

// Joins the opened database with a parameter, so each figure runs and fails as a test of its own.
class DeliveredFigureTest : public DeliveredDatabaseTest, public ::testing::WithParamInterface<PublishedFigure> {};

// Compares the first row alone. NonBusinessYearsUnderThree depends on that: it selects a whole
// table and expects 3|0, which also fixes the row stored first. Aggregates cover several rows at
// once: IndividualRates expects 3|10|70, and as one of the three rates is 40, the third must be
// 20, because 10 + 20 + 40 = 70.
TEST_P(DeliveredFigureTest, MatchesThePublishedFigure)
{
    const QStringList found = rows(GetParam().sql);
    // Stops on an empty result, since first() needs an element.
    ASSERT_FALSE(found.isEmpty()) << GetParam().sql;
    EXPECT_EQ(found.first(), GetParam().value) << GetParam().sql;
}

// Each figure as its source prints it:
// - RPI (January 1987 = 100): ONS series CHAW, dataset MM23,
//   https://www.ons.gov.uk/economy/inflationandpriceindices/timeseries/chaw/mm23 ; March 1982 and
//   February 1985 from Inland Revenue press release 85/98 (factors to April 1998 = 162.6).
// - Annual exempt amounts: FA 1982 s.80 (1982-83: 5,000), SI 1994/3008 (1995-96: 6,000), HMRC CG18205
//   (1998-99: 6,800 and 3,400 for trustees), SI 2001/636 (2001-02: 7,500); trustees one half.
// - Retirement relief bands: FA 1998 s.140(1), https://www.legislation.gov.uk/ukpga/1998/36/section/140 ;
//   1998-99 from Hansard written answer 24 February 1998 ("the first £250,000 ... between £250,000 and
//   £1,000,000"); the relief ends 5 April 2003 (FA 1998 s.140(2), HMRC CG63200).
// - Taper: the FA 1998 table of the percentage of gain chargeable, the business rates of FA 2000 and of
//   FA 2002 s.46, https://legislation.gov.uk/ukpga/2002/23/section/46 ; the holding period counted from
//   6 April 1998 (TCGA 1992 Sch A1 para 2(1)); the end of taper from 6 April 2008 (HMRC CG17895).
// - Rates: TCGA 1992 s.4 (individuals at the lower, starting and higher rates of income tax: FA 1998 s.25
//   20% and 40%, the 10% starting rate from 2000-01), trustees at the rate applicable to trusts, 34%
//   (HMRC CG35210).
// Taper: relieved = 100 - the statutory percentage chargeable. Day numbers: 06/04/1999 36256,
// 05/04/2001 36986, 06/04/2001 36987, 06/04/2007 39178, 05/04/2008 39543, 06/04/2008 39544,
// 16/03/1998 35870, 17/03/1998 35871, 01/01/1995 34700.
INSTANTIATE_TEST_SUITE_P(
    Figures, DeliveredFigureTest,
    ::testing::Values(
        PublishedFigure{"RpiMarch1982", "SELECT * FROM tblIndexation WHERE Year = 1982", "1982|Null|Null|79.44|81.04|81.62|81.85|81.88|81.9|81.85|82.26|82.66|82.51"},
        PublishedFigure{"RpiApril1998", "SELECT Apr FROM tblIndexation WHERE Year = 1998", "162.6"},
        PublishedFigure{"RpiFebruary1985", "SELECT Feb FROM tblIndexation WHERE Year = 1985", "91.94"},
        PublishedFigure{"RpiJune1990", "SELECT Jun FROM tblIndexation WHERE Year = 1990", "126.7"},
        PublishedFigure{"RpiYearsFrom1982To2025", "SELECT MIN(Year), MAX(Year), COUNT(*) FROM tblIndexation", "1982|2025|44"},
        PublishedFigure{"Exemption2001", "SELECT Individual, Trust FROM tblAnnualExemption WHERE Year = 2001", "7500|3750"},
        PublishedFigure{"Exemption1998", "SELECT Individual, Trust FROM tblAnnualExemption WHERE Year = 1998", "6800|3400"},
        PublishedFigure{"RetirementEnds5April2003", "SELECT MAX(toDate) FROM tblRetirement", "05/04/2003"},
        PublishedFigure{"Retirement1998Bands", "SELECT [100%], toMaximum FROM tblRetirement WHERE fromDate <= 36000 AND toDate >= 36000", "250000|1000000"},
        PublishedFigure{"NonBusinessBonusLastTaperYear", "SELECT sngGainRelieved FROM tblTaperNBacq170398 WHERE dtLow <= 39543 AND dtHigh >=39543", "40"},
        PublishedFigure{"NonBusinessBonusAfterTaper", "SELECT sngGainRelieved FROM tblTaperNBacq170398 WHERE dtLow <= 39544 AND dtHigh >=39544", "0"},
        PublishedFigure{"NonBusinessBonusThreeYears", "SELECT sngGainRelieved FROM tblTaperNBacq170398 WHERE dtLow <= 36986 AND dtHigh >=36986", "5"},
        PublishedFigure{"NonBusinessBonusFourYears", "SELECT sngGainRelieved FROM tblTaperNBacq170398 WHERE dtLow <= 36987 AND dtHigh >=36987", "10"},
        PublishedFigure{"NonBusinessNineYears", "SELECT sngGainRelieved FROM tblTaperNBacq050498 WHERE dtLow <= 39178 AND dtHigh >=39178", "35"},
        PublishedFigure{"NonBusinessYearsTenOrMore", "SELECT * FROM tblTaperNBacqLatest WHERE intYears = 5000", "5000|40"},
        PublishedFigure{"NonBusinessYearsUnderThree", "SELECT * FROM tblTaperNBacqLatest", "3|0"},
        PublishedFigure{"BusinessWithBonusOneYearAfter", "SELECT sngGainRelieved FROM tblTaperBdisp05042000acq050498 WHERE 35870 >= AcquisitionLow AND 35870 <= AcquisitionHigh AND 36256 >= DisposalLow AND 36256 <= DisposalHigh ", "15"},
        PublishedFigure{"BusinessNoBonusFrom17March1998", "SELECT sngGainRelieved FROM tblTaperBdisp05042000acq050498 WHERE 35871 >= AcquisitionLow AND 35871 <= AcquisitionHigh AND 36256 >= DisposalLow AND 36256 <= DisposalHigh ", "7.5"},
        PublishedFigure{"BusinessFA1998OneYear", "SELECT * FROM tblTaperBdisp05042000acqLatest WHERE intYears = 2", "2|7.5"},
        PublishedFigure{"BusinessFA1998Longest", "SELECT * FROM tblTaperBdisp05042000acqLatest WHERE intYears = 5000", "5000|75"},
        PublishedFigure{"BusinessFA2000ThreeYears", "SELECT sngGainRelieved FROM tblTaperBdisp05042002acq050498 WHERE dtLow <= 36987 AND dtHigh >=36987", "50"},
        PublishedFigure{"BusinessFA2000Last", "SELECT MAX(intYears), MAX(sngGainRelieved) FROM tblTaperBdisp05042002acqLatest", "4|50"},
        PublishedFigure{"BusinessFA2002TwoYears", "SELECT * FROM tblTaperBdispLatestacqLatest WHERE intYears = 5000", "5000|75"},
        PublishedFigure{"TrustRate", "SELECT sngTaxRate, Default FROM tblTaxRates WHERE Individual = False", "34|True"},
        PublishedFigure{"IndividualRates", "SELECT COUNT(*), MIN(sngTaxRate), SUM(sngTaxRate) FROM tblTaxRates WHERE Individual = True", "3|10|70"},
        PublishedFigure{"IndividualHigherRateIsTheDefault", "SELECT sngTaxRate FROM tblTaxRates WHERE Individual = True AND Default = True", "40"},
        PublishedFigure{"RpiDecember1996", "SELECT Dec FROM tblIndexation WHERE Year = 1996", "154.4"},
        PublishedFigure{"RpiSeptember2004", "SELECT Sep FROM tblIndexation WHERE Year = 2004", "188.1"},
        PublishedFigure{"RpiOctober2010", "SELECT Oct FROM tblIndexation WHERE Year = 2010", "225.8"},
        PublishedFigure{"Exemption1982", "SELECT Individual, Trust FROM tblAnnualExemption WHERE Year = 1982", "5000|2500"},
        PublishedFigure{"Exemption1995", "SELECT Individual, Trust FROM tblAnnualExemption WHERE Year = 1995", "6000|3000"},
        PublishedFigure{"Retirement1998To1999", "SELECT [100%], toMaximum FROM tblRetirement WHERE fromDate <= 35891 AND toDate >= 35891", "250000|1000000"},
        PublishedFigure{"Retirement2002To2003", "SELECT [100%], toMaximum FROM tblRetirement WHERE fromDate <= 37352 AND toDate >= 37352", "50000|200000"},
        PublishedFigure{"RetirementBands", "SELECT COUNT(*), MIN(toMaximum), MAX([100%]) FROM tblRetirement", "5|200000|250000"}),
    [](const auto &info) { return std::string(info.param.name); });

// The rate tables as the calculation reads them, some fields by position: written out here rather
// than taken from the builder's own definition, so that a change there cannot pass unseen.
TEST_F(DeliveredDatabaseTest, RateTablesHoldTheFieldsTheCalculationReadsInOrder)
{
    // Two shapes shared by several taper tables: three of them use bands and four use years.
    const QStringList bands = {"dtLow", "dtHigh", "sngGainRelieved"};
    const QStringList years = {"intYears", "sngGainRelieved"};
    // tblTaxRates stands here without tarYearFrom, because that field is added by the upgrade at
    // start-up and a delivered file does not hold it.
    const std::vector<std::pair<QString, QStringList>> tables = {
        {"tblIndexation", {"Year", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
        {"tblAnnualExemption", {"Year", "Individual", "Trust"}},
        {"tblTaxRates", {"sngTaxRate", "Individual", "Default"}},
        {"tblRetirement", {"fromDate", "toDate", "100%", "toMaximum"}},
        {"tblClient", {"ID", "strClient", "strRef", "Individual", "Default"}},
        {"tblTaperNBacq170398", bands},
        {"tblTaperNBacq050498", bands},
        {"tblTaperBdisp05042002acq050498", bands},
        {"tblTaperBdisp05042000acq050498", {"AcquisitionLow", "AcquisitionHigh", "DisposalLow", "DisposalHigh", "sngGainRelieved"}},
        {"tblTaperNBacqLatest", years},
        {"tblTaperBdisp05042000acqLatest", years},
        {"tblTaperBdisp05042002acqLatest", years},
        {"tblTaperBdispLatestacqLatest", years},
    };
    for (const auto &[table, fields] : tables) {
        QStringList found;
        const db::FieldList stored = delivered.TableDefs(table).Fields();
        for (int i = 0; i < stored.Count(); ++i)
            found << stored[i].Name();
        // Whole lists are compared, so an extra, missing or moved field fails.
        EXPECT_EQ(found, fields) << table.toStdString();
    }
}

// Reads SQLite's own catalogue table, as the file is a SQLite database beneath the DAO-style
// interface. The idx prefix keeps out the indexes that SQLite creates by itself, whose names begin
// with sqlite_autoindex.
TEST_F(DeliveredDatabaseTest, HoldsTheIndexesByWhichAcquisitionsTheirRowsAndClientsAreFound)
{
    QStringList expected;
    // Has the form of a result row, name and table, so an index with the right name on the wrong
    // table fails too.
    for (const PelmarIndexes::IndexDef &index : PelmarIndexes::kIndexes)
        expected << QStringLiteral("%1|%2").arg(QLatin1String(index.name), QLatin1String(index.table));
    expected.sort();
    EXPECT_EQ(rows("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx%' ORDER BY name"),
              expected);
}

// These two clients have fixed IDs, so number and content are checked together; Individual is what
// tells the first from the trust.
TEST_F(DeliveredDatabaseTest, HoldsTheBuiltInClientsOneAndSeven)
{
    EXPECT_EQ(rows("SELECT ID, strClient, Individual, Default FROM tblClient WHERE ID = 1 OR ID = 7 ORDER BY ID"),
              QStringList({"1|Individual|True|True", "7|Trust|False|True"}));
    // Catches a client that is not built in and slipped into the delivered file, whatever its ID.
    EXPECT_TRUE(rows("SELECT * FROM tblClient WHERE Default = False").isEmpty());
}

// Compares the order in which the rows come back unsorted with their order by value. SQL does the
// sorting because the rows arrive here as text, and as text 10 would come before 3.
TEST_F(DeliveredDatabaseTest, YearsTablesAreStoredInAscendingYears)
{
    for (const QString &table : PelmarSchema::taperTables()) {
        // field() gives nullptr for the taper tables that are looked up by dates; they have no
        // years to put in order.
        if (!PelmarSchema::table(table).field("intYears"))
            continue;
        const QStringList stored = rows("SELECT intYears FROM " + table);
        QStringList sorted = rows("SELECT intYears FROM " + table + " ORDER BY intYears");
        EXPECT_EQ(stored, sorted) << table.toStdString();
    }
}

// A missing password and a wrong one must give the same error number. After that the file is read
// as raw bytes, without the database engine.
TEST(DeliveredDatabaseKeyTest, CannotBeReadWithoutItsPassword)
{
    EXPECT_EQ(openError(deliveredPath(), QString()), db::ErrNotValidPassword);
    EXPECT_EQ(openError(deliveredPath(), DeliveredDatabase::connectString("wrong")), db::ErrNotValidPassword);
    QFile raw(deliveredPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // An unencrypted SQLite file begins with this text and holds its table names in readable form,
    // so finding either would mean that the content is stored in the clear.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("tblIndexation"));
    EXPECT_FALSE(bytes.contains("BUILTIN-1"));
}

// Looks for the password by content and not by file name: a file found directly in the
// installation folder that contains it must deny group and others both reading and writing.
TEST(DeliveredDatabaseKeyTest, PasswordIsKeptReadableByItsOwnerOnly)
{
    const QString password = InstallationPassword::read(deliveredDir());
    // The minimum length matters for the search below as well, because an empty password would
    // count as contained in each file.
    EXPECT_GE(password.size(), 32);
    QDir dir(deliveredDir());
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (!f.readAll().contains(password.toUtf8()))
            continue;
        // Masks out the owner's bits; the four that remain must be clear.
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                        | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << info.filePath().toStdString();
    }
}

// Runs the real tool, so these tests see its arguments, exit code and output as a caller does. The
// installations lie under env.root() and leave the delivered one alone.
class BuildPelmarDatabaseTest : public pelmartest::PelmarTest {
protected:
    // Builds Pelmar.mdb from the rate data, or with "--verification" for `what` the verification database.
    QString run(const QString &installation, const QStringList &options = {},
                const QString &what = pelmartest::rateDataFolder())
    {
        QProcess tool;
        // BUILD_PELMAR_DATABASE is the tool's path, fixed when the tests are compiled. The source
        // comes first, then the installation folder, then the options.
        tool.start(QStringLiteral(BUILD_PELMAR_DATABASE), QStringList{what, installation} + options);
        // The exit code has a meaning only after the process has ended, hence the wait of up to
        // 60,000 ms, one minute.
        EXPECT_TRUE(tool.waitForFinished(60000));
        // GoogleTest evaluates the streamed message on failure only. On success the error output
        // is therefore still unread and goes into the string returned below.
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    }
};

// Builds one installation twice and another once. The rebuild must replace the database but keep
// the password, while the other folder must get a password of its own.
TEST_F(BuildPelmarDatabaseTest, KeepsTheInstallationPasswordWhenItRebuilds)
{
    const QString first = env.root() + "/first";
    const QString second = env.root() + "/second";
    const QString output = run(first);
    const QString password = InstallationPassword::read(first);
    ASSERT_FALSE(password.isEmpty());
    // run returns both output streams, so the password may appear in neither of them.
    EXPECT_FALSE(output.contains(password));

    db::Database mine = db::DBEngine::OpenDatabase(first + "/Database/Pelmar.mdb", false, false,
                                                   DeliveredDatabase::connectString(password));
    // A marker row: when it is gone after the next run, the file was really rebuilt and not just
    // left in place.
    mine.Execute("INSERT INTO tblClient (strClient, strRef, Individual) VALUES ('Mine', 'M1', True)");
    mine.Close();
    // Idle connections are closed as well, so that this process does not hold on to the file while
    // the tool builds it anew.
    db::DBEngine::CloseIdleConnections();

    run(first);
    EXPECT_EQ(InstallationPassword::read(first), password);
    db::Database rebuilt = db::DBEngine::OpenDatabase(first + "/Database/Pelmar.mdb", false, true,
                                                      DeliveredDatabase::connectString(password));
    EXPECT_TRUE(rowsAsText(rebuilt, "SELECT * FROM tblClient WHERE strRef = 'M1'").isEmpty());
    // The database file, too, must be unreadable for group and others.
    EXPECT_EQ(QFile::permissions(first + "/Database/Pelmar.mdb") & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    run(second);
    EXPECT_NE(InstallationPassword::read(second), password);
}

// The address goes in through the tool's option and is read back through InstallationSettings. The
// second run works on the same installation, so its empty value has to replace the address stored
// before.
TEST_F(BuildPelmarDatabaseTest, WritesTheMakersWebAddressWithTheInstallationsSettings)
{
    const QString installation = env.root() + "/inst";
    run(installation, {"--maker-web-address=www.example.org"});
    EXPECT_EQ(settings::InstallationSettings(installation).makerWebAddress(), "www.example.org");
    // Storing the address must not displace the password of the same installation.
    EXPECT_FALSE(InstallationPassword::read(installation).isEmpty());
    // An installation built without an address shows no link.
    run(installation, {"--maker-web-address="});
    EXPECT_EQ(settings::InstallationSettings(installation).makerWebAddress(), "");
}

// Builds a good installation first, then lets a second build fail on damaged data. The earlier
// database must still open with the installation's password and hold its rows.
TEST_F(BuildPelmarDatabaseTest, LeavesTheOldFileWhenADataFileIsBad)
{
    const QString installation = env.root() + "/inst";
    run(installation);
    const QString data = env.root() + "/data";
    QDir().mkpath(data);
    // Works on a copy of the rate data, because other tests read the source folder and one file is
    // about to be damaged.
    for (const auto &[name, table] : PelmarContents::dataFiles())
        QFile::copy(pelmartest::rateDataFolder() + '/' + name, data + '/' + name);
    QFile rpi(data + "/rpi.csv");
    ASSERT_TRUE(rpi.open(QIODevice::Append));
    rpi.write("2026,abc,,,,,,,,,,,\n");
    rpi.close();

    // Started directly, because run() expects exit code 0.
    QProcess tool;
    tool.start(QStringLiteral(BUILD_PELMAR_DATABASE), {data, installation});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains("rpi.csv line 46"));
    db::Database kept = db::DBEngine::OpenDatabase(installation + "/Database/Pelmar.mdb", false, true,
                                                   DeliveredDatabase::connectString(InstallationPassword::read(installation)));
    // 44 means that the old rows are complete; 45 would show that the bad row had come in, and 0
    // that the table had been emptied first.
    EXPECT_EQ(rowsAsText(kept, "SELECT COUNT(*) FROM tblIndexation"), QStringList({"44"}));
}

// Gives each child table three rows: one pointing to acquisition 5, which exists, one to 6, which
// does not, and one with Null. After the stored queries have run, the row with 5 alone may remain.
TEST_F(DeliveredDatabaseTest, StoredQueriesDeleteOnlyChildRowsWithoutAnAcquisition)
{
    // The fixture's connection is closed before the file is copied. The work then goes on in the
    // copy, which still opens with the delivered password.
    delivered.Close();
    QFile::copy(deliveredPath(), env.root() + "/copy.mdb");
    db::Database copy = db::DBEngine::OpenDatabase(env.root() + "/copy.mdb", false, false,
                                                   DeliveredDatabase::connectString(InstallationPassword::read(deliveredDir())));
    copy.Execute("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID) VALUES (5, 'Kept', 1)");
    for (const char *table : {"tblAssetStatus", "tblEnhancement"}) {
        copy.Execute(QStringLiteral("INSERT INTO %1 (AcqID) VALUES (5)").arg(table));
        copy.Execute(QStringLiteral("INSERT INTO %1 (AcqID) VALUES (6)").arg(table));
        copy.Execute(QStringLiteral("INSERT INTO %1 (AcqID) VALUES (Null)").arg(table));
    }
    // tblClaims is filled apart from the other two because its field is spelled acqID.
    for (const char *id : {"5", "6", "Null"})
        copy.Execute(QStringLiteral("INSERT INTO tblClaims (acqID) VALUES (%1)").arg(id));

    // Runs the queries by name as they are stored in the file, so a query that was saved with the
    // wrong SQL fails here even if PelmarSchema is right.
    for (const PelmarSchema::StoredQuery &q : PelmarSchema::storedQueries())
        copy.QueryDefs(q.name).Execute();

    EXPECT_EQ(rowsAsText(copy, "SELECT AcqID FROM tblAssetStatus"), QStringList({"5"}));
    EXPECT_EQ(rowsAsText(copy, "SELECT AcqID FROM tblEnhancement"), QStringList({"5"}));
    EXPECT_EQ(rowsAsText(copy, "SELECT acqID FROM tblClaims"), QStringList({"5"}));
}

// ---- The verification database delivered beside it ----

QString deliveredVerificationPath() { return deliveredDir() + QStringLiteral("/Database/Verification.mdb"); }

// An ASSERT in here leaves this function only, and the calling test goes on after the failure. It
// also requires the function to return void.
void expectEmptyVerificationTable(db::Database &store)
{
    // Exactly one table: those of the main database must not turn up in this file.
    ASSERT_EQ(store.TableDefs().Count(), 1);
    const PelmarSchema::TableDef &want = PelmarSchema::verificationTable();
    const db::FieldList fields = store.TableDefs(want.name).Fields();
    ASSERT_EQ(fields.Count(), want.fields.size());
    for (int i = 0; i < want.fields.size(); ++i) {
        EXPECT_EQ(fields[i].Name(), want.fields[i].name);
        EXPECT_EQ(fields[i].Type(), want.fields[i].type) << want.fields[i].name.toStdString();
    }
    EXPECT_EQ(rowsAsText(store, "SELECT COUNT(*) FROM tblVerification"), QStringList({"0"}));
}

// Tries the file without a password first, then with the one that also opens the main database,
// since one password serves both files of an installation.
TEST(VerificationDatabaseTest, IsDeliveredEmptyAndKeyedWithTheInstallationPassword)
{
    EXPECT_EQ(openError(deliveredVerificationPath(), QString()), db::ErrNotValidPassword);
    const QString password = InstallationPassword::read(deliveredDir());
    db::Database store =
        db::DBEngine::OpenDatabase(deliveredVerificationPath(), false, true, DeliveredDatabase::connectString(password));
    expectEmptyVerificationTable(store);
    // Written out by hand, because the helper compares the file with PelmarSchema and would follow
    // a change made there. Four identifying fields and eighteen results make 22.
    EXPECT_EQ(PelmarSchema::verificationTable().fields.first().name, QStringLiteral("appmajor"));
    EXPECT_EQ(PelmarSchema::verificationTable().fields.last().name, QStringLiteral("DueDate"));
    EXPECT_EQ(PelmarSchema::verificationTable().fields.size(), 22);
}

// Opens for writing, unlike openDelivered, because the test below records a row.
db::Database openVerification(const QString &installation)
{
    return db::DBEngine::OpenDatabase(installation + "/Database/Verification.mdb", false, false,
                                      DeliveredDatabase::connectString(InstallationPassword::read(installation)));
}

// The reverse of the main database, whose rows are replaced: a second run over the same
// installation must leave recorded results in place.
TEST_F(BuildPelmarDatabaseTest, KeepsTheVerificationResultsAlreadyRecorded)
{
    const QString installation = env.root() + "/inst";
    // The first argument is otherwise the rate data folder; with --verification in its place the
    // tool builds the verification database.
    run(installation, {}, QStringLiteral("--verification"));
    {
        db::Database store = openVerification(installation);
        expectEmptyVerificationTable(store);
        // The result fields not named here stay unset. The pound sign also checks that text beyond
        // ASCII comes back unchanged.
        store.Execute("INSERT INTO tblVerification (appmajor, appminor, apprevision, Acquisition, Proceeds) "
                      "VALUES (1, 2, 3, 'Kept', '£1')");
        store.Close();
    }
    db::DBEngine::CloseIdleConnections();
    run(installation, {}, QStringLiteral("--verification"));
    db::Database store = openVerification(installation);
    EXPECT_EQ(rowsAsText(store, "SELECT Acquisition, Proceeds FROM tblVerification"), QStringList({"Kept|£1"}));
    EXPECT_EQ(QFile::permissions(installation + "/Database/Verification.mdb")
                  & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

} // namespace
