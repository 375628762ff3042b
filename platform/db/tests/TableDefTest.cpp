/*
 * Checks the calls that inspect and change a database's structure: tables, fields and stored
 * queries. New tables and fields are first built as loose objects with CreateTableDef and
 * CreateField and become part of the database when appended. The tests then look at the result
 * through the collections and through SQL, to see that rows, names and numbering survive the
 * change. One test closes and reopens the file to prove that a named query is kept in it.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/basic/Conversions.h"

#include "DbTestFolder.h"

using namespace dbtest;

namespace {

class TableDefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first table has no Counter and so no key, the second has one; the tests below use
        // the difference.
        d = folder.create("Pelmar.mdb", {"CREATE TABLE tblTaperBdispLatestacqLatest (intYears Short, sngGainRelieved Single)",
                                         "INSERT INTO tblTaperBdispLatestacqLatest VALUES (1, 50)",
                                         "CREATE TABLE tblAcquisition (ID Counter, strSaveTitle Text(50))",
                                         "INSERT INTO tblAcquisition (strSaveTitle) VALUES ('Old row')"});
    }

    DbTestFolder folder;
    db::Database d;
};

} // namespace

TEST_F(TableDefTest, TablesByNameAndFieldsByPosition)
{
    EXPECT_EQ(errorOf([&] { d.TableDefs("tblTaperBdisp05042002acqLatest"); }), db::ErrItemNotFound);
    // Found in any letter case, but Name returns the spelling used when the table was created.
    const db::TableDef td = d.TableDefs("TBLTAPERBDISPLATESTACQLATEST");
    EXPECT_EQ(td.Name(), QStringLiteral("tblTaperBdispLatestacqLatest"));
    ASSERT_EQ(td.Fields().Count(), 2);
    EXPECT_EQ(td.Fields(0).Name(), QStringLiteral("intYears"));
    EXPECT_EQ(td.Fields(0).Type(), db::dbInteger);
    EXPECT_EQ(td.Fields(1).Type(), db::dbSingle);
    EXPECT_EQ(d.TableDefs().Count(), 2);   // the layer's own tables are not listed
    // Tables are listed in the order created, so position 1 is the second table.
    EXPECT_EQ(d.TableDefs(1).Name(), QStringLiteral("tblAcquisition"));
}

TEST_F(TableDefTest, AppendedFieldStandsLastAndIsEmptyInOldRows)
{
    db::TableDef td = d.TableDefs("tblAcquisition");
    // CreateField builds a loose field; Append is what adds the column to the existing table.
    td.Fields().Append(td.CreateField("dbl1982Value", db::dbDate));
    td.Fields().Append(td.CreateField("blnRebase", db::dbBoolean));
    ASSERT_EQ(td.Fields().Count(), 4);
    EXPECT_EQ(td.Fields(2).Name(), QStringLiteral("dbl1982Value"));
    EXPECT_EQ(td.Fields(2).Type(), db::dbDate);
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblAcquisition");
    // The row 'Old row' was stored before the column existed and reads Null in it.
    EXPECT_TRUE(rs["dbl1982Value"].Value().isNull());
    // A name that exists in another letter case cannot be added again.
    EXPECT_EQ(errorOf([&] { td.Fields().Append(td.CreateField("BLNREBASE", db::dbBoolean)); }), db::ErrDuplicateField);
}

TEST_F(TableDefTest, ARetypedFieldKeepsItsValuesAndItsPlace)
{
    // 16777216 is 2 to the power 24, the point after which a Single can no longer hold each whole
    // number. The later value 16777217.01 would lose its last digits in a Single, so it comes back
    // whole only if the stored column really became Currency.
    d.Execute("INSERT INTO tblTaperBdispLatestacqLatest VALUES (2, 16777216)");
    db::TableDef td = d.TableDefs("tblTaperBdispLatestacqLatest");
    // The name is matched in any letter case, and the field keeps its original spelling and
    // position.
    td.ChangeFieldType("SNGGAINRELIEVED", db::dbCurrency);
    ASSERT_EQ(td.Fields().Count(), 2);
    EXPECT_EQ(td.Fields(1).Name(), QStringLiteral("sngGainRelieved"));
    EXPECT_EQ(td.Fields(1).Type(), db::dbCurrency);
    d.Execute("INSERT INTO tblTaperBdispLatestacqLatest VALUES (3, 16777217.01)");
    db::Recordset rs = d.OpenRecordset("SELECT sngGainRelieved FROM tblTaperBdispLatestacqLatest ORDER BY intYears");
    QStringList values;
    // CStr gives the text of the Currency value, so the decimals are compared exactly.
    for (; !rs.EOF_(); rs.MoveNext())
        values << vb::CStr(rs.Fields(0).Value());
    rs.Close();
    EXPECT_EQ(values, QStringList({"50", "16777216", "16777217.01"}));

    // The key of a retyped table goes on numbering after its last row.
    db::TableDef acquisitions = d.TableDefs("tblAcquisition");
    acquisitions.ChangeFieldType("strSaveTitle", db::dbMemo);
    d.Execute("INSERT INTO tblAcquisition (strSaveTitle) VALUES ('New row')");
    db::Recordset ids = d.OpenRecordset("SELECT ID FROM tblAcquisition WHERE strSaveTitle = 'New row'");
    // 'Old row' has ID 1, so 2 shows that the change of type did not restart the numbering.
    EXPECT_EQ(ids.Fields(0).Value().get<qint32>(), 2);
    ids.Close();
    EXPECT_EQ(errorOf([&] { td.ChangeFieldType("sngMissing", db::dbCurrency); }), db::ErrItemNotFound);
}

TEST_F(TableDefTest, RenameAndCreateATable)
{
    d.TableDefs("tblTaperBdispLatestacqLatest").SetName("tblTaperBdisp05042002acqLatest");
    // The row is still there under the new name.
    EXPECT_EQ(d.TableDefs("tblTaperBdisp05042002acqLatest").RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { d.TableDefs("tblAcquisition").SetName("tblTaperBdisp05042002acqLatest"); }),
              db::ErrTableExists);

    // The old name is free again after the rename, so a new table can take it.
    db::TableDef td = d.CreateTableDef("tblTaperBdispLatestacqLatest");
    // A table without fields cannot be appended; td stays usable and gets its fields next.
    EXPECT_EQ(errorOf([&] { d.TableDefs().Append(td); }), db::ErrNoFieldDefined);
    td.Fields().Append(td.CreateField("intYears", db::dbInteger));
    td.Fields().Append(td.CreateField("sngGainRelieved", db::dbSingle));
    // Duplicate names are caught on the loose definition already, in any letter case.
    EXPECT_EQ(errorOf([&] { td.Fields().Append(td.CreateField("intyears", db::dbLong)); }), db::ErrDuplicateField);
    d.TableDefs().Append(td);
    // The first Append created the table, so the same definition is now a name clash.
    EXPECT_EQ(errorOf([&] { d.TableDefs().Append(td); }), db::ErrTableExists);

    // Rows stay in the order added: the table has no key.
    db::Recordset rs = d.OpenRecordset("SELECT * FROM tblTaperBdispLatestacqLatest");
    // Chosen so that insertion order differs from sorted order: sorting by value would give 1, 2,
    // 5000.
    for (int years : {1, 5000, 2}) {
        rs.AddNew();
        rs["intYears"].SetValue(std::int16_t(years));
        rs["sngGainRelieved"].SetValue(50.0f);
        rs.Update();
    }
    // Opened again so that the order comes from the stored table and not from the recordset that
    // added the rows.
    rs = d.OpenRecordset("SELECT * FROM tblTaperBdispLatestacqLatest");
    QList<int> order;
    for (; !rs.EOF_(); rs.MoveNext())
        order << rs.Fields(0).Value().get<std::int16_t>();
    EXPECT_EQ(order, QList<int>({1, 5000, 2}));
}

TEST_F(TableDefTest, AutoNumberFieldOfANewTable)
{
    db::TableDef td = d.CreateTableDef("tblUpdateSettings");
    db::Field id = td.CreateField("ID", db::dbLong);
    // Set while the field is still loose, so that the table is created with a numbering column.
    id.SetAttributes(db::dbAutoIncrField);
    td.Fields().Append(id);
    td.Fields().Append(td.CreateField("UPSExeName", db::dbText));
    d.TableDefs().Append(td);
    // A text field created without a size gets 255 characters.
    EXPECT_EQ(d.TableDefs("tblUpdateSettings").Fields("UPSExeName").Size(), 255);
    d.Execute("INSERT INTO tblUpdateSettings(UPSExeName) VALUES(?)", {vb::Variant("Pelmar")});
    EXPECT_EQ(d.OpenRecordset("SELECT * FROM  tblUpdateSettings ")["ID"].Value(), vb::Variant(std::int32_t(1)));
}

TEST_F(TableDefTest, TemporaryAndStoredQueries)
{
    d.Execute("CREATE TABLE tblClaims (ID Counter, acqID Long)");
    d.Execute("INSERT INTO tblClaims (acqID) VALUES (1)");
    d.Execute("INSERT INTO tblClaims (acqID) VALUES (7)");

    // A query with an empty name is temporary: it can run, but it is not entered in QueryDefs.
    db::QueryDef temp = d.CreateQueryDef("", "DELETE * FROM tblClaims WHERE acqID = 7");
    temp.Execute();
    EXPECT_EQ(temp.RecordsAffected(), 1);
    temp.Close();
    EXPECT_FALSE(d.QueryDefs().Contains(""));

    d.CreateQueryDef("DeleteLooseClaims",
                     "DELETE * FROM tblClaims WHERE acqID NOT IN (SELECT ID FROM tblAcquisition)");
    // Names clash in any letter case. The refused SQL must not replace the stored one, or the runs
    // below would delete the claim of acquisition 1 as well.
    EXPECT_EQ(errorOf([&] { d.CreateQueryDef("deleteLooseClaims", "DELETE * FROM tblClaims"); }), db::ErrObjectExists);
    // Closing and reopening means the query can be found below only if it was saved in the file.
    d.Close();

    db::Database again = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    EXPECT_EQ(errorOf([&] { again.QueryDefs("DeleteLooseAssetStatus"); }), db::ErrItemNotFound);
    again.Execute("INSERT INTO tblClaims (acqID) VALUES (5)");
    // The claims are now for acquisitions 1 and 5, and 1 is the single acquisition stored, so the
    // claim for 5 is deleted.
    again.QueryDefs("DeleteLooseClaims").Execute();   // the claim of acquisition 1 stays
    EXPECT_EQ(again.TableDefs("tblClaims").RecordCount(), 1);
    again.Execute("INSERT INTO tblClaims (acqID) VALUES (6)");
    // Execute also accepts the name of a stored query in place of SQL, and RecordsAffected then
    // counts the rows that query changed.
    again.Execute("DeleteLooseClaims");
    EXPECT_EQ(again.RecordsAffected(), 1);
    EXPECT_EQ(again.TableDefs("tblClaims").RecordCount(), 1);
    // Neither the temporary query nor the refused duplicate left an entry.
    EXPECT_EQ(again.QueryDefs().Count(), 1);
}
