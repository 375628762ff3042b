/*
 * Checks that values passed for ? placeholders reach the database as data, and that transactions
 * store their work as a whole or not at all. The parameter tests share one table and look up rows
 * through countOf, which itself passes the title as a parameter. The transaction tests build their
 * own database and judge the outcome by the number of rows left in the table.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

class ParametersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = folder.create("Pelmar.mdb", {"CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(50))"});
    }

    // RecordCount covers just the rows visited so far, so the recordset is moved to its end before
    // counting. The EOF_ test comes first because MoveLast raises an error on an empty result.
    long countOf(const QString &title)
    {
        db::Recordset rs = d.OpenRecordset("SELECT * FROM tblAcquisition WHERE strSaveTitle = ?", {title});
        if (!rs.EOF_())
            rs.MoveLast();
        return rs.RecordCount();
    }

    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(ParametersTest, TypedTextTravelsAsAValue)
{
    // Holds both kinds of quote, a semicolon, a comment mark and a question mark, each of which
    // would change the statement if the text were pasted into it. The question mark must not count
    // as a second placeholder.
    const QString typed = QStringLiteral("Smith's \"house\"; DROP TABLE tblAcquisition --?");
    d.Execute("INSERT INTO tblAcquisition (strSaveTitle) VALUES (?)", {typed});
    EXPECT_EQ(countOf(typed), 1);
    EXPECT_EQ(countOf("smith's \"HOUSE\"; drop table tblacquisition --?"), 1);  // letter case ignored, as Jet did
    EXPECT_TRUE(d.TableDefs().Contains("tblAcquisition"));

    db::QueryDef qd = d.CreateQueryDef("", "UPDATE tblAcquisition SET strSaveTitle = ? WHERE strSaveTitle = ?");
    ASSERT_EQ(qd.ParameterCount(), 2);
    // Positions start at 0 and follow the placeholders from left to right: 0 is the new title, 1
    // the title searched for.
    qd.SetParameter(0, "O'Neil");
    qd.SetParameter(1, typed);
    qd.Execute();
    EXPECT_EQ(countOf("O'Neil"), 1);
}

TEST_F(ParametersTest, MissingValuesFail)
{
    // Too few values and too many are different errors: here two placeholders get one value, below
    // a statement without placeholders gets one.
    EXPECT_EQ(errorOf([&] { d.OpenRecordset("SELECT * FROM tblAcquisition WHERE strSaveTitle = ? OR ID = ?", {"x"}); }),
              db::ErrTooFewParameters);
    EXPECT_EQ(errorOf([&] { d.Execute("DELETE * FROM tblAcquisition", {"x"}); }), db::ErrInvalidArgument);
}

TEST(TransactionTest, CommitStoresAndAnUnfinishedUnitLeavesNothing)
{
    DbTestFolder folder;
    db::Database d = folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"});
    {
        db::Transaction unit(d, "Save");
        d.Execute("INSERT INTO t (a) VALUES (1)");
        unit.Commit();
    }
    {
        // Goes out of scope without Commit, so the row with 2 is undone.
        db::Transaction unit(d, "Save");
        d.Execute("INSERT INTO t (a) VALUES (2)");
    }
    try {
        db::Transaction unit(d, "Save");
        db::Recordset rs = d.OpenRecordset("SELECT * FROM t");
        rs.AddNew();
        rs["a"].SetValue(3);
        rs.Update();
        // Too large for a Long, whose limit is 2147483647. The exception skips Commit and destroys
        // the unit, which also undoes the row just written through the recordset.
        d.Execute("INSERT INTO t (a) VALUES (3000000000)");
        unit.Commit();
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), db::ErrNumericOverflow);
    }
    // One row is left, from the first unit. Had the last INSERT not failed, its unit would have
    // committed and this count would be wrong.
    EXPECT_EQ(d.TableDefs("t").RecordCount(), 1);
}

TEST(TransactionTest, NestedUnitsJoinTheOuterOne)
{
    DbTestFolder folder;
    db::Database d = folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"});
    db::Database copy = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    {
        db::Transaction outer(d, "SaveAcquisition");
        {
            db::Transaction inner(copy, "SaveClaims");   // a second connection to the file joins too
            copy.Execute("INSERT INTO t (a) VALUES (1)");
            inner.Commit();
        }
        // The row is visible through d before the outer commit, since both connections work in the
        // same transaction.
        EXPECT_EQ(d.TableDefs("t").RecordCount(), 1);
        outer.Commit();
    }
    EXPECT_EQ(d.TableDefs("t").RecordCount(), 1);
    {
        db::Transaction outer(d, "SaveAcquisition");
        d.Execute("INSERT INTO t (a) VALUES (2)");
        { db::Transaction inner(d, "SaveClaims"); }   // failed: not committed
        // An inner unit left uncommitted ends the whole transaction, so the outer Commit has
        // nothing to commit and the row with 2 is lost.
        EXPECT_EQ(errorOf([&] { outer.Commit(); }), db::ErrNotInTransaction);
    }
    EXPECT_EQ(d.TableDefs("t").RecordCount(), 1);
}
