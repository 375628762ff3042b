/*
 * Checks two calculations of retirement relief on one acquisition: that of the claims object, with
 * bands that depend on the disposal date, and the fixed bands of modRelief. The fixture joins
 * claims, asset statuses and acquisition through shared pointers, so a test changes the inputs
 * with claim() and qualifyFrom() and reads the results from the same objects. In the claims a
 * calculation has to run before the band figures are read. The figures of modRelief are module
 * variables, which outlast a single test.
 */
#include "engine/clsClaims.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/modRelief.h"
#include "engine/tests/TaperFixture.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmartest;

namespace {

// The bands of tblRetirement (FA 1998 s.140(1)): 1999-00 full relief on 200,000, half relief up to
// 800,000; 2002-03 full relief on 50,000, half relief up to 200,000; none from 06/04/2003.
class RetirementReliefTest : public DeliveredDatabaseTest {
protected:
    RetirementReliefTest()
    {
        // A new details object for each test, dropped again by the destructor, so that no test
        // inherits the path and password of the one before.
        modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
        modSetupGlobal::objActiveDetails->strDatabasePath = path();
        modSetupGlobal::objActiveDetails->strDatabasePassword = password();
        acquisition.initialise(nullptr, nullptr, database(), 1);
        acquisition.assets(assets);
        acquisition.TheClaims(claims);
        // At 100 percent the business proportion takes nothing off the gain; a test of that
        // proportion sets its own figure after claim().
        claims->RetirementBusinessPercent(100);
    }
    ~RetirementReliefTest() override { modSetupGlobal::objActiveDetails.reset(); }

    void claim(double indexedGain, const char *acquired, const char *disposed)
    {
        // The acquisition date goes in first, because a disposal date is judged against it: one
        // before the acquisition is not read back as a date.
        acquisition.acquisitionDate(vb::Variant(date(acquired)));
        acquisition.DisposalDate(vb::Variant(date(disposed)));
        claims->acquisitionDate(date(acquired));
        claims->DisposalDate(date(disposed));
        claims->IndexedGain(indexedGain);
        claims->selRetRelief(true);
        // Has to follow the acquisition's disposal date, since setting that date also decides
        // whether its claims allow the relief. Set last, it lets a test reach the bands even for a
        // disposal on 06/04/2003.
        claims->SetRetirementReliefAllowed(true);
    }

    // Makes the asset a business asset from the date: its last period is a business period.
    void qualifyFrom(const char *start, const char *disposed)
    {
        // The business period begins on 01/01/1985 whatever start says; the start date is a
        // separate input and may be later, such as 02/05/1999.
        setPeriods(*assets, {{false, "01/01/1980", "31/12/1984"}, {true, "01/01/1985", disposed}});
        assets->BusinessQualifyingStartDate(date(start));
    }

