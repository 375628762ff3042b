/*
 * Checks the reliefs worked out from a set of claims, the total they give for a disposal date, and
 * the loading of the claims from tblClaims. The claims and a calculation object are linked: the
 * claims take the incidental disposal costs from it, and it tells them whether retirement relief
 * is allowed. Most tests select a relief, set gain and amounts, then read that relief alone or the
 * rounded total, which stays zero until a disposal date is known. The loader tests add the later
 * columns, store a row and check that a failed load leaves the object as it was.
 */
#include "engine/clsClaims.h"

#include "activestate/clsActiveDetails.h"
#include "engine/EntrepreneursRelief.h"
#include "engine/clsAcquisition.h"
#include "engine/tests/TaperFixture.h"
#include "platform/db/DBEngine.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmartest;

namespace {

/**
 * Claims with the delivered database reachable as the program reaches it (the active-details
 * object's own connections), and a calculation object they belong to.
 */
class ClaimsTest : public DeliveredDatabaseTest {
protected:
    // The three business percentages start at 100 and the disposal costs at 0, so that neither
    // changes a relief until a test sets them.
    ClaimsTest()
    {
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->strDatabasePath = path();
        modSetupGlobal::objActiveDetails->strDatabasePassword = password();
        acquisition.initialise(nullptr, nullptr, database(), 1);
        acquisition.TheClaims(claims);
        acquisition.IncidentalDisposalCost(QStringLiteral("0"));
        claims->HoldOverBusinessPercent(100);
        claims->RollOverBusinessPercent(100);
        claims->RetirementBusinessPercent(100);
    }
    ~ClaimsTest() override { modSetupGlobal::objActiveDetails.reset(); }

    // Gives both dates to the calculation object and their copies to the claims, as the window does.
    void setDates(const char *acquired, const char *disposed)
    {
        acquisition.acquisitionDate(vb::Variant(date(acquired)));
        acquisition.DisposalDate(vb::Variant(date(disposed)));
        claims->acquisitionDate(date(acquired));
        claims->DisposalDate(date(disposed));
    }

    // Retirement relief claimed on an indexed gain for a disposal within the bands.
    void claimRetirementRelief(double indexedGain, const char *acquired, const char *disposed)
    {
        setDates(acquired, disposed);
        claims->IndexedGain(indexedGain);
        claims->selRetRelief(true);
        // Set after the dates, because giving a disposal date to the calculation object also sets
        // this flag in its claims.
        claims->SetRetirementReliefAllowed(true);
    }

    std::shared_ptr<clsClaims> claims = std::make_shared<clsClaims>();
    clsAcquisition acquisition;
};

using clsClaimsTest = ClaimsTest;

} // namespace

// HMRC CG66885 and CG66886 (gift of trade premises): cost 500,000, market value 750,000, gain 250,000.
// Consideration up to the cost changes nothing; 600,000 leaves excess proceeds of 100,000.
TEST_F(clsClaimsTest, RestrictsHoldOverReliefByTheExcessConsideration)
{
    struct Case {
        qint32 consideration;
        double relief;
    };
    claims->selS165(true);
    claims->IndexedGain(250000);
    claims->expenditureSub(500000);
    // The relief is the gain less the consideration above cost: 600,000 - 500,000 = 100,000
    // excess, and 250,000 - 100,000 = 150,000. At 500,000 the excess is nil.
    for (const Case &c : {Case{0, 250000}, Case{500000, 250000}, Case{600000, 150000}}) {
        SCOPED_TRACE(c.consideration);
        claims->s165(c.consideration);
        EXPECT_DOUBLE_EQ(claims->getS165Relief(), c.relief);
    }
    claims->s165(600000);
    // The single relief above needs no dates, but the total does. The business percentage then
    // scales it: 50% of 150,000 is 75,000.
    setDates("07/06/2011", "14/11/2019");
    EXPECT_DOUBLE_EQ(claims->GetTotal(), 150000);
    claims->HoldOverBusinessPercent(50);
    EXPECT_DOUBLE_EQ(claims->GetTotal(), 75000);
}

