#include "engine/clsTaper.h"

#include "activestate/clsActiveDetails.h"
#include "engine/tests/TaperFixture.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace pelmartest;

namespace {

const QString kBLatest = QStringLiteral("tblTaperBdispLatestacqLatest");
const QString kB2002acq98 = QStringLiteral("tblTaperBdisp05042002acq050498");
const QString kB2002Latest = QStringLiteral("tblTaperBdisp05042002acqLatest");
const QString kB2000acq98 = QStringLiteral("tblTaperBdisp05042000acq050498");
const QString kB2000Latest = QStringLiteral("tblTaperBdisp05042000acqLatest");
const QString kNB170398 = QStringLiteral("tblTaperNBacq170398");
const QString kNB050498 = QStringLiteral("tblTaperNBacq050498");
const QString kNBLatest = QStringLiteral("tblTaperNBacqLatest");

// One holding of one kind throughout: the table the taper comes from and the percentage relieved.
struct SingleCase {
    const char *name;
    bool business;
    const char *acquired;
    const char *disposed;
    QString table;
    float relieved;
};

// Figures from: [H] Hansard HC Deb 17 December 2001 vol 377 c28W, "Taper Relief" (long-held assets,
// % chargeable by tax year); [W] the hand-worked holdings of the rate data notes (delivery/data/
// SOURCES.md: TCGA 1992 s.2A as enacted, FA 2000, FA 2002 s.46, Sch A1 para 2(1), the bonus year);
// [I] IRIS taper relief guide ("an asset acquired 1/1/98 and disposed of 6/4/99: 2 year taper
// rate"); [D] docstoc "Capital Gains Tax Comparison", scenario 1 (ii): 5 years, 75% relieved.
const SingleCase kSingleCases[] = {
    // [H] long held, acquired 01/01/1995: business 85/75/50% and non-business 100/95/90% chargeable.
    {"HansardBusiness1999", true, "01/01/1995", "01/10/1999", kB2000acq98, 15},
    {"HansardBusiness2000", true, "01/01/1995", "01/10/2000", kB2002acq98, 25},
    {"HansardBusiness2001", true, "01/01/1995", "01/10/2001", kB2002acq98, 50},
    {"HansardNonBusiness1999", false, "01/01/1995", "01/10/1999", kNB170398, 0},
    {"HansardNonBusiness2000", false, "01/01/1995", "01/10/2000", kNB170398, 5},
    {"HansardNonBusiness2001", false, "01/01/1995", "01/10/2001", kNB170398, 10},
    // The 2000 change: 05/04/2000 still takes the FA 1998 ranges (bonus year), 06/04/2000 the FA 2000 bands.
    {"Business05042000", true, "01/01/1995", "05/04/2000", kB2000acq98, 15},
    {"Business06042000", true, "01/01/1995", "06/04/2000", kB2002acq98, 25},
    // The 2002 change: 05/04/2002 still takes the FA 2000 bands, 06/04/2002 the FA 2002 years.
    {"Business05042002", true, "01/01/1995", "05/04/2002", kB2002acq98, 50},
    {"Business06042002", true, "01/01/1995", "06/04/2002", kBLatest, 75},
    // Acquired on or before 05/04/1998 against after it, disposal 01/06/2001.
    {"Business05041998", true, "05/04/1998", "01/06/2001", kB2002acq98, 50},
    {"Business06041998", true, "06/04/1998", "01/06/2001", kB2002Latest, 50},
    {"NonBusiness05041998", false, "05/04/1998", "01/06/2001", kNB050498, 5},
    {"NonBusiness06041998", false, "06/04/1998", "01/06/2001", kNBLatest, 5},
    // The bonus year belongs to assets held before 17 March 1998 ([W], [H]); 17/03/1998 has none.
    {"NonBusiness16031998", false, "16/03/1998", "06/04/2001", kNB170398, 10},
    {"NonBusiness17031998", false, "17/03/1998", "06/04/2001", kNB050498, 5},
    {"NonBusiness18031998", false, "18/03/1998", "06/04/2001", kNB050498, 5},
    {"Business16031998", true, "16/03/1998", "01/05/1999", kB2000acq98, 15},
    {"Business17031998", true, "17/03/1998", "01/05/1999", kB2000acq98, 7.5},
    // [W] hand-worked holdings.
    {"WorkedNonBusiness1990", false, "01/01/1990", "01/07/2003", kNB170398, 20},
    {"WorkedNonBusiness2001", false, "16/03/1998", "05/04/2001", kNB170398, 5},
    {"WorkedNonBusiness2004", false, "20/03/1998", "10/05/2004", kNB050498, 20},
    {"WorkedNonBusiness2007", false, "20/03/1998", "06/04/2007", kNB050498, 35},
    {"WorkedNonBusinessFourYears", false, "10/06/1999", "09/06/2004", kNBLatest, 10},
    {"WorkedNonBusinessNoYear", false, "10/06/2002", "09/06/2003", kNBLatest, 0},
    {"WorkedBusinessBonus", true, "01/01/1995", "01/05/1999", kB2000acq98, 15},
    {"IrisBusinessBonus", true, "01/01/1998", "06/04/1999", kB2000acq98, 15},
    {"WorkedBusinessNoBonusNoYear", true, "25/03/1998", "01/05/1998", kB2000acq98, 0},
    {"WorkedBusinessNoBonusOneYear", true, "25/03/1998", "01/05/1999", kB2000acq98, 7.5},
    {"WorkedBusinessDayShort", true, "01/07/1998", "30/06/1999", kB2000Latest, 0},
    {"WorkedBusinessAnniversary", true, "01/07/1998", "01/07/1999", kB2000Latest, 7.5},
    {"WorkedBusinessTwoYears2001", true, "01/07/1998", "30/06/2001", kB2002Latest, 25},
    {"WorkedBusinessThreeYears2001", true, "01/07/1998", "01/07/2001", kB2002Latest, 50},
    {"WorkedBusiness2003", true, "01/01/1990", "01/05/2003", kBLatest, 75},
    // Years held: an anniversary on the disposal date counts as a completed year.
    {"YearsHeldDayBefore", true, "10/06/2002", "09/06/2003", kBLatest, 0},
    {"YearsHeldFirstAnniversary", true, "10/06/2002", "10/06/2003", kBLatest, 50},
    {"YearsHeldSecondAnniversary", true, "10/06/2002", "10/06/2004", kBLatest, 75},
    // An anniversary of 29 February falls on 28 February.
    {"LeapDayBeforeAnniversary", true, "29/02/2004", "27/02/2005", kBLatest, 0},
    {"LeapDayAnniversary", true, "29/02/2004", "28/02/2005", kBLatest, 50},
    // [D] five years, disposal on the last day before the 2008 reform.
    {"DocstocFiveYears", true, "05/04/2003", "05/04/2008", kBLatest, 75},
};

void PrintTo(const SingleCase &c, std::ostream *os)
{
    *os << c.name;
}

class clsTaperTableTest : public DeliveredDatabaseTest, public ::testing::WithParamInterface<SingleCase> {};

} // namespace

