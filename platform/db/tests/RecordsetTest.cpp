/*
 * Checks how a recordset moves, counts, finds its fields and writes back to its table. SetUp
 * stores three clients, A, B and C, with IDs 1 to 3, and most tests open a recordset on them and
 * follow its current row step by step. Writing follows a fixed order: AddNew or Edit, then
 * SetValue, then Update. Where stored data matters, the tests open another recordset to look at
 * the table itself.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = folder.create("Pelmar.mdb", {"CREATE TABLE tblClient (ID Counter, strClient Text(50), Individual YesNo)",
                                         "CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(50), lngClientID Long)"});
        for (const char *name : {"A", "B", "C"})
            d.Execute("INSERT INTO tblClient (strClient, Individual) VALUES (?, True)", {vb::Variant(name)});
    }

    // Takes the recordset by reference, so it reads the current row and leaves the position alone.
    QString client(db::Recordset &rs) { return rs["strClient"].Value().get<QString>(); }

    DbTestFolder folder;
    db::Database d;
};

std::int32_t idOf(const vb::Variant &v)
{
    return v.get<std::int32_t>();
}

} // namespace

TEST_F(RecordsetTest, RecordCountIsTheRowsVisitedSoFar)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient");
    // Opening already stands on the first row, which counts as visited; the full count is known
    // after MoveLast.
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MovePrevious();
    // Going back does not lower the count: it records the furthest row reached.
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(client(rs), QStringLiteral("C"));

    db::Recordset none = d.OpenRecordset("SELECT * FROM tblClient WHERE ID = 99");
    EXPECT_EQ(none.RecordCount(), 0);
    // An empty result is at both ends at once, which is how a caller can tell it from a position
    // before or after existing rows.
    EXPECT_TRUE(none.EOF_());
    EXPECT_TRUE(none.BOF());
}

TEST_F(RecordsetTest, RowsOfOneTableComeInStoredOrderWhateverIndexCoversThem)
{
    // Makes stored order differ from name order. An index on strClient would deliver B, C, Zed,
    // while the rows are stored as Zed, B, C, so a query answered from the index alone would show
    // up here.
    d.Execute("UPDATE tblClient SET strClient = 'Zed' WHERE strClient = 'A'");
    d.Execute("CREATE INDEX idxName ON tblClient (strClient)");
    for (const char *sql : {"SELECT strClient FROM tblClient", "SELECT ID, strClient FROM tblClient;",
                            "SELECT strClient FROM tblClient WHERE Individual = True"}) {
        db::Recordset rs = d.OpenRecordset(sql);
        QStringList names;
        for (; !rs.EOF_(); rs.MoveNext())
            names << client(rs);
        EXPECT_EQ(names, (QStringList{"Zed", "B", "C"})) << sql;
    }
    // With ORDER BY the sorted order applies, and B comes before Zed.
    db::Recordset ordered = d.OpenRecordset("SELECT strClient FROM tblClient ORDER BY strClient");
    EXPECT_EQ(client(ordered), QStringLiteral("B"));
}

TEST_F(RecordsetTest, MovesStopAtBothEnds)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient ORDER BY strClient");
    EXPECT_FALSE(rs.BOF());
    // One step before the first row is allowed and sets BOF; the next step fails. The other end
    // behaves the same with MoveNext and EOF_.
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs["strClient"].Value(); }), db::ErrNoCurrentRecord);
    // A failed move does not spoil the recordset: MoveFirst brings it back to a row.
    rs.MoveFirst();
    EXPECT_EQ(client(rs), QStringLiteral("A"));
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), db::ErrNoCurrentRecord);
    db::Recordset none = d.OpenRecordset("SELECT * FROM tblClient WHERE ID = 99");
    // On an empty result even MoveFirst and MoveLast fail, so callers have to test EOF_ first.
    EXPECT_EQ(errorOf([&] { none.MoveFirst(); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { none.MoveLast(); }), db::ErrNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsByNameIgnoringCaseOrByPosition)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient");
    EXPECT_EQ(rs["STRCLIENT"].Value(), rs.Fields(1).Value());
    EXPECT_EQ(rs.Fields("strclient").Name(), QStringLiteral("strClient"));
    EXPECT_EQ(rs.Fields().Count(), 3);
    // The lookup itself fails, before any value is read.
    EXPECT_EQ(errorOf([&] { rs["strRef"]; }), db::ErrItemNotFound);
    // Three fields have positions 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(errorOf([&] { rs.Fields(3); }), db::ErrItemNotFound);
}

TEST_F(RecordsetTest, JoinedAndExpressionColumnsAreNamedAsJetNamedThem)
{
    d.Execute("INSERT INTO tblAcquisition (strSaveTitle, lngClientID) VALUES ('Save', 2)");
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblAcquisition, tblClient WHERE lngClientID = tblClient.ID");
    // Both tables have an ID, so the two columns carry their table's name. Acquisition 1 belongs
    // to client 2, which gives two different values and shows that the columns are not mixed up.
    EXPECT_EQ(rs["tblAcquisition.ID"].Value(), vb::Variant(std::int32_t(1)));
    EXPECT_EQ(rs["tblClient.ID"].Value(), vb::Variant(std::int32_t(2)));
    // The bare name fits two columns and is refused, not resolved to one of them.
    EXPECT_EQ(errorOf([&] { rs["ID"]; }), db::ErrItemNotFound);
    EXPECT_FALSE(rs.Updatable());
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), db::ErrReadOnly);
    // Unnamed expressions are numbered by column from Expr1000, so Expr1001 is MIN(ID), which is
    // 1.
    EXPECT_EQ(d.OpenRecordset("SELECT MAX(ID), MIN(ID) FROM tblClient")["Expr1001"].Value(), vb::Variant(std::int32_t(1)));
    EXPECT_FALSE(d.OpenRecordset("SELECT DISTINCT strClient FROM tblClient").Updatable());
}

TEST_F(RecordsetTest, AddNewEditAndDeleteWriteThroughToTheTable)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient WHERE Individual = True");
    rs.AddNew();
    // The new row starts with False in a Yes/No field. It keeps that value, so it does not meet
    // the recordset's own WHERE.
    EXPECT_EQ(rs["Individual"].Value(), vb::Variant(false));
    rs["strClient"].SetValue("D");
    rs.Update();
    EXPECT_EQ(client(rs), QStringLiteral("A"));  // the current row stays
    // Row A was visited and the added row counts too, which makes 2.
    EXPECT_EQ(rs.RecordCount(), 2);

    rs.MoveNext();
    rs.Edit();
    rs["strClient"].SetValue("B2");
    // During an edit the field returns the value just set, before Update stores it.
    EXPECT_EQ(client(rs), QStringLiteral("B2"));
    rs.Update();
    rs.MoveNext();
    rs.Delete();
    // The deleted row C stays current but can no longer be read; a move is needed to leave it.
    EXPECT_EQ(errorOf([&] { rs["strClient"].Value(); }), db::ErrRecordDeleted);
    rs.MoveNext();
    // D stands after the original rows although it does not match the filter, since the recordset
    // took it in at Update.
    EXPECT_EQ(client(rs), QStringLiteral("D"));

    QStringList stored;
    // A bare table name opens the whole table, which shows what was stored.
    for (db::Recordset all = d.OpenRecordset("tblClient"); !all.EOF_(); all.MoveNext())
        stored << client(all);
    EXPECT_EQ(stored, QStringList({"A", "B2", "D"}));
}

TEST_F(RecordsetTest, ADeleteAndMoveLoopEmptiesTheTableAndEndsAtEof)
{
    int deleted = 0;
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient");
    while (!rs.EOF_()) {
        rs.Delete();
        EXPECT_FALSE(rs.EOF_()) << "the deleted row stays current until the next move";
        // Delete does not advance, so without this move the loop would try to delete the same row
        // again.
        rs.MoveNext();
        ++deleted;
    }
    EXPECT_EQ(deleted, 3);
    // With no row left, the recordset counts as empty and BOF is set along with EOF_.
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(d.OpenRecordset("SELECT * FROM tblClient").EOF_());
}

TEST_F(RecordsetTest, WritesNeedAddNewOrEdit)
{
    db::Recordset rs = d.OpenRecordset("SELECT ID, strClient, 1 + 1 AS Two FROM tblClient");
    EXPECT_EQ(errorOf([&] { rs["strClient"].SetValue("X"); }), db::ErrUpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), db::ErrUpdateWithoutEdit);
    rs.Edit();
    // Two is computed and has no column behind it, so it stays read-only even during an edit.
    EXPECT_EQ(errorOf([&] { rs["Two"].SetValue(3); }), db::ErrFieldNotUpdatable);
    rs["strClient"].SetValue("X");
    rs.MoveNext();   // leaving the row drops the edit
    EXPECT_EQ(d.OpenRecordset("SELECT * FROM tblClient WHERE strClient = 'X'").RecordCount(), 0);
}

TEST_F(RecordsetTest, AutoNumberIsGivenAtAddNewAndNeverUsedAgain)
{
    // The numbers run 1 stored, 2 dropped, 10 written by hand and deleted, then 11 and 12. Taking
    // the highest stored ID plus one would give 2 after the deletion, so the table has to remember
    // the highest number used.
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblAcquisition");
    rs.AddNew();
    const std::int32_t first = idOf(rs["ID"].Value());
    EXPECT_EQ(first, 1);
    rs["strSaveTitle"].SetValue("Save As");
    rs.Update();

    rs.AddNew();   // dropped: its number is gone all the same
    EXPECT_EQ(idOf(rs["ID"].Value()), 2);
    rs.CancelUpdate();

    rs.AddNew();   // the program may write the number itself
    rs["ID"].SetValue(std::int32_t(10));
    rs.Update();
    d.Execute("DELETE * FROM tblAcquisition WHERE ID = 10");

    // A second recordset shows that the numbering belongs to the table and not to the recordset
    // that used 10.
    db::Recordset again = d.OpenRecordset("SELECT * FROM tblAcquisition");
    again.AddNew();
    EXPECT_EQ(idOf(again["ID"].Value()), 11);
    again.Update();
    // SQL draws from the same sequence as AddNew.
    d.Execute("INSERT INTO tblAcquisition (strSaveTitle) VALUES ('By SQL')");
    EXPECT_EQ(idOf(d.OpenRecordset("SELECT MAX(ID) FROM tblAcquisition")[0].Value()), 12);
}

TEST_F(RecordsetTest, DuplicateKeyFailsWithJetError)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient");
    rs.AddNew();
    // ID 1 belongs to client A. Setting it is accepted; the clash is found when Update writes the
    // row.
    rs["ID"].SetValue(std::int32_t(1));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), db::ErrDuplicate);
}

TEST_F(RecordsetTest, ClosedRecordsetRaises)
{
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblClient");
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(errorOf([&] { rs.EOF_(); }), db::ErrObjectClosed);
    // A default-constructed Recordset behaves like a closed one.
    EXPECT_EQ(errorOf([&] { db::Recordset().MoveNext(); }), db::ErrObjectClosed);
}