    std::shared_ptr<clsClaims> claims = std::make_shared<clsClaims>();
    std::shared_ptr<clsAssetStatuses> assets = std::make_shared<clsAssetStatuses>();
    clsAcquisition acquisition;
};

// One gain and what the claims make of it. The business percentage is applied before the bands:
// 300,000 at 50% is 150,000, which lies wholly in the full band. Halving the banded relief of
// 250,000 would give 125,000 instead.
struct BandCase {
    const char *name;
    double gain;
    quint8 businessPercent;
    // Relief already given, taken off the new total and never below 0: 350,000 less 100,000 leaves
    // 250,000, while 100,000 less 400,000 gives 0. A 0 here means that there was no earlier claim.
    double previousRelief;
    double relief;
    // The size of the band, not the part of it in use: 200,000 even for a gain of 150,000.
    qint32 full;      // Relief100Percent(False)
    // The part of the gain above the full band, before it is halved and at most 600,000: a gain of
    // 500,000 gives 300,000.
    qint32 halfBand;  // Relief50Percent(False)
};

// Held over ten years (proportion 1), disposal 01/10/1999.
const BandCase kBandCases[] = {
    {"WithinTheFullBand", 150000, 100, 0, 150000, 200000, 0},
    {"BetweenTheLimits", 500000, 100, 0, 200000 + 150000, 200000, 300000},
    {"AboveTheUpperLimit", 1000000, 100, 0, 200000 + 300000, 200000, 600000},
    {"HalvedByTheBusinessProportion", 300000, 50, 0, 150000, 200000, 0},
    {"LessThePreviousRelief", 500000, 100, 100000, 250000, 200000, 300000},
    {"PreviousReliefAboveTheNewRelief", 100000, 100, 400000, 0, 200000, 0},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BandCase. Without it a failure would show the bytes of the struct.
void PrintTo(const BandCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetirementBandTest : public RetirementReliefTest, public ::testing::WithParamInterface<BandCase> {};

} // namespace

TEST_P(RetirementBandTest, RelievesTheFullBandAndHalfTheNext)
{
    const BandCase &c = GetParam();
    claim(c.gain, "01/01/1985", "01/10/1999");
    claims->RetirementBusinessPercent(c.businessPercent);
    // With an earlier relief the whole gain is passed as the previous one and the current gain
    // becomes 0, so the bands work on the sum of the two.
    if (c.previousRelief != 0) {
        claims->PreviousRetRelief(c.previousRelief);
        claims->PreviousIndexedGain(c.gain);
        claims->IndexedGain(0);
    }
    // Read first, because this call runs the calculation that the two band figures below come
    // from.
    EXPECT_DOUBLE_EQ(claims->GetRetReliefRelief(), c.relief);
    EXPECT_EQ(claims->Relief100Percent(false), c.full);
    EXPECT_EQ(claims->Relief50Percent(false), c.halfBand);
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Bands, RetirementBandTest, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase> &info) { return info.param.name; });

namespace {
using clsClaimsRetirementTest = RetirementReliefTest;
}

// Acquired 01/10/1994, disposed of 01/10/1999: 1,826 of the 3,653 days of the ten years qualify.
// Worked by hand: 200,000 x 1,826 / 3,653 = 99,972.63 (99,973); 600,000 x 1,826 / 3,653 = 299,917.88;
// the relief 500,000 x 1,826 / 3,653 = 249,931.56.
TEST_F(clsClaimsRetirementTest, ScalesBothLimitsByTheQualifyingProportion)
{
    claim(500000, "01/10/1994", "01/10/1999");

    // The half relief is capped at the scaled half band, so the relief is the share of 200,000 + 300,000.
    EXPECT_NEAR(claims->GetRetReliefRelief(), 249931.56, 0.1);
    // True asks for the maximum scaled by the qualifying proportion, false for the band as it
    // stands in the table. The scaled full band comes back in whole pounds, the scaled half band
    // with its fraction.
    EXPECT_EQ(claims->get100Maximum(true), 99973);
    EXPECT_EQ(claims->get100Maximum(false), 200000);
    EXPECT_NEAR(claims->get50Maximum(true), 299917.88, 0.1);
    EXPECT_EQ(claims->get50Maximum(false), 600000);
    EXPECT_EQ(claims->Relief100Percent(false), 99973);
    EXPECT_EQ(claims->Relief100Percent(true), 99973);
    // The text counts completed years, 5 of ten and so 50%, while the amounts above use the share
    // by days, 49.99%.
    EXPECT_EQ(claims->ExplanationOfBreakdown(),
              QString::fromUtf8("Disposal is less than 10 years after acquisition date (5 years). As such the relief "
                                "is 50% of the theoretical maximums of £200,000 and  £600,000."));
}

TEST_F(clsClaimsRetirementTest, LimitsTheRealFiguresToTheIndexedGain)
{
    claim(120000, "01/01/1985", "01/10/1999");
    EXPECT_DOUBLE_EQ(claims->GetRetReliefRelief(), 120000);
    // False gives the band itself, true limits it to the indexed gain: 120,000 of the 200,000.
    EXPECT_EQ(claims->Relief100Percent(false), 200000);
    EXPECT_EQ(claims->Relief100Percent(true), 120000);
    EXPECT_EQ(claims->get100Percentage(), 100);
    EXPECT_EQ(claims->get50Percentage(), 50);
}

TEST_F(clsClaimsRetirementTest, CountsTheQualifyingPeriodForwardFromTheAcquisition)
{
    struct Case {
        const char *acquired;
        const char *disposed;
        const char *explanation;
    };
    const Case cases[] = {
        {"01/05/1990", "01/05/2000", "Disposal is over 10 years after acquisition date. Full relief will be used "
                                     "(providing this is less than the indexed gain)."},
        {"01/05/1990", "30/04/1991", "Disposal is less than a year after acquisition date. No relief is "
                                     "applicable for such cases."},
        {"01/05/1990", "01/05/1991", "Disposal is less than 10 years after acquisition date (1 years). As such the "
                                     "relief is 10% of the theoretical maximums of £0 and  £0."},
        // The anniversaries of 29 February fall on 28 February.
        {"29/02/1992", "27/02/1993", "Disposal is less than a year after acquisition date. No relief is "
                                     "applicable for such cases."},
        {"29/02/1992", "28/02/1993", "Disposal is less than 10 years after acquisition date (1 years). As such the "
                                     "relief is 10% of the theoretical maximums of £0 and  £0."},
        {"29/02/1992", "28/02/2002", "Disposal is over 10 years after acquisition date. Full relief will be used "
                                     "(providing this is less than the indexed gain)."},
    };
    // The same claims object serves all cases, as claim() overwrites both dates. No relief is
    // worked out in the loop, and the texts that quote the maximums show them as £0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.disposed);
        claim(1000, c.acquired, c.disposed);
        EXPECT_EQ(claims->ExplanationOfBreakdown(), QString::fromUtf8(c.explanation));
    }
}