TEST_F(clsClaimsTest, CountsTheIncidentalDisposalCostsAsAllowableForS165Only)
{
    // The cost is text with a thousands separator. For s165 it joins the expenditure: 10,000 -
    // (4,000 + 2,000) leaves an excess of 4,000. For s260 only the 4,000 counts, which leaves
    // 6,000.
    acquisition.IncidentalDisposalCost(QStringLiteral("2,000"));
    claims->IndexedGain(50000);
    claims->expenditureSub(4000);
    claims->selS165(true);
    claims->s165(10000);
    EXPECT_DOUBLE_EQ(claims->getS165Relief(), 50000 - 4000);

    claims->selS165(false);
    claims->selS260(true);
    claims->s260(10000);
    EXPECT_DOUBLE_EQ(claims->getS260Relief(), 50000 - 6000);
    EXPECT_EQ(claims->getS165Relief(), 0);
}

// Disposal on 01/06/2002: band 50,000 in full (FA 1998 s.140), held over ten years. A retirement
// business proportion of 10% gives a retirement relief of 5,000 on an indexed gain of 50,000.
TEST_F(clsClaimsTest, TakesTheGreaterOfExcessAndRetirementReliefOffTheHoldOver)
{
    claimRetirementRelief(50000, "01/01/1990", "01/06/2002");
    claims->expenditureSub(4000);
    claims->RetirementBusinessPercent(10);
    ASSERT_DOUBLE_EQ(claims->GetRetReliefRelief(), 5000);

    claims->selS165(true);
    claims->s165(10000);
    // The excess is 10,000 - 4,000 = 6,000, more than the retirement relief of 5,000, so only the
    // excess comes off. At 14% the retirement relief is 7,000 and takes its place; it still comes
    // off when there is no consideration.
    EXPECT_DOUBLE_EQ(claims->getS165Relief(), 50000 - 6000);
    claims->RetirementBusinessPercent(14);
    EXPECT_DOUBLE_EQ(claims->getS165Relief(), 50000 - 7000);
    claims->s165(0);
    EXPECT_DOUBLE_EQ(claims->getS165Relief(), 50000 - 7000);

    claims->selS165(false);
    claims->selS260(true);
    claims->RetirementBusinessPercent(10);
    claims->s260(10000);
    // Unlike s165, s260 takes off both amounts: 50,000 - 5,000 - 6,000 = 39,000.
    EXPECT_DOUBLE_EQ(claims->getS260Relief(), 50000 - 5000 - 6000);
    // With a gain of 8,000 the two deductions together exceed the gain, and the relief stops at
    // zero.
    claims->IndexedGain(8000);
    claims->RetirementBusinessPercent(100);
    EXPECT_EQ(claims->getS260Relief(), 0);
}

// Earlier disposals share the limits: the retirement relief can exceed this disposal's gain.
TEST_F(clsClaimsTest, NeverGivesANegativeHoldOverRelief)
{
    claimRetirementRelief(10000, "01/01/1990", "01/06/2002");
    claims->PreviousIndexedGain(100000);
    claims->PreviousRetRelief(20000);
    // Guards the premise: unless the retirement relief is above the gain of 10,000, the zeros
    // below would not show that the relief stops at zero.
    ASSERT_GT(claims->GetRetReliefRelief(), 10000);
    claims->selS165(true);
    EXPECT_EQ(claims->getS165Relief(), 0);
    claims->s165(500);
    EXPECT_EQ(claims->getS165Relief(), 0);
    claims->selS165(false);
    claims->selS260(true);
    EXPECT_EQ(claims->getS260Relief(), 0);
    claims->s260(500);
    EXPECT_EQ(claims->getS260Relief(), 0);
}

// HMRC CG60400 (partial reinvestment: proceeds 100,000, gain 60,000, 80,000 reinvested: 40,000
// relieved, 20,000 chargeable) and CG60290 (proceeds 180,000, gain 80,000, 250,000 reinvested: all).
TEST_F(clsClaimsTest, RollsOverTheGainLessTheAmountNotReinvested)
{
    struct Case {
        double proceeds, gain;
        qint32 reinvested;
        double share, relief;
    };
    // Proceeds less the amount reinvested come off the gain, and the result stays between zero and
    // the gain. In the fourth row 40,000 is not reinvested against a gain of 30,000, so nothing is
    // relieved; in the second more than the proceeds is reinvested and the relief stops at 80,000.
    // The half share gives 30,000, half the gain, and not half of the 40,000 in the first row.
    const Case cases[] = {
        {100000, 60000, 80000, 1, 40000},
        {180000, 80000, 250000, 1, 80000},
        {100000, 30000, 80000, 1, 10000},
        {100000, 30000, 60000, 1, 0},
        {100000, 60000, 80000, 0.5, 30000},
    };
    claims->selS152(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reinvested);
        claims->Proceeds(c.proceeds);
        claims->IndexedGain(c.gain);
        claims->s152(c.reinvested);
        EXPECT_DOUBLE_EQ(claims->getS152Relief(c.share), c.relief);
    }
    claims->selS152(false);
    EXPECT_EQ(claims->getS152Relief(1), 0);
}

