/*
 * Runs Jet SQL text against a small encrypted database and checks the rows, error numbers and
 * column types that result. SetUp fills the tables anew for each test, so a test may delete or
 * alter them freely. Queries that return rows go through column, which turns one field of the
 * result into strings by way of number, so that expected values can be written as plain text
 * whatever the field type.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

// Jet SQL as the system writes it, run against a small file of clients, acquisitions, periods
// and a table with names that are keywords elsewhere.
class JetSqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests rely on the numbers the Counter columns hand out here: clients and
        // acquisitions get IDs 1 to 3 in the order inserted. 'Orphan' points to client 99, which
        // does not exist, so that joins have a row to drop. The dates are given both as serials
        // and as a # literal, and 37352 is the same day as #4/6/2002#.
        d = folder.create("Pelmar.mdb", {
            "CREATE TABLE tblClient (ID Counter, strClient Text(50), strRef Text(20), Individual Bit, [Default] Bit)",
            "CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(100), lngClientID Long, dtDate DateTime, sngCost Single)",
            "CREATE TABLE tblAssetStatus (ID Counter, AcqID Long, lngChngNo Long, dtMin DateTime, Business YesNo)",
            "CREATE TABLE tblRetirement (fromDate DateTime, toDate DateTime, [100%] Double, toMaximum Double)",
            "CREATE TABLE tblEnhancement (ID Counter, AcqID Long, [Date] DateTime, [Value] Double)",
            "CREATE TABLE tblIndexation ([Year] Integer, Jan Double, Feb Double)",
            "INSERT INTO tblClient (strClient, strRef, Individual, [Default]) VALUES ('Built in', 'B1', True, True)",
            "INSERT INTO tblClient (strClient, strRef, Individual, [Default]) VALUES (\"O'Brien\", \"OB1\", True, False)",
            "INSERT INTO tblClient (strClient, strRef, Individual, [Default]) VALUES ('Trust Ltd', 'T1', False, False)",
            "INSERT INTO tblAcquisition (strSaveTitle, lngClientID, dtDate, sngCost) VALUES ('First', 2, 37352, 1000)",
            "INSERT INTO tblAcquisition (strSaveTitle, lngClientID, dtDate, sngCost) VALUES ('Second', 3, #4/6/2002#, 2000)",
            "INSERT INTO tblAcquisition (strSaveTitle, lngClientID, dtDate, sngCost) VALUES ('Orphan', 99, 36000, 10)",
            "INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, Business) VALUES (1, 1, 36000, True)",
            "INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, Business) VALUES (1, 2, 37000, False)",
            "INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin) VALUES (2, 1, Null)",
            "INSERT INTO tblRetirement (fromDate, toDate, [100%], toMaximum) VALUES (36000, 37000, 250000, 1000000)",
            "INSERT INTO tblEnhancement (AcqID, [Date], [Value]) VALUES (1, 37000, 150.5)",
            "INSERT INTO tblIndexation ([Year], Jan, Feb) VALUES (1985, 91.2, 91.9)",
        });
    }

    // Returns the named field of each row in the order the query delivers them, so the comparison
    // in a test checks row order as well as content.
    QStringList column(const QString &sql, const QString &field)
    {
        QStringList values;
        for (db::Recordset rs = d.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
            const vb::Variant v = rs[field].Value();
            // Null has to be tested first, since it has no value to fetch. Numbers are printed
            // with QString::number's default of six significant digits: 250000 stays "250000", but
            // 1000000 would come out as "1e+06", so expected values must be short enough.
            values << (v.isNull() ? QStringLiteral("Null") : v.isString() ? v.get<QString>() : QString::number(number(v)));
        }
        return values;
    }

    // Widens a numeric variant to double by its stored type. True becomes -1, as in Basic, which
    // is why Yes/No columns are expected as "-1" and "0". Types without a case of their own are
    // read as double.
    static double number(const vb::Variant &v)
    {
        switch (v.type()) {
        case vb::VarType::Boolean: return v.get<bool>() ? -1 : 0;
        case vb::VarType::Integer: return v.get<std::int16_t>();
        case vb::VarType::Long: return v.get<std::int32_t>();
        case vb::VarType::Single: return v.get<float>();
        case vb::VarType::Date: return v.get<vb::Date>().serial;
        default: return v.get<double>();
        }
    }

    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(JetSqlTest, SelectsAsTheSystemWritesThem)
{
    // Keywords such as Default, Date, Value and Year must work as column names even without
    // brackets, and names match in any letter case. An unnamed expression in the first column is
    // called Expr1000. Date literals put the month first: #4/6/2002# is 6 April 2002, serial
    // 37352, so it finds both 'First' and 'Second'. Double quotes enclose text just as single
    // quotes do, and text compares without regard to case, so "t1" finds T1. The joins leave out
    // 'Orphan', whose client is missing.
    struct Case {
        const char *sql;
        const char *field;
        QStringList expected;
    } cases[] = {
        {"SELECT * FROM tblClient WHERE Default = False", "strRef", {"OB1", "T1"}},
        {"SELECT strClient, Default FROM tblClient WHERE Individual = True", "Default", {"-1", "0"}},
        {"SELECT DISTINCT lngClientID FROM tblAcquisition ORDER BY lngClientID DESC", "lngClientID", {"99", "3", "2"}},
        {"SELECT MAX(ID) FROM tblAcquisition", "Expr1000", {"3"}},
        {"Select strSaveTitle from tblAcquisition order by strSaveTitle ASC;", "strSaveTitle", {"First", "Orphan", "Second"}},
        {"SELECT * FROM tblAssetStatus WHERE dtMin IS Null", "AcqID", {"2"}},
        {"SELECT * FROM tblAcquisition, tblClient WHERE lngClientID = tblClient.id ORDER BY strSaveTitle DESC;",
         "strClient", {"Trust Ltd", "O'Brien"}},
        {"SELECT DISTINCT tblAcquisition.ID AS IDmain,  tblAcquisition.strSaveTitle AS File,  tblclient.strRef AS ClientRef "
         "FROM tblClient, tblAcquisition WHERE tblAcquisition.lngClientID = tblClient.ID",
         "File", {"First", "Second"}},
        {"Select * from tblRetirement where fromDate <= 36500 and toDate >= 36500", "100%", {"250000"}},
        {"SELECT Date, Value FROM tblEnhancement WHERE AcqID = 1 ORDER BY Date", "Value", {"150.5"}},
        {"SELECT * FROM tblIndexation WHERE Year = 1985", "Feb", {"91.9"}},
        {"SELECT * FROM tblAcquisition WHERE dtDate = #4/6/2002#", "strSaveTitle", {"First", "Second"}},
        {"SELECT strClient & ' (' & strRef & ')' AS Label FROM tblClient WHERE ID = 2", "Label", {"O'Brien (OB1)"}},
        {"SELECT * FROM tblClient WHERE strRef = \"t1\"", "strClient", {"Trust Ltd"}},
        {"SELECT dtDate AS [Disposal Date], sngCost as [Gain Relieved (%)] FROM tblAcquisition WHERE 1 <> 2 AND ID = 1",
         "Gain Relieved (%)", {"1000"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(c.sql, c.field), c.expected) << c.sql;
}

TEST_F(JetSqlTest, UnknownNamesAndTablesFailAsJetDid)
{
    // Jet took an unknown name for a parameter that was not given.
    EXPECT_EQ(errorOf([&] { d.OpenRecordset("SELECT sngTaxRate FROM tblClient"); }), db::ErrTooFewParameters);
    // A missing table has its own error, unlike the missing column above, which is reported as a
    // parameter without a value.
    EXPECT_EQ(errorOf([&] { d.OpenRecordset("SELECT * FROM tblMissing"); }), db::ErrTableNotFound);
    EXPECT_EQ(errorOf([&] { d.OpenRecordset("SELECT FROM WHERE"); }), db::ErrSyntax);
    EXPECT_EQ(errorOf([&] { d.OpenRecordset("SELECT 'open string FROM tblClient"); }), db::ErrSyntax);
    // Execute takes action statements; a SELECT has to go through OpenRecordset.
    EXPECT_EQ(errorOf([&] { d.Execute("SELECT * FROM tblClient"); }), db::ErrCannotExecuteSelect);
    // One call runs one statement. A closing semicolon is accepted, as the selects above show, but
    // text after it is refused.
    EXPECT_EQ(errorOf([&] { d.Execute("DELETE * FROM tblClient; DELETE * FROM tblAcquisition"); }),
              db::ErrTextAfterStatement);
}

TEST_F(JetSqlTest, ActionStatementsAsTheSystemWritesThem)
{
    // Both Jet forms, with and without the star, must delete. AcqID 1 has two status rows and
    // AcqID 2 has one, so the table is empty after the second statement.
    d.Execute("DELETE * FROM tblAssetStatus WHERE AcqID = 1");
    EXPECT_EQ(d.RecordsAffected(), 2);
    d.Execute("DELETE from tblAssetStatus where AcqID = 2");
    EXPECT_EQ(d.TableDefs("tblAssetStatus").RecordCount(), 0);
    // Client 2 joins client 3, which was False from the start, so two references are expected in
    // stored order.
    d.Execute("UPDATE tblClient SET Individual = False WHERE strRef = 'OB1'");
    EXPECT_EQ(column("SELECT * FROM tblClient WHERE Individual = False", "strRef"), QStringList({"OB1", "T1"}));
    d.Execute("INSERT INTO tblClient(strClient, strRef) VALUES('New', 'N1')");
    // A Yes/No column left out of the INSERT reads as False, not as Null; column would give "Null"
    // otherwise.
    EXPECT_EQ(column("SELECT * FROM tblClient WHERE strRef = 'N1'", "Individual"), QStringList({"0"}));
}

TEST_F(JetSqlTest, AlterTableAddsAYesNoColumn)
{
    // The table is not part of SetUp, so this first attempt must fail; the same statement succeeds
    // once the table exists.
    EXPECT_EQ(errorOf([&] { d.Execute("ALTER TABLE TBLCLAIMS ADD COLUMN SelOverrideGain Bit"); }), db::ErrTableNotFound);
    d.Execute("CREATE TABLE tblClaims (ID Counter, acqID Long, s165 Long)");
    // Inserted before the column is added, so that the check further down covers a row older than
    // the column.
    d.Execute("INSERT INTO tblClaims (acqID, s165) VALUES (1, 0)");
    d.Execute("ALTER TABLE TBLCLAIMS ADD COLUMN SelOverrideGain Bit");
    // Positions count from 0, so 3 is the place after the three declared columns: a new column
    // goes last.
    const db::Field f = d.TableDefs("tblClaims").Fields(3);
    EXPECT_EQ(f.Name(), QStringLiteral("SelOverrideGain"));
    EXPECT_EQ(f.Type(), db::dbBoolean);
    db::Recordset rs = d.OpenRecordset("Select * from tblClaims where acqID = 1");
    // The older row reads False in the new Yes/No column, and the field is found in a different
    // letter case.
    EXPECT_EQ(rs["selOverrideGain"].Value(), vb::Variant(false));
    // Column names that differ in letter case alone count as duplicates.
    EXPECT_EQ(errorOf([&] { d.Execute("ALTER TABLE tblClaims ADD COLUMN selovERRIDEgain Bit"); }), db::ErrDuplicateField);
}

TEST_F(JetSqlTest, CreateTableDeclaresJetTypes)
{
    d.Execute("CREATE TABLE tblTypes (ID Counter, b Byte, i Short, l Long, c Currency, s Single, f Double, "
              "dt DateTime, t Text(20), m Memo, y YesNo)");
    // Listed in the order of the columns above, since the loop compares by position. Counter
    // reports dbLong, the same as Long, and is told apart by its attribute.
    const int expected[] = {db::dbLong, db::dbByte, db::dbInteger, db::dbLong, db::dbCurrency, db::dbSingle,
                            db::dbDouble, db::dbDate, db::dbText, db::dbMemo, db::dbBoolean};
    const db::TableDef td = d.TableDefs("tblTypes");
    // ASSERT stops the test here on a wrong count, before the loop asks for positions that may not
    // exist.
    ASSERT_EQ(td.Fields().Count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(td.Fields(i).Type(), expected[i]) << td.Fields(i).Name().toStdString();
    // Attributes is a set of bits, so the flag is masked out instead of comparing the whole value.
    EXPECT_EQ(td.Fields("ID").Attributes() & db::dbAutoIncrField, db::dbAutoIncrField);
    EXPECT_EQ(td.Fields("t").Size(), 20);
}
