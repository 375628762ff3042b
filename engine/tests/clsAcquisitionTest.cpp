/*
 * Drives an acquisition without a window, through its text inputs, and checks the figures it gives
 * back: costs on two bases, indexation, reliefs and the tax. The fixture hands each acquisition
 * its claims, expenditure items and enhancement and opens the test's database for it. Most figures
 * follow from the inputs when read, but the taxable gain is worked out by the display steps in
 * recompute(), and again when the annual exemption is read. Global switches choose the rules from
 * 2008, so the fixture resets them for each test.
 */
#include "engine/clsAcquisition.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsEnhancement.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "engine/tests/TaperFixture.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmartest;

namespace {

// A calculation object bound to the test's database, without a window: the chain computes its
// figures and writes no labels.
class clsAcquisitionTest : public DeliveredDatabaseTest {
protected:
    clsAcquisitionTest()
    {
        // These switches are global and some tests turn them on; without the reset their values
        // would carry over into the next test.
        modSetupGlobal::blnPost2008 = false;
        modSetupGlobal::blnNoTaper = false;
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        // The taper calculation falls back to this main database when it has been given none of
        // its own.
        modSetupGlobal::objActiveDetails->dbMain = database();
        acquisition = make(claims);
    }
    ~clsAcquisitionTest() override { modSetupGlobal::objActiveDetails.reset(); }

    // Acquisitions made here share the fixture's expenditure items, but each has the claims passed
    // in, so a test can tell whose claims a change reaches.
    std::shared_ptr<clsAcquisition> make(const std::shared_ptr<clsClaims> &ownClaims)
    {
        auto a = std::make_shared<clsAcquisition>();
        auto enhancement = std::make_shared<clsEnhancement>();
        enhancement->SetDetails(database(), 1, a);
        a->assets(std::make_shared<clsAssetStatuses>());
        a->expenditures(items);
        a->TheClaims(ownClaims);
        a->initialise(nullptr, enhancement, database(), 1);
        return a;
    }

    void addItem(const char *when, double value)
    {
        auto e = std::make_shared<clsExpenditure>();
        e->expenditureDate(date(when));
        e->expenditureValue(value);
        items->expenditures().append(e);
    }

    // Runs the whole chain as the window does after an input.
    void recompute()
    {
        // The order matters: the reliefs are set against the gain after indexation, and the taper
        // is worked on what the reliefs and losses leave.
        acquisition->DisplayIndexationAllowance();
        acquisition->DisplayRelief();
        acquisition->DisplayTaperRelief();
    }