// HMRC CG64130 example 1: a gain of 30,000 reduced by 4/9 to 16,666 before 23 June 2010; from that
// day the 30,000 is the chargeable gain, charged at 10%.
TEST_F(clsClaimsTest, GivesEntrepreneursReliefAsFourNinthsOnlyFrom2008To22June2010)
{
    struct Case {
        const char *disposed;
        double total;
    };
    claims->selEntRelief(true);
    claims->EntreGainToUse(30000);
    claims->IndexedGain(30000);
    // Four ninths of 30,000 is 13,333.33, which the total rounds up to 13,334, leaving 16,666. The
    // dates stand on both sides of each change: 06/04/2008 and 22/06/2010 are the first and last
    // days with relief.
    for (const Case &c : {Case{"05/04/2008", 0}, Case{"06/04/2008", 13334}, Case{"01/06/2010", 13334},
                          Case{"22/06/2010", 13334}, Case{"23/06/2010", 0}, Case{"01/05/2012", 0}}) {
        SCOPED_TRACE(c.disposed);
        setDates("01/01/2005", c.disposed);
        EXPECT_DOUBLE_EQ(claims->GetTotal(), c.total);
        EXPECT_DOUBLE_EQ(30000 - claims->GetTotal(), 30000 - c.total);
    }
    setDates("01/01/2005", "01/06/2010");
    // Same date as a case that gave 13,334, so the zero comes from the selection alone.
    claims->selEntRelief(false);
    EXPECT_EQ(claims->GetTotal(), 0);
}

TEST_F(clsClaimsTest, GivesNoTotalWhileTheAcquisitionHasNoDisposalDate)
{
    claims->selS165(true);
    claims->IndexedGain(25000);
    EXPECT_EQ(claims->GetTotal(), 0);
    setDates("01/01/2005", "01/06/2009");
    EXPECT_DOUBLE_EQ(claims->GetTotal(), 25000);
}

TEST_F(clsClaimsTest, RoundsTheTotalUpWithoutOverflow)
{
    setDates("01/01/2005", "01/06/2009");
    claims->selS152(true);
    // No proceeds are set, so nothing counts as not reinvested and the whole gain is relieved. The
    // amount itself is close to the largest qint32.
    claims->s152(2000000000);
    struct Case {
        double gain, total;
    };
    // A fraction of a penny's size is enough to round up, while a whole amount stays. The last
    // gain is beyond the 32-bit range, so the total must not pass through a 32-bit integer.
    for (const Case &c : {Case{1000.01, 1001}, Case{1000, 1000}, Case{3000000000.4, 3000000001}}) {
        SCOPED_TRACE(c.gain);
        claims->IndexedGain(c.gain);
        EXPECT_DOUBLE_EQ(claims->GetTotal(), c.total);
    }
}

// The last band of tblRetirement ends on 05/04/2003. No acquisition window is active here: the
// calculation object tells its own claims.
TEST_F(clsClaimsTest, LearnsFromItsOwnCalculationObjectWhetherRetirementReliefIsAllowed)
{
    modSetupGlobal::objActiveDetails->dbMain = database();
    // The date goes to the calculation object only, so the flag in the claims can have come from
    // nowhere else. The second date shows that it is also taken back.
    acquisition.DisposalDate(vb::Variant(date("05/04/2003")));
    EXPECT_TRUE(claims->RetirementReliefAllowed());
    acquisition.DisposalDate(vb::Variant(date("06/04/2003")));
    EXPECT_FALSE(claims->RetirementReliefAllowed());
}

