/*
 * Runs a table of SQL statements, one test per statement, against a fresh upgraded copy of the
 * delivered database, and checks that each runs without a runtime error and that each SELECT
 * returns the expected number of rows. SetUp copies and opens the file, runs the upgrade chain and
 * adds a small set of linked rows; the test body then runs a single statement. The expected counts
 * depend on both the delivered data and those added rows, so a change to either can change them.
 */
#include "delivery/DeliveredDatabase.h"
#include "delivery/InstallationPassword.h"
#include "delivery/tests/FixtureDatabase.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "startup/modSetupGlobal.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Statement {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits or underscores. SetUp compares it too, to recognise UpdateSettingsInsert.
    const char *name;
    const char *sql;
    // A query for MAX without grouping returns one row even when nothing matches, so
    // RateYearLatest and LargestID expect 1 whatever the data.
    int rows; // rows a SELECT returns; -1 for an action statement
};

// GoogleTest finds this overload through the argument's type and prints the name in its messages,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const Statement &c, std::ostream *os) { *os << c.name; }

/**
 * Every statement the program runs on Pelmar.mdb, as the program builds it, with IDs and day
 * numbers filled in. The file is the delivered one after the upgrade chain, with the update
 * checker's table and one saved acquisition (ID 1, client 8) with a claim, a period and an item.
 * Day numbers: 01/01/1998 35796, 06/04/1999 36256, 01/07/2003 37803, 01/05/1999 36281.
 */
