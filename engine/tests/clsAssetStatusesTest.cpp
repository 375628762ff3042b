/*
 * Checks that an asset's status periods decide whether it qualifies for business relief, and that
 * they load from the database whole or not at all. The first test builds periods in memory and
 * follows the qualifying start date as the periods are replaced. The fixture tests write rows to
 * tblAssetStatus and have the collection read them over a connection of its own. That connection
 * takes path and password from the global active-details object, so the fixture fills this before
 * a load.
 */
#include "engine/clsAssetStatuses.h"

#include "activestate/clsActiveDetails.h"
#include "delivery/DeliveredDatabase.h"
#include "engine/clsAssetStatus.h"
#include "engine/tests/TaperFixture.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmartest;

namespace {

TEST(clsAssetStatusesTest, QualifiesForBusinessReliefWhenTheLastPeriodIsBusiness)
{
    clsAssetStatuses statuses;
    EXPECT_FALSE(statuses.BusinessQualifying());
    // Given before there are periods: ignored.
    statuses.BusinessQualifyingStartDate(date("01/05/2001"));
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), vb::Date(0));

    setPeriods(statuses, {{false, "01/01/1990", "30/04/2001"}, {true, "01/05/2001", "01/05/2005"}});
    EXPECT_TRUE(statuses.BusinessQualifying());
    statuses.BusinessQualifyingStartDate(date("01/05/2001"));
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), date("01/05/2001"));
    // Day 0 is no date: the stored one stays.
    statuses.BusinessQualifyingStartDate(vb::Date(0));
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), date("01/05/2001"));

    // The last period is no longer business, so the start date reads as day 0, although the stored
    // 01/05/2001 is kept underneath.
    setPeriods(statuses, {{true, "01/01/1990", "30/04/2001"}, {false, "01/05/2001", "01/05/2005"}});
    EXPECT_FALSE(statuses.BusinessQualifying());
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), vb::Date(0));
    // Ignored, because the asset does not qualify at this moment. Once the periods end in business
    // again, the earlier 01/05/2001 shows, not 01/06/2001.
    statuses.BusinessQualifyingStartDate(date("01/06/2001"));
    setPeriods(statuses, {{true, "01/01/1990", "01/05/2005"}});
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), date("01/05/2001"));
}

class clsAssetStatusesLoadTest : public DeliveredDatabaseTest {
protected:
    clsAssetStatusesLoadTest()
    {
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->strDatabasePath = path();
        modSetupGlobal::objActiveDetails->strDatabasePassword = password();
    }
    ~clsAssetStatusesLoadTest() override { modSetupGlobal::objActiveDetails.reset(); }

    // The dates go into the statement as they are, so callers pass a #...# literal or Null.
    void store(qint32 id, int chain, const QString &from, const QString &to, bool business)
    {
        database().Execute(
            QStringLiteral("INSERT INTO tblAssetStatus (AcqID, lngChngNo, dtMin, dtMax, Business) VALUES (%1, %2, %3, %4, %5)")
                .arg(id)
                .arg(chain)
                .arg(from, to, business ? QStringLiteral("True") : QStringLiteral("False")));
    }
};

TEST_F(clsAssetStatusesLoadTest, LoadsThePeriodsInChainOrderAndTheQualifyingStart)
{
    // Chain 2 is stored before chain 1, so that stored order cannot pass for chain order; the row
    // of acquisition 5 must stay out.
    store(4, 2, QStringLiteral("#2001-05-01#"), QStringLiteral("#2005-05-01#"), true);
    store(4, 1, QStringLiteral("#1990-01-01#"), QStringLiteral("#2001-04-30#"), false);
    store(5, 1, QStringLiteral("#1990-01-01#"), QStringLiteral("#2001-04-30#"), false);
    // The upgrade chain adds the business qualifying date to the delivered table.
    database().Execute(QStringLiteral("ALTER TABLE tblAcquisition ADD COLUMN dtBusinessQual DATETIME"));
    database().Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, dtBusinessQual) VALUES (4, #2001-05-01#)"));
    clsAssetStatuses statuses;
    statuses.initialise(4);
    ASSERT_EQ(statuses.assets().size(), 2);
    EXPECT_EQ(statuses.assets()[0]->ChainNumber(), 1);
    EXPECT_FALSE(statuses.assets()[0]->Business());
    EXPECT_EQ(statuses.assets()[1]->DateMin(), date("01/05/2001"));
    EXPECT_EQ(statuses.assets()[1]->DateMax(), date("01/05/2005"));
    EXPECT_TRUE(statuses.BusinessQualifying());
    EXPECT_EQ(statuses.BusinessQualifyingStartDate(), date("01/05/2001"));
}

TEST_F(clsAssetStatusesLoadTest, AFailedLoadAddsNothingAndClosesItsConnection)
{
    store(4, 1, QStringLiteral("#1990-01-01#"), QStringLiteral("#2001-04-30#"), false);
    // The first row is readable and this one has no end date, so the error can come when one
    // period has already been read.
    store(4, 2, QStringLiteral("#2001-05-01#"), QStringLiteral("Null"), true);
    clsAssetStatuses statuses;
    EXPECT_THROW(statuses.initialise(4), vb::RuntimeError);
    EXPECT_TRUE(statuses.assets().isEmpty());

    // The test's own connection has to go first, or the exclusive open would fail whatever the
    // loader did.
    database().Close();
    db::Database alone = db::DBEngine::OpenDatabase(path(), true, false, DeliveredDatabase::connectString(password()));
    EXPECT_TRUE(alone.IsOpen());
    alone.Close();
}

} // namespace