TEST(EntrepreneursReliefTest, LimitsTheReliefByDisposalDate)
{
    struct Case {
        const char *disposed;
        qint32 limit;
        const char *text;
    };
    // The rows stand in pairs, the last day of one limit and the first day of the next. A limit
    // therefore applies from its first day inclusive.
    const Case cases[] = {
        {"05/04/2010", 1000000, "£1M for Disposals prior to 06/04/2010"},
        {"06/04/2010", 2000000, "£2M"},
        {"22/06/2010", 2000000, "£2M"},
        {"23/06/2010", 5000000, "£5M"},
        {"05/04/2011", 5000000, "£5M"},
        {"06/04/2011", 10000000, "£10M"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.disposed);
        EXPECT_EQ(EntrepreneursRelief::LifetimeLimit(date(c.disposed)), c.limit);
        EXPECT_EQ(EntrepreneursRelief::LimitText(date(c.disposed)), QString::fromUtf8(c.text));
    }
}

TEST(EntrepreneursReliefTest, LeavesNoNegativeEligibleGain)
{
    // The arguments are the gain, the relief already used and the limit. 10,000,000 - 9,500,000
    // leaves 500,000, less than the gain of 800,000, so 500,000 is eligible.
    EXPECT_EQ(EntrepreneursRelief::EligibleGain(800000, 9500000, 10000000), 500000);
    EXPECT_EQ(EntrepreneursRelief::EligibleGain(800000, 10500000, 10000000), 0);
    EXPECT_EQ(EntrepreneursRelief::EligibleGain(800000, 10000000, 10000000), 0);
    // The remaining 9,999,999.6 still covers the gain. In the next line the half pound is lost, as
    // the result is a whole number.
    EXPECT_EQ(EntrepreneursRelief::EligibleGain(800000, 0.4, 10000000), 800000);
    EXPECT_EQ(EntrepreneursRelief::EligibleGain(800000.5, 0, 10000000), 800000);
}

namespace {

// The claims loader on a tblClaims with the columns the upgrade chain adds at start.
class clsClaimsLoaderTest : public ClaimsTest {
protected:
    // SelOverrideGain is left out on purpose: the loader adds that column itself, and a test below
    // counts it.
    clsClaimsLoaderTest()
    {
        modSetupGlobal::AddFieldIfMissing(database(), QStringLiteral("tblClaims"), QStringLiteral("selEntRelief"), 1);
        for (const char *field : {"PreviousEntRelief", "EntreGainToUse", "EntreBalance"})
            modSetupGlobal::AddFieldIfMissing(database(), QStringLiteral("tblClaims"), QString::fromLatin1(field), 5);
    }

    int overrideColumns()
    {
        int count = 0;
        const db::TableDef table = database().TableDefs(QStringLiteral("tblClaims"));
        for (int i = 0; i < table.Fields().Count(); ++i)
            count += table.Fields().Item(i).Name() == QLatin1String("SelOverrideGain") ? 1 : 0;
        return count;
    }

    // Takes eighteen values in the order of the columns, written as SQL. SelOverrideGain must
    // exist by then, so callers run initialise once before they insert.
    void insertRow(const QString &values)
    {
        database().Execute(QStringLiteral(
                               "INSERT INTO tblClaims (acqID, s165, selS165, s260, selS260, s152, selS152, retrelief, "
                               "retReliefIndexedGain, selRetRelief, HoldOverBprop, RollOverBprop, RetirementBprop, "
                               "selEntRelief, PreviousEntRelief, EntreGainToUse, EntreBalance, SelOverrideGain) VALUES (") +
                           values + QLatin1Char(')'));
    }

    // True when no connection to the file is left open: an exclusive open succeeds.
    bool fileFree()
    {
        // Closes the test's own connection too, which would block the exclusive open. Call this
        // last, when the test no longer needs database().
        database().Close();
        try {
            db::Database exclusive = db::DBEngine::OpenDatabase(path(), true, false, QStringLiteral(";pwd=") + password());
            exclusive.Close();
            return true;
        } catch (const vb::RuntimeError &) {
            return false;
        }
    }
};

} // namespace