const Statement kStatements[] = {
    // The acquisition window's defaults
    {"ExemptionOfYear", "SELECT Individual FROM tblAnnualExemption WHERE Year = 2005", 1},
    {"ExemptionLatest", "SELECT Trust FROM tblAnnualExemption ORDER BY Year", 34},
    {"RateYearLatest", "SELECT MAX(tarYearFrom) FROM tblTaxRates WHERE Individual = True AND tarYearFrom <= 2007", 1},
    {"RateYearLatestAny", "SELECT MAX(tarYearFrom) FROM tblTaxRates WHERE Individual = False", 1},
    {"RatesOfYear", "SELECT sngTaxRate, Default FROM tblTaxRates WHERE Individual = True AND tarYearFrom = 1 ORDER BY sngTaxRate", 3},
    {"EnhancementBefore", "SELECT * FROM tblEnhancement WHERE AcqID = 1 AND Date < 36281 ORDER BY Date", 0},
    {"EnhancementAfter", "SELECT * FROM tblEnhancement WHERE AcqID = 1 AND Date > 35796 ORDER BY Date", 1},
    {"EnhancementList", "SELECT Date, Value FROM tblEnhancement WHERE AcqID = 1 ORDER BY Date", 1},
    {"AcquisitionExists", "SELECT ID FROM tblAcquisition WHERE ID = 1", 1},
    {"AcquisitionRow", "SELECT * FROM tblAcquisition WHERE ID = 1", 1},
    {"SaveTitle", "SELECT strSaveTitle FROM tblAcquisition WHERE ID = 1", 1},
    {"LargestID", "SELECT MAX(ID) FROM tblAcquisition", 1},
    {"LoadJoin",
     "SELECT dtDate, sngCost, sngIncidentalCosts, dtDisposal, sngDisposalValue, sngLoses, sngIncidentalDisposalCosts, "
     "sngTaxRate, strDescription, sngAnnualExemption,  strRef, strClient, Individual, dbl1982Value, blnRebase, dblRelief  "
     "FROM tblAcquisition, tblClient WHERE tblacquisition.ID = 1 AND tblClient.ID = lngClientID", 1},
    {"BusinessQual", "SELECT dtBusinessQual FROM tblAcquisition WHERE ID = 1", 1},
    // The calculation's rate lookups
    {"Indexation", "SELECT * FROM tblIndexation WHERE Year = 1998", 1},
    {"RetirementEnd", "SELECT MAX(toDate) FROM tblRetirement", 1},
    {"TaperRanges",
     "SELECT sngGainRelieved FROM tblTaperBdisp05042000acq050498 WHERE 35796 >= AcquisitionLow AND 35796 <= "
     "AcquisitionHigh AND 36256 >= DisposalLow AND 36256 <= DisposalHigh ", 1},
    {"TaperBand", "SELECT sngGainRelieved FROM tblTaperNBacq170398 WHERE dtLow <= 37803 AND dtHigh >=37803", 1},
    {"TaperYears", "SELECT * FROM tblTaperBdispLatestacqLatest", 3},
    // The open dialog, the main window and the clients dialog
    {"OpenList",
     "SELECT DISTINCT tblAcquisition.ID AS IDmain,  tblAcquisition.strSaveTitle AS File,  tblclient.strRef AS "
     "ClientRef, tblclient.strClient AS Client, tblAcquisition.dtCreated AS Created, tblAcquisition.dtModified AS "
     "Modified  FROM tblClient, tblAcquisition WHERE tblAcquisition.lngClientID = tblClient.ID", 1},
    {"PickerAscending", "SELECT * FROM tblAcquisition, tblClient WHERE lngClientID = tblClient.id ORDER BY strSaveTitle ASC;", 1},
    {"PickerDescending", "SELECT * FROM tblAcquisition, tblClient WHERE lngClientID = tblClient.id ORDER BY dtModified DESC;", 1},
    {"Clients", "SELECT * FROM tblClient WHERE Default = False", 1},
    // The rate-table viewers
    {"ViewIndexation", "SELECT * FROM tblIndexation ORDER BY Year DESC", 44},
    {"ViewNB050498", "SELECT dtLow AS [From], dtHigh as [To], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacq050498", 12},
    {"ViewNB170398", "SELECT dtLow AS [From], dtHigh as [To], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacq170398", 12},
    {"ViewNBLatest", "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperNBacqLatest", 9},
    {"ViewBRanges",
     "SELECT AcquisitionLow AS [Acquisition From], AcquisitionHigh AS [Acquisition To], DisposalLow AS [Disposal From], "
     "DisposalHigh AS [Disposal To],  sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042000acq050498", 4},
    {"ViewB2000Latest", "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042000acqLatest", 11},
    {"ViewB2002Bands", "SELECT dtLow AS [Disposal From], dtHigh as [Disposal To], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042002acq050498", 2},
    {"ViewB2002Latest", "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdisp05042002acqLatest", 4},
    {"ViewBLatest", "SELECT intYears AS [Disposal Date], sngGainRelieved as [Gain Relieved (%)] FROM tblTaperBdispLatestacqLatest", 3},
    // The update checker
    {"UpdateSettingsInsert",
     "INSERT INTO tblUpdateSettings(UPSExeName, UPSUpdatePath, UPSScriptName, UPSAdvUpdate) "
     "VALUES('Pelmar', '/opt/Pelmar/Database/Updates Folder/', 'UpdateScript.xml', 'UpdateDLLChecker.exe')", -1},
    {"UpdateSettings", "SELECT * FROM tblUpdateSettings ", 1},
    {"UpdateSettingsTwoBlanks", "SELECT * FROM  tblUpdateSettings ", 1},
    // The upgrade chain
    {"ChainFeb1985", "SELECT Feb FROM tblIndexation WHERE Year = 1985", 1},
    {"ChainNBOpenRow", "SELECT intYears FROM tblTaperNBacqLatest WHERE intYears >= 1000", 1},
    {"ChainB2000OpenRow", "SELECT intYears FROM tblTaperBdisp05042000acqLatest WHERE intYears >= 1000", 1},
    {"ChainDeleteOpenRows", "DELETE * FROM tblTaperBdisp05042002acqLatest WHERE intYears >= 1000", -1},
    {"ChainDeleteBands", "DELETE * FROM tblTaperBdisp05042002acq050498 WHERE dtLow = 37352", -1},
    {"ChainExemption", "SELECT * FROM tblAnnualExemption WHERE Year = 2002", 1},
    {"ChainRateYears", "SELECT tarYearFrom FROM tblTaxRates", 10},
    {"ChainRates", "SELECT * FROM tblTaxRates", 10},
    {"ChainRatesByYear", "SELECT * FROM tblTaxRates ORDER BY tarYearFrom", 10},
    {"ChainRates2005", "SELECT * FROM tblTaxRates WHERE tarYearFrom = 2005", 2},
    {"ChainQualMissing", "SELECT * FROM tblAcquisition WHERE dtBusinessQual IS Null", 0},
    {"ChainQualRows", "SELECT ID, dtBusinessQual FROM tblAcquisition", 1},
    {"ChainPeriods", "SELECT AcqID, Business, dtMin FROM tblAssetStatus WHERE AcqID = 1 ORDER BY lngChngNo", 1},
    // Saves and deletes
    {"ClaimsColumn", "ALTER TABLE TBLCLAIMS ADD COLUMN SelOverrideGain Bit", -1},
    {"SavePeriods", "DELETE from tblAssetStatus where AcqID = 1", -1},
    {"DeleteEnhancements", "DELETE * FROM tblEnhancement WHERE AcqID = 1", -1},
    {"DeleteClaims", "DELETE * FROM tblClaims WHERE AcqID = 1", -1},
    {"DeletePeriods", "DELETE * FROM tblAssetStatus WHERE AcqID = 1", -1},
    {"DeleteChildrenOfNegativeID", "DELETE * FROM tblClaims WHERE AcqID = -3", -1},
    {"DeleteAcquisition", "DELETE * FROM tblAcquisition WHERE ID = 1", -1},
};

