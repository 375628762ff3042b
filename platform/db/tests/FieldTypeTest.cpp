/*
 * Checks how values are converted and range-checked on their way into a database field, and how a
 * field describes itself. SetUp builds a table with one row; roundTrip edits that row through a
 * recordset and reads it back through a second one, while other tests store by SQL on the same
 * connection. Both routes are tested because an overflow is reported with a different error number
 * on each.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

// One row of every DAO type, written through a recordset as the system writes its rows.
class FieldTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = folder.create("Pelmar.mdb", {"CREATE TABLE t (ID Counter, b Byte, i Short, l Long, c Currency, s Single, "
                                         "f Double, dt DateTime, txt Text(5), m Memo, y YesNo)",
                                         "INSERT INTO t (b) VALUES (1)"});
    }

    // Writes value to field and returns what a fresh read of the stored row gives.
    vb::Variant roundTrip(const QString &field, const vb::Variant &value)
    {
        db::Recordset rs = d.OpenRecordset("SELECT * FROM t");
        // SetValue and Update are refused outside an edit, so these three calls must keep this
        // order.
        rs.Edit();
        rs[field].SetValue(value);
        rs.Update();
        // A new recordset shows what was stored, not what rs may still hold from the edit.
        return d.OpenRecordset("SELECT * FROM t")[field].Value();
    }

    // Declared before d, so that d is destroyed first and the folder is removed after it.
    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(FieldTypeTest, ValuesKeepTheirDaoMeaning)
{
    // The cases overwrite the same row in turn. Halves round to the even neighbour: 2.5 gives 2,
    // and the text "3.5" gives 4. Currency keeps four decimals as a scaled integer, so 1.23456
    // becomes 12345.6 and is stored as 12346. The serials 2958465 and -657434 are the last and
    // first dates accepted, and a default-constructed Variant is stored as Null.
    struct Case {
        const char *field;
        vb::Variant written;
        vb::Variant read;
    } cases[] = {
        {"b", vb::Variant(255.0), vb::Variant(std::uint8_t(255))},
        {"i", vb::Variant(2.5), vb::Variant(std::int16_t(2))},      // half to even
        {"i", vb::Variant(-32768.0), vb::Variant(std::int16_t(-32768))},
        {"l", vb::Variant("3.5"), vb::Variant(std::int32_t(4))},
        {"c", vb::Variant(1.23456), vb::Variant(vb::Currency::fromScaled(12346))},
        {"s", vb::Variant(0.1), vb::Variant(0.1f)},                 // single precision kept
        {"f", vb::Variant(0.1), vb::Variant(0.1)},
        {"dt", vb::Variant(2958465.0), vb::Variant(vb::Date(2958465))},
        {"dt", vb::Variant(-657434.0), vb::Variant(vb::Date(-657434))},
        {"dt", vb::Variant(1.0e6f), vb::Variant(vb::Date(1.0e6))},  // an amount kept as a date
        {"txt", vb::Variant("abcde"), vb::Variant("abcde")},
        {"m", vb::Variant(QString(1000, QLatin1Char('x'))), vb::Variant(QString(1000, QLatin1Char('x')))},
        {"y", vb::Variant(true), vb::Variant(true)},
        {"y", vb::Variant(std::int16_t(-1)), vb::Variant(true)},
        {"y", vb::Variant(std::int16_t(0)), vb::Variant(false)},
        {"l", vb::Variant::null(), vb::Variant::null()},
        {"txt", vb::Variant(), vb::Variant::null()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundTrip(c.field, c.written), c.read) << c.field;
}

TEST_F(FieldTypeTest, ValuesOutsideTheFieldFail)
{
    // Most of these lie one step past a limit: 256 for a Byte, 32768 for a Short, six characters
    // for Text(5). A date out of range counts as a failed conversion, not as an overflow.
    struct Case {
        const char *field;
        vb::Variant written;
        int error;
    } cases[] = {
        {"b", vb::Variant(256.0), vb::ErrOverflow},
        {"b", vb::Variant(-1.0), vb::ErrOverflow},
        {"i", vb::Variant(32768.0), vb::ErrOverflow},
        {"l", vb::Variant(2147483648.0), vb::ErrOverflow},
        {"s", vb::Variant(1e39), vb::ErrOverflow},
        {"c", vb::Variant(1e16), vb::ErrOverflow},
        {"dt", vb::Variant(2958466.0), db::ErrConversion},
        {"dt", vb::Variant(-657435.0), db::ErrConversion},
        {"l", vb::Variant("abc"), db::ErrConversion},
        {"txt", vb::Variant("abcdef"), db::ErrFieldTooSmall},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { roundTrip(c.field, c.written); }), c.error) << c.field;
    // Still the 1 from SetUp: the refused writes of 256 and -1 left the row as it was.
    EXPECT_EQ(d.OpenRecordset("SELECT * FROM t")["b"].Value(), vb::Variant(std::uint8_t(1)));
}

TEST_F(FieldTypeTest, StatementsCannotStoreWhatTheFieldCannotHold)
{
    // SQL raises ErrNumericOverflow where the recordset route raises vb::ErrOverflow; dates and
    // text give the same errors on both.
    EXPECT_EQ(errorOf([&] { d.Execute("UPDATE t SET b = 300"); }), db::ErrNumericOverflow);
    EXPECT_EQ(errorOf([&] { d.Execute("UPDATE t SET i = -40000"); }), db::ErrNumericOverflow);
    EXPECT_EQ(errorOf([&] { d.Execute("UPDATE t SET dt = 2958466"); }), db::ErrConversion);
    EXPECT_EQ(errorOf([&] { d.Execute("UPDATE t SET txt = 'too long'"); }), db::ErrFieldTooSmall);
    d.Execute("UPDATE t SET y = True, s = 0.5");
    // True compares equal to -1, so the filter finds the updated row.
    EXPECT_EQ(d.OpenRecordset("SELECT y FROM t WHERE y = -1").RecordCount(), 1);
}

TEST_F(FieldTypeTest, FieldsReportTypeAndSize)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM t");
    struct Case {
        const char *field;
        int type, size;
    } cases[] = {{"ID", db::dbLong, 4}, {"b", db::dbByte, 1}, {"i", db::dbInteger, 2}, {"c", db::dbCurrency, 8},
                 {"s", db::dbSingle, 4}, {"dt", db::dbDate, 8}, {"txt", db::dbText, 5}, {"y", db::dbBoolean, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(rs[c.field].Type(), c.type) << c.field;
        EXPECT_EQ(rs[c.field].Size(), c.size) << c.field;
    }
    // The aggregate keeps the type of its column, so a date does not come back as a plain number.
    EXPECT_EQ(d.OpenRecordset("SELECT MAX(dt) FROM t")[0].Type(), db::dbDate);
}
