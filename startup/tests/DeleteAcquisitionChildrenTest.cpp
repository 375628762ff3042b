/*
 * Tests the deletion of an acquisition's child rows on a small database made for each test, with
 * just the three child tables. Rows of several acquisitions stand side by side, so a deletion that
 * reaches too far shows in the counts. The last test fixes what remains after a failure part of
 * the way through.
 */
#include "startup/modSetupGlobal.h"

#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DeleteAcquisitionChildrenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = db::DBEngine::CreateDatabase(dir.path() + QStringLiteral("/Pelmar.mdb"), QStringLiteral(";pwd=pw"));
        d.Execute("CREATE TABLE tblEnhancement (ID Counter, AcqID Long, [Date] DateTime, [Value] Double)");
        d.Execute("CREATE TABLE tblClaims (ID Counter, acqID Long, s165 Long)");
        d.Execute("CREATE TABLE tblAssetStatus (ID Counter, AcqID Long, lngChngNo Long)");
        // Three acquisitions with one row in each of three tables make nine rows. The negative id
        // checks that a minus sign survives in the statement.
        for (int id : {12, 13, -2}) {
            d.Execute(QStringLiteral("INSERT INTO tblEnhancement (AcqID, [Value]) VALUES (%1, 10)").arg(id));
            d.Execute(QStringLiteral("INSERT INTO tblClaims (acqID, s165) VALUES (%1, 0)").arg(id));
            d.Execute(QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo) VALUES (%1, 1)").arg(id));
        }
    }

    long rows(const char *table) { return d.TableDefs(QString::fromLatin1(table)).RecordCount(); }

    QTemporaryDir dir;
    db::Database d;
};

} // namespace

TEST_F(DeleteAcquisitionChildrenTest, DeletesTheChildRowsOfOneAcquisition)
{
    modSetupGlobal::DeleteAcquisitionChildren(d, 12);
    EXPECT_EQ(rows("tblEnhancement"), 2);
    EXPECT_EQ(rows("tblClaims"), 2);
    EXPECT_EQ(rows("tblAssetStatus"), 2);
    EXPECT_EQ(d.OpenRecordset("SELECT * FROM tblClaims WHERE acqID = 12").RecordCount(), 0);
    // The rows of 12 are already gone, so one claim, that of 13, is left.
    modSetupGlobal::DeleteAcquisitionChildren(d, -2);
    EXPECT_EQ(rows("tblClaims"), 1);
}

TEST_F(DeleteAcquisitionChildrenTest, IdWithoutChildRowsDeletesNothing)
{
    modSetupGlobal::DeleteAcquisitionChildren(d, 99);
    EXPECT_EQ(rows("tblEnhancement") + rows("tblClaims") + rows("tblAssetStatus"), 9);
}

TEST_F(DeleteAcquisitionChildrenTest, FailureLeavesEarlierDeletionsDone)
{
    // The asset status table comes last in the order of deletion, so the two deletions before it
    // have run when the error comes.
    d.TableDefs().Delete("tblAssetStatus");
    try {
        modSetupGlobal::DeleteAcquisitionChildren(d, 12);
        FAIL() << "no error raised";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), db::ErrTableNotFound);
    }
    EXPECT_EQ(rows("tblEnhancement"), 2);
    EXPECT_EQ(rows("tblClaims"), 2);
}
