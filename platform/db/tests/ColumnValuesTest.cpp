/*
 * Holds ReadColumns to the behaviour of a recordset: the same statement must give equal values,
 * row by row and column by column. SetUp builds two small tables before each test, and
 * expectSameAsRecordset runs a statement both ways and compares the results. The other tests check
 * that the values outlive the database and that bad positions and action statements raise.
 */
#include "platform/basic/DateFunctions.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

// Rows of every DAO type, with Nulls and texts that are not ASCII, and a second table to join.
class ColumnValuesTest : public ::testing::Test {
protected:
    // The first row of t holds limits: the highest Byte and Long and the lowest Integer. The other
    // two rows leave most columns unset. The third has k = 3, which has no partner in table k, so
    // the join below gives two rows.
    void SetUp() override
    {
        d = folder.create("Pelmar.mdb",
                          {"CREATE TABLE t (ID Counter, b Byte, i Short, l Long, c Currency, s Single, f Double, "
                           "dt DateTime, txt Text(20), m Memo, y YesNo, k Long)",
                           "CREATE TABLE k (ID Long, strName Text(20))", "INSERT INTO k (ID, strName) VALUES (1, 'Ann')",
                           "INSERT INTO k (ID, strName) VALUES (2, 'Bob')",
                           "INSERT INTO t (b, i, l, c, s, f, dt, txt, m, y, k) VALUES "
                           "(255, -32768, 2147483647, 1.2346, 0.1, 0.1, #03/05/2011#, 'Café £5', '', True, 1)",
                           "INSERT INTO t (b, k) VALUES (0, 2)", "INSERT INTO t (txt, y, k) VALUES ('zz', False, 3)"});
    }

    // Every value of the statement as ReadColumns gives it and as a recordset's fields give it.
    void expectSameAsRecordset(const QString &sql, const db::Parameters &params = {})
    {
        const db::ColumnValues values = d.ReadColumns(sql, params);
        db::Recordset rs = d.OpenRecordset(sql, params);
        int row = 0;
        for (; !rs.EOF_(); rs.MoveNext(), ++row) {
            // Stops the helper before Value is asked for a row that ReadColumns did not return.
            ASSERT_LT(row, values.RowCount()) << qPrintable(sql);
            ASSERT_EQ(values.ColumnCount(), rs.Fields().Count()) << qPrintable(sql);
            for (int c = 0; c < values.ColumnCount(); ++c)
                EXPECT_EQ(values.Value(row, c), rs.Fields(c).Value()) << qPrintable(sql) << " row " << row << " column " << c;
        }
        // Catches surplus rows in values, which the loop, driven by the recordset, would not
        // notice.
        EXPECT_EQ(values.RowCount(), row) << qPrintable(sql);
    }

    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(ColumnValuesTest, EveryValueReadsAsTheRecordsetReadsIt)
{
    // The fourth statement has computed columns with no field behind them, among them 3000000000,
    // which is past the Long range. The last matches no row, so both sides must be empty.
    const QString statements[] = {
        "SELECT * FROM t",
        "SELECT * FROM t ORDER BY txt DESC",
        "SELECT txt, strName, dt FROM t, k WHERE t.k = k.ID ORDER BY strName",
        "SELECT l + 1, txt & 'x', 3000000000, 2.5, Null, MAX(dt) FROM t",
        "SELECT * FROM t WHERE ID = 99",
    };
    for (const QString &sql : statements)
        expectSameAsRecordset(sql);
    // The quote in the first value must remain data. It equals no txt in the table, so the row
    // with k = 2 is the one that matches, and its txt is Null.
    expectSameAsRecordset("SELECT txt FROM t WHERE txt = ? OR k = ?", {vb::Variant("x' OR 1=1 --"), vb::Variant(2)});
}

TEST_F(ColumnValuesTest, ValuesAreHeldAfterTheDatabaseCloses)
{
    const db::ColumnValues values = d.ReadColumns("SELECT txt, dt FROM t ORDER BY ID");
    // Closed before the first value is looked at, so the values cannot depend on an open
    // statement.
    d.Close();
    ASSERT_EQ(values.RowCount(), 3);
    EXPECT_EQ(values.Value(0, 0), vb::Variant(QStringLiteral("Café £5")));
    EXPECT_EQ(values.Value(0, 1), vb::Variant(vb::DateSerial(2011, 3, 5)));
    // The second row was inserted without txt, so it must read as Null and not as an empty string.
    EXPECT_TRUE(values.Value(1, 0).isNull());
    EXPECT_EQ(values.Value(2, 0), vb::Variant("zz"));
}

TEST_F(ColumnValuesTest, AValueOutsideTheRowsOrColumnsOrAnActionStatementRaises)
{
    const db::ColumnValues values = d.ReadColumns("SELECT txt FROM t");
    // Three rows are numbered 0 to 2, so 3 is the first position past the end; the single column
    // makes 1 the first bad column.
    EXPECT_EQ(errorOf([&] { values.Value(3, 0); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { values.Value(-1, 0); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { values.Value(0, 1); }), db::ErrItemNotFound);
    // Compares the two errors with each other instead of naming a number, so both ways of reading
    // must refuse alike. The count below shows that the refusal came before any row was deleted.
    EXPECT_EQ(errorOf([&] { d.ReadColumns("DELETE * FROM t"); }), errorOf([&] { d.OpenRecordset("DELETE * FROM t"); }));
    EXPECT_EQ(d.OpenRecordset("SELECT COUNT(*) FROM t")[0].Value(), vb::Variant(3)) << "nothing was deleted";
}