// GoogleTest builds a new fixture object and calls SetUp for each statement, so DeleteAcquisition
// can remove the saved row without affecting AcquisitionRow, and the order of the table doesn't
// matter.
class SqlStatementsTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<Statement> {
protected:
    void SetUp() override
    {
        const QString path = env.root() + QStringLiteral("/Pelmar.mdb");
        // Working on a copy leaves the delivered file as it was for the next statement. A failed
        // copy ends SetUp at once, and GoogleTest then skips the test body.
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PELMAR_DELIVERED_DIR") + QStringLiteral("/Database/Pelmar.mdb"), path));
        const QString password = InstallationPassword::read(qEnvironmentVariable("PELMAR_DELIVERED_DIR"));
        dbMain = db::DBEngine::OpenDatabase(path, false, false, DeliveredDatabase::connectString(password));
        // The chain runs before any rows are added, so the rows below go into the upgraded tables
        // and keep exactly the values given here.
        modSetupGlobal::UpdateDatabase(dbMain);

        // The definition exists only in memory until it is appended to TableDefs, so its fields
        // are added first and the INSERT has to come after the append.
        db::TableDef settings = dbMain.CreateTableDef(QStringLiteral("tblUpdateSettings"));
        for (const char *name : {"UPSExeName", "UPSUpdatePath", "UPSScriptName", "UPSAdvUpdate"})
            settings.Fields().Append(settings.CreateField(QString::fromLatin1(name), db::dbText));
        dbMain.TableDefs().Append(settings);
        // UpdateSettingsInsert starts from an empty table and adds its own row. The other
        // statements find one row already there, which is what UpdateSettings and
        // UpdateSettingsTwoBlanks count.
        if (QString::fromLatin1(GetParam().name) != QLatin1String("UpdateSettingsInsert"))
            dbMain.Execute(QStringLiteral("INSERT INTO tblUpdateSettings(UPSExeName) VALUES('Pelmar')"));

        // Default is False because Clients selects on it and expects this one row. The ID 8 is
        // what the acquisition below refers to; without this client LoadJoin, OpenList and both
        // Picker joins would return nothing.
        dbMain.Execute(QStringLiteral("INSERT INTO tblClient (ID, strClient, strRef, Individual, Default) "
                                      "VALUES (8, 'A Client', 'R8', True, False)"));
        // The acquisition runs from 35796 to 37803, the span used in the taper lookups. Its
        // dtBusinessQual is filled in, so ChainQualMissing, which looks for Null, expects 0 rows
        // while ChainQualRows expects 1. The created and modified values carry a time of day as a
        // fraction: 39000.5 is noon.
        dbMain.Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle, lngClientID, dtCreated, dtModified, "
                                      "dtDate, dtDisposal, sngTaxRate, dtBusinessQual) "
                                      "VALUES (1, 'Shop', 8, 39000.5, 39001.25, 35796, 37803, 40, 36281)"));
        dbMain.Execute(QStringLiteral("INSERT INTO tblClaims (acqID, selS165) VALUES (1, False)"));
        // The single period starts on the qualifying day 36281 and ends on the disposal day 37803.
        // ChainPeriods reads it back by AcqID and expects 1 row.
        dbMain.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) "
                                      "VALUES (1, 1, 36281, 37803, True)"));
        // Day 36300 is chosen to fall on one side of each bound: it is after 35796, so
        // EnhancementAfter finds 1 row, and not before 36281, so EnhancementBefore finds 0. The
        // brackets mark Date and Value as field names, since both are also words of the SQL
        // dialect.
        dbMain.Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, 36300, 1500)"));
    }

    // Opened in SetUp and used by the test body, so a statement sees the added rows through the
    // same connection that wrote them.
    db::Database dbMain;
};

TEST_P(SqlStatementsTest, RunsOnTheDeliveredDatabase)
{
    const Statement &s = GetParam();
    const QString sql = QString::fromLatin1(s.sql);
    try {
        // A negative count sends the statement to Execute, where success means that no error was
        // raised; the number of rows affected is not compared. DeleteChildrenOfNegativeID
        // therefore passes with nothing to delete.
        if (s.rows < 0) {
            dbMain.Execute(sql);
        } else {
            // Reading goes through every field of every row, so a value that cannot be fetched
            // fails the test too, although only the number of rows is compared. For Indexation one
            // row for 1998 gives a list of size 1.
            EXPECT_EQ(pelmartest::rowsAsText(dbMain, sql).size(), s.rows);
        }
    } catch (const vb::RuntimeError &e) {
        // Adds the SQL text to the failure, because the error's own message need not say which
        // statement raised it.
        FAIL() << e.what() << "\n  in " << s.sql;
    }
}

// The generator replaces GoogleTest's numeric suffixes with the statement names, giving for
// example Program/SqlStatementsTest.RunsOnTheDeliveredDatabase/Indexation, so one statement can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Program, SqlStatementsTest, ::testing::ValuesIn(kStatements),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