TEST_P(clsTaperTableTest, TakesTheTableAndPercentageOfTheDates)
{
    const SingleCase &c = GetParam();
    clsAssetStatuses assets;
    setPeriods(assets, {{c.business, c.acquired, c.disposed}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 10000;
    taper.CalculateTaperRelief(gain, 0, date(c.acquired), date(c.disposed), assets);

    EXPECT_EQ(taper.AcquisitionType(), c.business ? "Business" : "Non-Business");
    EXPECT_EQ(taper.TaperTableUsed(), QStringList{c.table});
    ASSERT_EQ(taper.ReliefPercentage().size(), 1);
    EXPECT_FLOAT_EQ(taper.ReliefPercentage()[0], c.relieved);
    EXPECT_NEAR(gain, 10000.0 * c.relieved / 100, 0.001);
    EXPECT_NEAR(taper.GainRelieved(c.business ? 0 : 1), gain, 1e-9);
    EXPECT_EQ(taper.GainRelieved(c.business ? 1 : 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, clsTaperTableTest, ::testing::ValuesIn(kSingleCases),
                         [](const ::testing::TestParamInfo<SingleCase> &info) { return info.param.name; });

namespace {
using clsTaperTest = DeliveredDatabaseTest;
}

// The tables are read once; a run of the upgrade chain, which is what changes them, is seen at once.
TEST_F(clsTaperTest, TakesTheTablesAsTheUpgradeChainLeavesThem)
{
    const auto relieved = [this] {
        clsAssetStatuses assets;
        setPeriods(assets, {{false, "10/06/1999", "09/06/2004"}});
        clsTaper taper;
        taper.SetDatabase(database());
        double gain = 10000;
        taper.CalculateTaperRelief(gain, 0, date("10/06/1999"), date("09/06/2004"), assets);
        return taper.ReliefPercentage().value(0);
    };
    EXPECT_FLOAT_EQ(relieved(), 10);
    database().Execute(QStringLiteral("UPDATE tblTaperNBacqLatest SET sngGainRelieved = 12 WHERE sngGainRelieved = 10"));
    modSetupGlobal::UpdateDatabase(database());
    EXPECT_FLOAT_EQ(relieved(), 12);
}

// docstoc "Capital Gains Tax Comparison", scenario 1 (ii): gain 1,500,000, business taper 1,125,000.
TEST_F(clsTaperTest, RelievesThePublishedBusinessTaper)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "05/04/2003", "01/01/2008"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 1500000;
    taper.CalculateTaperRelief(gain, 2500, date("05/04/2003"), date("05/04/2008"), assets);

    EXPECT_DOUBLE_EQ(gain, 1125000);
    EXPECT_EQ(taper.StartingValue(), 1500000);
    EXPECT_EQ(taper.LossesBusiness(), 2500);
    EXPECT_EQ(taper.LossesNonBusiness(), 0);
    // The last period is fitted to the disposal date.
    EXPECT_EQ(assets.assets().last()->DateMax(), date("05/04/2008"));
    EXPECT_EQ(taper.MixedSplit(true), "");
    EXPECT_EQ(taper.PriorToSplitRelief_MixedOnly(true), 0);
}

TEST_F(clsTaperTest, TakesAnEmptyAcquisitionDateAsTheFirstOfJanuary1900)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/01/1995", "01/05/1999"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 1000;
    taper.CalculateTaperRelief(gain, 0, vb::Date(0), date("01/05/1999"), assets);

    // The bonus-year range row starts on 01/01/1900: 2 years, 15% relieved.
    EXPECT_DOUBLE_EQ(gain, 150);
}

TEST_F(clsTaperTest, GivesNothingWithoutPeriodsAndLeavesANegativeGain)
{
    clsAssetStatuses assets;
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 5000;
    taper.CalculateTaperRelief(gain, 300, date("01/01/1995"), date("01/10/2001"), assets);
    EXPECT_EQ(gain, 0);
    EXPECT_EQ(taper.LossesBusiness(), 0);
    EXPECT_EQ(taper.AcquisitionType(), "");
    EXPECT_TRUE(taper.TaperTableUsed().isEmpty());
    EXPECT_TRUE(taper.ReliefPercentage().isEmpty());

    setPeriods(assets, {{true, "01/01/1995", "01/10/2001"}});
    double negative = -50;
    taper.CalculateTaperRelief(negative, 0, date("01/01/1995"), date("01/10/2001"), assets);
    EXPECT_EQ(negative, -50);
    EXPECT_EQ(taper.AcquisitionType(), "");
    EXPECT_EQ(taper.StartingValue(), 5000);

    double zero = 0;
    taper.CalculateTaperRelief(zero, 0, date("01/01/1995"), date("01/10/2001"), assets);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(taper.AcquisitionType(), "Business");
}

// Acquired 01/07/2000, disposed of 01/07/2004: business 75% (FA 2002, two years or more), non-business
// 10% (four whole years). 730 business days and 732 non-business days of 1462.
TEST_F(clsTaperTest, SplitsAMixedGainByDaysAndSetsLossesAgainstTheLowerPart)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/07/2000", "30/06/2002"}, {false, "01/07/2002", "01/07/2004"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 100000;
    taper.CalculateTaperRelief(gain, 10000, date("01/07/2000"), date("01/07/2004"), assets);

    EXPECT_EQ(taper.AcquisitionType(), "Mixed");
    EXPECT_EQ(taper.TaperTableUsed(), (QStringList{kBLatest, kNBLatest}));
    EXPECT_EQ(taper.MixedStartDateType(), "Acquisition Date");
    EXPECT_EQ(taper.MixedStartDate(), date("01/07/2000"));
    EXPECT_EQ(taper.MixedSplit(true), "49.93");
    EXPECT_EQ(taper.MixedSplit(false), "50.07");
    EXPECT_EQ(taper.PriorToSplitRelief_MixedOnly(true), 75);
    EXPECT_EQ(taper.PriorToSplitRelief_MixedOnly(false), 10);
    // Gross 110000: business part 54923, non-business part 55077 less the losses, 45077.
    EXPECT_EQ(taper.LossesBusiness(), 0);
    EXPECT_EQ(taper.LossesNonBusiness(), 10000);
    EXPECT_NEAR(taper.GainRelieved(0), 54923 * 0.75, 0.01);
    EXPECT_NEAR(taper.GainRelieved(1), 45077 * 0.1, 0.01);
    EXPECT_NEAR(gain, 54923 * 0.75 + 45077 * 0.1, 0.01);
    // Each part's relief as a share of the whole gain.
    ASSERT_EQ(taper.ReliefPercentage().size(), 2);
    EXPECT_NEAR(taper.ReliefPercentage()[0], 41.19225, 0.0001);
    EXPECT_NEAR(taper.ReliefPercentage()[1], 4.5077, 0.0001);
}

// Acquired 01/07/2002, disposed of 01/03/2003: both sides relieve 0%, so the losses go first against
// the business part. 123 business days and 121 non-business days.
TEST_F(clsTaperTest, SetsLossesFirstAgainstTheBusinessPartOnEqualPercentages)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/07/2002", "31/10/2002"}, {false, "01/11/2002", "01/03/2003"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 9000;
    taper.CalculateTaperRelief(gain, 1000, date("01/07/2002"), date("01/03/2003"), assets);

    EXPECT_EQ(taper.LossesBusiness(), 1000);
    EXPECT_EQ(taper.LossesNonBusiness(), 0);
    EXPECT_EQ(gain, 0);
}

