/*
 * Checks that WriteFaults sees each write of one transaction and that failing any of them undoes
 * the whole unit. Both tests run writeThree() while a WriteFaults::Scope is alive, then compare
 * the row count of the table that SetUp() made. The same three writes must therefore count as
 * three and leave either three rows or none.
 */
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteFaults.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

class WriteFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { d = folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"}); }
    long rows() { return d.TableDefs("t").RecordCount(); }
    // Three writes in one unit: two statements and a recordset update.
    void writeThree()
    {
        db::Transaction unit(d, QStringLiteral("Three"));
        d.Execute("INSERT INTO t (a) VALUES (1)");
        d.Execute("INSERT INTO t (a) VALUES (2)");
        db::Recordset rs = d.OpenRecordset("SELECT * FROM t");
        rs.AddNew();
        rs.Fields("a").SetValue(3);
        rs.Update();
        rs.Close();
        unit.Commit();
    }
    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(WriteFaultsTest, CountsOnlyStatementsThatChangeTheFile)
{
    db::WriteFaults::Scope count(db::WriteFaults::CountOnly());
    writeThree();
    EXPECT_EQ(db::WriteFaults::Seen(), 3);
    EXPECT_EQ(rows(), 3);
}

TEST_F(WriteFaultsTest, TheChosenWriteFailsAndItsUnitLeavesNothing)
{
    // Each n aims at another write: 1 and 2 are the INSERT statements, 3 is the recordset update.
    for (int n = 1; n <= 3; ++n) {
        {
            db::WriteFaults::Scope fault(db::WriteFaults::FailAt(n));
            EXPECT_EQ(errorOf([&] { writeThree(); }), db::ErrEngine) << n;
        }
        EXPECT_EQ(rows(), 0) << n;
    }
    // Gone with its scope.
    writeThree();
    EXPECT_EQ(rows(), 3);
}