// Disposal 01/05/2000 (band 2000-01: 150,000 in full, half relief up to 600,000): the year before
// starts 01/05/1999, the ten years 01/05/1990.
TEST_F(clsClaimsRetirementTest, CountsTheQualifyingPeriodBackFromTheDisposal)
{
    claim(100000, "01/01/1980", "01/05/2000");
    // One day short of the year that starts on 01/05/1999, so there is no relief although the
    // asset has been held for twenty years.
    qualifyFrom("02/05/1999", "01/05/2000");
    EXPECT_EQ(claims->GetRetReliefRelief(), 0);
    EXPECT_EQ(claims->ExplanationOfBreakdown(),
              "Business qualifying period is less than a year before present date. No relief is applicable for "
              "such cases.");

    // One year of ten (366 of 3,653 days), worked by hand: in full 150,000 x 366 / 3,653 = 15,028.74;
    // half of the rest of the 100,000 (42,485.63) is above the share of the 225,000 half relief,
    // 22,543.12; together 37,571.86.
    qualifyFrom("01/05/1999", "01/05/2000");
    EXPECT_NEAR(claims->GetRetReliefRelief(), 37571.86, 0.1);
    // The second maximum is the width of the half band, 600,000 less 150,000, before halving; the
    // relief on it can reach 225,000.
    EXPECT_EQ(claims->ExplanationOfBreakdown(),
              QString::fromUtf8("Business qualifying status is less than 10 years before present date (1 years). As "
                                "such the relief is 10% of the theoretical maximums of £150,000 and  £450,000."));

    // Exactly ten years count as the full period, so the proportion is 1 and the gain of 100,000
    // fits into the 150,000 band.
    qualifyFrom("01/05/1990", "01/05/2000");
    EXPECT_DOUBLE_EQ(claims->GetRetReliefRelief(), 100000);
    EXPECT_EQ(claims->ExplanationOfBreakdown(),
              "Business qualifying status is over 10 years before present date. Full relief will be used "
              "(providing this is less than the indexed gain).");
}

TEST_F(clsClaimsRetirementTest, GivesNothingUnclaimedNotAllowedOrOutsideTheBands)
{
    claim(100000, "01/01/1985", "01/10/1999");
    claims->selRetRelief(false);
    EXPECT_EQ(claims->GetRetReliefRelief(), 0);
    EXPECT_EQ(claims->ExplanationOfBreakdown(), "No retirement relief has been selected.");

    // The selection is switched back on, so that the missing allowance alone accounts for the next
    // 0 and for its different text.
    claims->selRetRelief(true);
    claims->SetRetirementReliefAllowed(false);
    EXPECT_EQ(claims->GetRetReliefRelief(), 0);
    EXPECT_EQ(claims->ExplanationOfBreakdown(), "No retirement relief available for current disposal date");

    // No band after 05/04/2003: relief, maxima and results 0, without a message.
    claim(100000, "01/01/1985", "06/04/2003");
    // claim() has set the selection and the allowance again, so these zeros come from the missing
    // band. The calculation has run, which is why the figures are 0 and not the -1 of figures that
    // were never set.
    EXPECT_EQ(claims->GetRetReliefRelief(), 0);
    EXPECT_EQ(claims->get100Maximum(true), 0);
    EXPECT_EQ(claims->get50Maximum(false), 0);
    EXPECT_EQ(claims->Relief100Percent(true), 0);
    EXPECT_EQ(claims->Relief50Percent(true), 0);
}