// 731 days each side: the non-business half of a gross 10000 is exactly the losses of 5000.
TEST_F(clsTaperTest, SetsLossesEqualToThePartWhollyAgainstIt)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/07/2000", "01/07/2002"}, {false, "02/07/2002", "01/07/2004"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 5000;
    taper.CalculateTaperRelief(gain, 5000, date("01/07/2000"), date("01/07/2004"), assets);

    EXPECT_EQ(taper.LossesNonBusiness(), 5000);
    EXPECT_EQ(taper.LossesBusiness(), 0);
    EXPECT_DOUBLE_EQ(taper.GainRelieved(0), 3750);
    EXPECT_DOUBLE_EQ(taper.GainRelieved(1), 0);
    EXPECT_DOUBLE_EQ(gain, 3750);
}

TEST_F(clsTaperTest, StartsTheMixedSplitAtTheLatestOfTheThreeDates)
{
    struct StartCase {
        const char *acquired;
        const char *disposed;
        const char *type;
        const char *start;
    };
    const StartCase cases[] = {
        {"01/01/1995", "01/07/2003", "06/04/1998", "06/04/1998"},
        {"01/01/1990", "01/07/2009", "Ten years before Disposal Date", "01/07/1999"},
        {"06/04/1998", "01/07/2003", "Acquisition Date", "06/04/1998"},
        {"06/04/1998", "06/04/2008", "Acquisition Date", "06/04/1998"},
        // The ten years before 29 February end on 28 February.
        {"01/01/1990", "29/02/2012", "Ten years before Disposal Date", "28/02/2002"},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.disposed);
        clsAssetStatuses assets;
        setPeriods(assets, {{false, c.acquired, "31/12/2001"}, {true, "01/01/2002", c.disposed}});
        clsTaper taper;
        taper.SetDatabase(database());
        double gain = 1000;
        taper.CalculateTaperRelief(gain, 0, date(c.acquired), date(c.disposed), assets);
        EXPECT_EQ(taper.MixedStartDateType(), c.type);
        EXPECT_EQ(taper.MixedStartDate(), date(c.start));
    }
}