    std::shared_ptr<clsExpenditures> items = std::make_shared<clsExpenditures>();
    std::shared_ptr<clsClaims> claims = std::make_shared<clsClaims>();
    std::shared_ptr<clsAcquisition> acquisition;
};

TEST_F(clsAcquisitionTest, TakesMoneyAsTextAndGivesItBackFormatted)
{
    acquisition->Proceeds(QStringLiteral("12,345"));
    EXPECT_EQ(acquisition->Proceeds(), QStringLiteral("£12,345"));
    acquisition->IncidentalDisposalCost(QStringLiteral("£1,234.5"));
    EXPECT_EQ(acquisition->IncidentalDisposalCost(), QStringLiteral("£1,235"));
    // Only the text is rounded to whole pounds; the net figure uses the 1,234.5 as entered, which
    // gives 11,110.5.
    EXPECT_DOUBLE_EQ(acquisition->NetProceeds(), 12345 - 1234.5);

    acquisition->Proceeds(QStringLiteral("12a"));
    // Text that is not a number counts as 0 as a whole; the leading 12 is not picked out, so the
    // net proceeds fall to minus the cost.
    EXPECT_EQ(acquisition->Proceeds(), QStringLiteral("£0"));
    EXPECT_DOUBLE_EQ(acquisition->NetProceeds(), -1234.5);
    acquisition->Losses(QStringLiteral("x"));
    EXPECT_EQ(acquisition->Losses(), QStringLiteral("0"));
    acquisition->Losses(QStringLiteral("2500"));
    EXPECT_EQ(acquisition->Losses(), QStringLiteral("£2,500"));
}

TEST_F(clsAcquisitionTest, ADisposalBeforeTheAcquisitionIsKeptButNotValid)
{
    acquisition->acquisitionDate(QStringLiteral("01/06/2000"));
    acquisition->DisposalDate(QStringLiteral("01/06/2000"));
    // A disposal on the day of the acquisition is valid; one day earlier the property reads back
    // as an empty string in place of a date.
    EXPECT_EQ(acquisition->DisposalDate(), vb::Variant(date("01/06/2000")));
    acquisition->DisposalDate(QStringLiteral("31/05/2000"));
    EXPECT_EQ(acquisition->DisposalDate(), vb::Variant(QString()));
    // An array hands over its first element.
    acquisition->DisposalDate(vb::Variant(std::vector<vb::Variant>{vb::Variant(date("02/06/2000"))}));
    EXPECT_EQ(acquisition->DisposalDate(), vb::Variant(date("02/06/2000")));
}

TEST_F(clsAcquisitionTest, TellsItsOwnClaimsWhetherRetirementReliefRemains)
{
    // The last period of tblRetirement ends on 05/04/2003.
    acquisition->DisposalDate(QStringLiteral("05/04/2003"));
    EXPECT_TRUE(claims->RetirementReliefAllowed());
    acquisition->DisposalDate(QStringLiteral("06/04/2003"));
    EXPECT_FALSE(claims->RetirementReliefAllowed());

    // Another acquisition's date changes only that acquisition's claims.
    auto otherClaims = std::make_shared<clsClaims>();
    auto other = make(otherClaims);
    acquisition->DisposalDate(QStringLiteral("05/04/2003"));
    other->DisposalDate(QStringLiteral("06/04/2003"));
    // Read after the other acquisition has taken its later date, which shows that the permission
    // is held in each claims object and not shared.
    EXPECT_TRUE(claims->RetirementReliefAllowed());
    EXPECT_FALSE(otherClaims->RetirementReliefAllowed());
}

// The tax year ends on 5 April: a disposal on 05/04/2005 still belongs to 2004-05 and is due on
// 31/01/2006, one a day later belongs to 2005-06 and is due a year after that.
TEST_F(clsAcquisitionTest, TaxIsDueOnThe31stOfJanuaryAfterTheTaxYear)
{
    const struct {
        const char *disposal;
        const char *due;
    } cases[] = {{"05/04/2005", "31/01/2006"}, {"06/04/2005", "31/01/2007"}, {"01/03/2005", "31/01/2006"},
                 {"31/12/2005", "31/01/2007"}};
    // Before any date is set the property shows the zero date, which formats as a time.
    EXPECT_EQ(acquisition->DueDate(), QStringLiteral("00:00:00"));
    for (const auto &c : cases) {
        acquisition->DueDate(QLatin1String(c.disposal));
        EXPECT_EQ(acquisition->DueDate(), QLatin1String(c.due)) << c.disposal;
    }
    acquisition->DueDate(QStringLiteral("not a date"));
    // Text that is no date leaves the due date as it was, here that of the last case, 31/12/2005.
    EXPECT_EQ(acquisition->DueDate(), QStringLiteral("31/01/2007"));
}

TEST_F(clsAcquisitionTest, AnAssetHeldOn31March1982HasTwoBases)
{
    addItem("15/06/1980", 1000);
    addItem("01/01/1990", 2000);
    acquisition->acquisitionDate(QStringLiteral("30/03/1982"));
    acquisition->DisposalDate(QStringLiteral("01/06/1999"));
    acquisition->Election1982Value(QStringLiteral("50000"));
    acquisition->AcquisitionCost(QStringLiteral("35000"));
    acquisition->IncidentalAcquisitionCost(QStringLiteral("5000"));
    EXPECT_TRUE(acquisition->IndexationAllowanceBasedOn1982Value());
    // True asks for the 1982 basis: 50,000 plus the item of 1990, 52,000. False asks for the real
    // cost: 35,000 + 5,000 and both items, 43,000. The item of 1980 counts only there, as the 1982
    // value already covers it.
    EXPECT_EQ(acquisition->AcquisitionTotal(true), 52000);
    EXPECT_EQ(acquisition->AcquisitionTotal(false), 43000);

    // With rebasing the 1982 value replaces the real cost, so both calls give 52,000 and the
    // allowance no longer has a basis to choose.
    acquisition->blnRebase = true;
    EXPECT_EQ(acquisition->AcquisitionTotal(true), 52000);
    EXPECT_EQ(acquisition->AcquisitionTotal(false), 52000);
    EXPECT_FALSE(acquisition->IndexationAllowanceBasedOn1982Value());

    acquisition->blnRebase = false;
    modSetupGlobal::blnPost2008 = true;
    EXPECT_EQ(acquisition->AcquisitionTotal(true), acquisition->AcquisitionTotal(false));
}

TEST_F(clsAcquisitionTest, From2008The1982ValueTakesOnlyTheLaterItems)
{
    // The window passes the 31 March 1982 value as the cost from 06/04/2008.
    modSetupGlobal::blnPost2008 = true;
    addItem("15/06/1980", 1000);
    addItem("01/01/1990", 2000);
    acquisition->acquisitionDate(QStringLiteral("30/03/1982"));
    acquisition->Election1982Value(QStringLiteral("50000"));
    acquisition->AcquisitionCost(QStringLiteral("50000"));
    // The 50,000 plus the item of 1990; the 1,000 spent in 1980 is part of the 1982 value and is
    // not added again.
    EXPECT_EQ(acquisition->AcquisitionTotal(false), 52000);
    // Without a 1982 value the cost is the real cost, with every item.
    acquisition->Election1982Value(QString());
    acquisition->AcquisitionCost(QStringLiteral("40000"));
    EXPECT_EQ(acquisition->AcquisitionTotal(false), 43000);
}

TEST_F(clsAcquisitionTest, An31March1982AcquisitionIsOnCostAlone)
{
    acquisition->acquisitionDate(QStringLiteral("31/03/1982"));
    acquisition->DisposalDate(QStringLiteral("01/06/1999"));
    acquisition->Election1982Value(QStringLiteral("50000"));
    acquisition->AcquisitionCost(QStringLiteral("40000"));
    // The two bases need an acquisition before 31/03/1982. On that day itself the 1982 value of
    // 50,000 is ignored and the cost of 40,000 counts.
    EXPECT_FALSE(acquisition->ShouldUse1982Calculation(false));
    EXPECT_FALSE(acquisition->IndexationAllowanceBasedOn1982Value());
    EXPECT_EQ(acquisition->AcquisitionTotal(true), 40000);
}

TEST_F(clsAcquisitionTest, TheAllowanceUsedNeverExceedsTheGain)
{
    // From 31/03/1982 (79.44) to April 1998 (162.6) the factor is 1.047.
    acquisition->acquisitionDate(QStringLiteral("31/03/1982"));
    acquisition->DisposalDate(QStringLiteral("01/06/1999"));
    acquisition->AcquisitionCost(QStringLiteral("10000"));
    acquisition->Proceeds(QStringLiteral("11000"));
    // The possible allowance takes no account of the gain: 10,000 x 1.047 = 10,470. The amount
    // used is cut to the gain of 1,000, which leaves an indexed gain of 0.
    EXPECT_NEAR(acquisition->IndexationPossible(), 10470, 0.001);
    EXPECT_NEAR(acquisition->IndexationAllowanceUsed(false, false), 1000, 0.001);
    EXPECT_EQ(acquisition->IndexedGain(), 0);
    acquisition->Proceeds(QStringLiteral("9000"));
    // Proceeds of 9,000 are already below the cost, and the allowance does not enlarge a loss.
    EXPECT_EQ(acquisition->IndexationAllowanceUsed(false, false), 0);
    acquisition->Proceeds(QStringLiteral("30000"));
    EXPECT_NEAR(acquisition->IndexationAllowanceUsed(true, false), 10470, 0.001);
    // 30,000 less the cost of 10,000 less the allowance of 10,470.
    EXPECT_EQ(acquisition->IndexedGain(), 9530);
}

TEST_F(clsAcquisitionTest, ForcingBothBasesIsAnInternalErrorAndTheChainGoesOn)
{
    acquisition->acquisitionDate(QStringLiteral("31/03/1982"));
    acquisition->DisposalDate(QStringLiteral("01/06/1999"));
    acquisition->AcquisitionCost(QStringLiteral("10000"));
    // The answer has to be queued before the call that shows the box. After it the call gives 0
    // and the acquisition stays usable, as the indexed gain below shows.
    env.answers()
        .expect("Cannot force pre and post 82 values", ui::vbOK)
        .title(QStringLiteral("Internal Error"))
        .icon(ui::vbCritical);
    EXPECT_EQ(acquisition->IndexationAllowanceUsed(true, true), 0);
    acquisition->Proceeds(QStringLiteral("30000"));
    EXPECT_EQ(acquisition->IndexedGain(), 9530);
}

TEST_F(clsAcquisitionTest, ATypedReliefOfNothingFallsBackToTheClaimsTotal)
{
    // Roll-over relief: 100,000 proceeds, 80,000 reinvested, gain 30,000: 10,000 relieved.
    acquisition->DisposalDate(QStringLiteral("01/06/2009"));
    claims->selS152(true);
    claims->RollOverBusinessPercent(100);
    claims->Proceeds(100000);
    claims->s152(80000);
    claims->IndexedGain(30000);
    // The 20,000 of the proceeds that were not reinvested stay chargeable, so 10,000 of the gain
    // of 30,000 is relieved.
    EXPECT_EQ(acquisition->Relief(), QStringLiteral("10000"));
    acquisition->Relief(QStringLiteral("500"));
    EXPECT_EQ(acquisition->Relief(), QStringLiteral("500"));
    // Both a typed 0 and an empty text remove the typed figure, so a relief of nothing cannot be
    // forced this way.
    for (const char *none : {"0", ""}) {
        acquisition->Relief(QLatin1String(none));
        EXPECT_EQ(acquisition->Relief(), QStringLiteral("10000")) << none;
    }
}

TEST_F(clsAcquisitionTest, ReadingTheExemptionRerunsTheTaxableGain)
{
    modSetupGlobal::blnPost2008 = true;
    modSetupGlobal::blnNoTaper = true;
    acquisition->acquisitionDate(QStringLiteral("01/06/2009"));
    acquisition->DisposalDate(QStringLiteral("01/06/2011"));
    acquisition->AcquisitionCost(QStringLiteral("0"));
    acquisition->Proceeds(QStringLiteral("15000"));
    acquisition->Tax(18);
    recompute();
    EXPECT_EQ(acquisition->ChargeableGain(), 15000);
    EXPECT_NEAR(acquisition->Pelmar(), 2700, 0.01);

    // askaboutmoney.com, "Capital gains tax allowance - difference between Ireland and UK", the UK example
    // (https://www.askaboutmoney.com/threads/capital-gains-tax-allowance-difference-between-ireland-and-uk.176337/):
    // 15,000 less 10,600 at 18% = 792.
    acquisition->AnnualExemption(QStringLiteral("10600"));
    // Setting the exemption does not touch the tax, which is still 18% of 15,000; the read on the
    // next line works the taxable gain out again.
    EXPECT_NEAR(acquisition->Pelmar(), 2700, 0.01);
    EXPECT_EQ(acquisition->AnnualExemption(), QStringLiteral("£10,600"));
    EXPECT_NEAR(acquisition->Pelmar(), 792, 0.01);

    // Beyond the gain the taxable gain is 0, never negative.
    acquisition->AnnualExemption(QStringLiteral("20000"));
    // The value is dropped on purpose: the read is made for the recalculation it sets off, without
    // which the 792 would still stand.
    acquisition->AnnualExemption();
    EXPECT_EQ(acquisition->Pelmar(), 0);
}

} // namespace