TEST_F(clsClaimsRetirementTest, ReportsBandFiguresReadBeforeAnyCalculation)
{
    claim(100000, "01/01/1985", "01/10/1999");
    // The answers are queued before the calls that show the boxes, in the order of the two reads
    // below. claim() only fills in inputs and works nothing out, so both figures are still unset.
    env.answers()
        .expect("The 100% retirement relief figure property has not been set.", ui::vbOK)
        .icon(ui::vbCritical)
        .title("Internal Error");
    env.answers()
        .expect("The 50% retirement relief figure property has not been set.", ui::vbOK)
        .icon(ui::vbCritical)
        .title("Internal Error");
    EXPECT_EQ(claims->Relief100Percent(true), -1);
    EXPECT_EQ(claims->Relief50Percent(false), -1);
}

TEST_F(clsClaimsRetirementTest, EntersTheRetirementReliefInTheTotal)
{
    claim(100000, "01/01/1985", "01/10/1999");
    claims->HoldOverBusinessPercent(100);
    claims->RollOverBusinessPercent(100);
    // The gain lies within the full band, so the retirement relief is 100,000; as the test selects
    // no other relief, that is also the total.
    EXPECT_DOUBLE_EQ(claims->GetTotal(), 100000);
}

// Fixed bands: 200,000 in full and the next 600,000 at half, scaled by the share of the ten years
// from the business qualifying start date.
TEST_F(clsClaimsRetirementTest, WorksTheFixedBands)
{
    struct Case {
        qint32 gain;
        qint32 fullGain, halfGain, halfRelief, relief;
    };
    // The odd gains pin the rounding of a half to the even number: 1 over the band gives 0, 3 over
    // gives 2. The last two pin the cap: beyond 800,000 the relief stays at 200,000 + 300,000.
    const Case cases[] = {
        {200000, 200000, 0, 0, 200000},
        {200001, 200000, 1, 0, 200000},
        {200003, 200000, 3, 2, 200002},
        {1000000, 200000, 600000, 300000, 500000},
        {1200000, 200000, 600000, 300000, 500000},
    };
    // Called for its dates alone; the gain goes straight to the function as an argument. A start
    // exactly ten years before the disposal makes the proportion 1, so the relief equals the sum
    // of the bands.
    claim(0, "01/01/1980", "01/05/2000");
    qualifyFrom("01/05/1990", "01/05/2000");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_EQ(modRelief::RetirementReliefFixedBands(c.gain, acquisition), c.relief);
        EXPECT_EQ(modRelief::lngFullGain, c.fullGain);
        EXPECT_EQ(modRelief::lngFullRelief, c.fullGain);
        EXPECT_EQ(modRelief::lng50PercentGain, c.halfGain);
        EXPECT_EQ(modRelief::lng50PercentRelief, c.halfRelief);
        EXPECT_EQ(modRelief::sngQualifyingProportion, 1);
    }

    // Five years of ten (1,827 of 3,653 days), worked by hand: 500,000 x 1,827 / 3,653 = 250,068.44,
    // 250,068 in whole pounds; the share 0.500137.
    qualifyFrom("01/05/1995", "01/05/2000");
    EXPECT_EQ(modRelief::RetirementReliefFixedBands(1000000, acquisition), 250068);
    EXPECT_NEAR(modRelief::sngQualifyingProportion, 0.500137, 0.000001);
}

TEST_F(clsClaimsRetirementTest, WorksNoFixedBandsWithoutBothDatesOrAQualifyingPeriod)
{
    claim(0, "01/01/1980", "01/05/2000");
    qualifyFrom("01/05/1990", "01/05/2000");
    // Fills the module variables with known figures, 200,000 in full and 100,000 at half, so that
    // the checks after the next call can tell whether they were left alone.
    ASSERT_EQ(modRelief::RetirementReliefFixedBands(300000, acquisition), 250000);

    clsAcquisition undated;
    EXPECT_EQ(modRelief::RetirementReliefFixedBands(500000, undated), 0);
    // An acquisition without dates returns before any variable is written, so the figures of the
    // 300,000 gain still stand.
    EXPECT_EQ(modRelief::lngFullGain, 200000);
    EXPECT_EQ(modRelief::lng50PercentGain, 100000);

    // The last period is no business period: no qualifying start date, no qualifying period.
    setPeriods(*assets, {{true, "01/01/1980", "31/12/1984"}, {false, "01/01/1985", "01/05/2000"}});
    // Here the dates are present, so the calculation runs through and stores a proportion of 0,
    // which makes the relief 0 as well.
    EXPECT_EQ(modRelief::RetirementReliefFixedBands(300000, acquisition), 0);
    EXPECT_EQ(modRelief::sngQualifyingProportion, 0);
}