TEST_F(clsTaperTest, CountsTwoBusinessPeriodsAsMixedWithNoNonBusinessShare)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/07/2000", "30/06/2002"}, {true, "01/07/2002", "01/07/2004"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 1000;
    taper.CalculateTaperRelief(gain, 0, date("01/07/2000"), date("01/07/2004"), assets);

    EXPECT_EQ(taper.AcquisitionType(), "Mixed");
    EXPECT_EQ(taper.MixedSplit(true), "100.00");
    EXPECT_EQ(taper.MixedSplit(false), "0.00");
    EXPECT_DOUBLE_EQ(gain, 750);
}

TEST_F(clsTaperTest, ReportsASplitThatDoesNotTotalAndGoesOn)
{
    env.answers()
        .expect("Relief split doesn't total to 100% (75.03)", ui::vbOK)
        .icon(ui::vbCritical)
        .title("Internal Error");
    clsAssetStatuses assets;
    // A year missing between the periods: 365 + 732 of 1462 days.
    setPeriods(assets, {{true, "01/07/2000", "30/06/2001"}, {false, "01/07/2002", "01/07/2004"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 100000;
    taper.CalculateTaperRelief(gain, 0, date("01/07/2000"), date("01/07/2004"), assets);

    EXPECT_EQ(taper.AcquisitionType(), "Mixed");
    EXPECT_GT(gain, 0);
}

// Disposed of on 05/04/1998, before the split could start on 06/04/1998: no day to share out.
TEST_F(clsTaperTest, GivesAMixedHoldingWithoutDaysAfterTheStartNoRelief)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/01/1995", "31/12/1996"}, {false, "01/01/1997", "05/04/1998"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 20000;
    taper.CalculateTaperRelief(gain, 0, date("01/01/1995"), date("05/04/1998"), assets);

    EXPECT_EQ(gain, 0);
    EXPECT_EQ(taper.AcquisitionType(), "Mixed");
    EXPECT_EQ(taper.MixedSplit(true), "0.00");
    EXPECT_EQ(taper.MixedSplit(false), "0.00");
    EXPECT_TRUE(env.answers().messages().isEmpty());
}

TEST_F(clsTaperTest, RaisesTheMissingRecordErrorForADisposalBeforeTheAcquisition)
{
    clsAssetStatuses assets;
    setPeriods(assets, {{true, "01/07/2003", "01/07/2003"}});
    clsTaper taper;
    taper.SetDatabase(database());

    double gain = 1000;
    try {
        taper.CalculateTaperRelief(gain, 0, date("01/07/2003"), date("30/06/2003"), assets);
        FAIL() << "no error";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

// The workings windows make a fresh object and read the tables through the program's open database.
TEST_F(clsTaperTest, ReadsTheMainDatabaseWhenGivenNone)
{
    modSetupGlobal::objActiveDetails = std::make_shared<clsActiveDetails>();
    modSetupGlobal::objActiveDetails->dbMain = database();
    clsAssetStatuses assets;
    setPeriods(assets, {{false, "01/01/1995", "01/10/2000"}});
    clsTaper taper;

    double gain = 1000;
    taper.CalculateTaperRelief(gain, 0, date("01/01/1995"), date("01/10/2000"), assets);
    modSetupGlobal::objActiveDetails.reset();

    EXPECT_DOUBLE_EQ(gain, 50);
}