TEST_F(clsClaimsLoaderTest, AddsTheOverrideColumnOnceAndLoadsDefaultsWithoutARow)
{
    ASSERT_EQ(overrideColumns(), 0);
    // Values unlike the defaults, to show what a load without a row resets. The previous
    // entrepreneurs' relief and the balance survive it; the others set here return to 0, False or
    // 100.
    claims->PreviousEntRelief(7);
    claims->EntreBalance(9);
    claims->selS165(true);
    claims->s152(5);
    claims->EntreGainToUse(11);
    claims->HoldOverBusinessPercent(20);

    claims->initialise(42);
    // The second load meets the column the first one added and must not add it again.
    claims->initialise(42);

    EXPECT_EQ(overrideColumns(), 1);
    EXPECT_EQ(claims->acqID(), 42);
    EXPECT_FALSE(claims->selS165());
    EXPECT_EQ(claims->s152(), 0);
    EXPECT_EQ(claims->EntreGainToUse(), 0);
    EXPECT_EQ(claims->HoldOverBusinessPercent(), 100);
    EXPECT_EQ(claims->RollOverBusinessPercent(), 100);
    EXPECT_EQ(claims->RetirementBusinessPercent(), 100);
    EXPECT_EQ(claims->PreviousEntRelief(), 7);
    EXPECT_EQ(claims->EntreBalance(), 9);
    EXPECT_TRUE(fileFree());
}

TEST_F(clsClaimsLoaderTest, LoadsEveryColumnOfTheRowAndNullAmountsAsZero)
{
    // Run only to have the override column added before the insert.
    claims->initialise(1);
    insertRow(QStringLiteral("7, 600000, True, 300, False, 1500, True, 2500.5, 40000, True, 60, 70, 80, True, "
                             "Null, 1234.5, Null, True"));
    auto loaded = std::make_shared<clsClaims>();
    // Not zero beforehand, so a Null in the row is seen to overwrite them, whereas a missing row
    // would leave them alone.
    loaded->PreviousEntRelief(3);
    loaded->EntreBalance(4);
    loaded->initialise(7);

    EXPECT_EQ(loaded->acqID(), 7);
    EXPECT_EQ(loaded->s165(), 600000);
    EXPECT_TRUE(loaded->selS165());
    EXPECT_EQ(loaded->s260(), 300);
    EXPECT_FALSE(loaded->selS260());
    EXPECT_EQ(loaded->s152(), 1500);
    EXPECT_TRUE(loaded->selS152());
    EXPECT_EQ(loaded->PreviousRetRelief(), 2500.5);
    EXPECT_EQ(loaded->PreviousIndexedGain(), 40000);
    EXPECT_TRUE(loaded->selRetRelief());
    EXPECT_EQ(loaded->HoldOverBusinessPercent(), 60);
    EXPECT_EQ(loaded->RollOverBusinessPercent(), 70);
    EXPECT_EQ(loaded->RetirementBusinessPercent(), 80);
    EXPECT_TRUE(loaded->selEntRelief());
    EXPECT_EQ(loaded->PreviousEntRelief(), 0);
    EXPECT_EQ(loaded->EntreGainToUse(), 1234.5);
    EXPECT_EQ(loaded->EntreBalance(), 0);
    EXPECT_TRUE(loaded->ovrdgain());
    // The stored retrelief of 2,500.5 went to PreviousRetRelief; the relief of this disposal is
    // not loaded.
    EXPECT_EQ(loaded->retRelief(), 0);
}

TEST_F(clsClaimsLoaderTest, LoadsNothingFromARowItCannotReadAndClosesItsConnection)
{
    claims->initialise(1);
    // Here the Null is in s165, where it raises an error instead of counting as zero.
    insertRow(QStringLiteral("8, Null, True, 300, True, 1500, True, 0, 0, True, 60, 70, 80, True, 1, 2, 3, True"));
    // These differ from the row's 300, True and 60, so a partly applied load would show. The acqID
    // of 1 comes from the first load and must stay as well.
    claims->s260(55);
    claims->selS260(false);
    claims->HoldOverBusinessPercent(12);

    try {
        claims->initialise(8);
        FAIL() << "no error";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), vb::ErrInvalidUseOfNull);
    }
    EXPECT_EQ(claims->acqID(), 1);
    EXPECT_EQ(claims->s260(), 55);
    EXPECT_FALSE(claims->selS260());
    EXPECT_EQ(claims->HoldOverBusinessPercent(), 12);
    EXPECT_TRUE(fileFree());
}

TEST_F(clsClaimsLoaderTest, RaisesAFailedOpenAndChangesNothing)
{
    modSetupGlobal::objActiveDetails->strDatabasePassword = QStringLiteral("not the password");
    claims->s165(99);
    try {
        claims->initialise(8);
        FAIL() << "no error";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 3031);
    }
    EXPECT_EQ(claims->s165(), 99);
    EXPECT_EQ(claims->acqID(), 0);
}
