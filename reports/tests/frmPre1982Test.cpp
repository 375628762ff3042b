// The March 1982 comparison, opened from the acquisition window for an asset held on 31 March 1982:
// both columns and the result of comparing them.
#include "reports/tests/WorkingsFixture.h"

#include "platform/basic/Format.h"
#include "reports/frmPre1982.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using Comparison = class frmPre1982;

// Acquired 01/01/1980, disposed 01/10/1999: one indexation of 1.047 on the larger of the cost and the
// 31 March 1982 value serves both columns.
struct ComparisonCase {
    const char *name;
    const char *value1982;
    const char *cost;
    const char *proceeds;
    QStringList rebased; // 31 March 1982 column: unindexed gain, less indexation, gain/loss
    QStringList onCost;  // cost column
    const char *result;
    bool noGainOrLoss;
};

void PrintTo(const ComparisonCase &c, std::ostream *os)
{
    *os << c.name;
}

const ComparisonCase kCases[] = {
    {"TheSmallerGain", "20000", "16000", "100000", {"£80,000", "£20,940", "£59,060"},
     {"£84,000", "£20,940", "£63,060"}, "£59,060", false},
    {"NoGainOnCost", "8000", "10000", "13000", {"£5,000", "£5,000", "£0"}, {"£3,000", "£3,000", "£0"}, "£0", true},
    {"ALossOnCostAndAGainOnTheValue", "10000", "30000", "20000", {"£10,000", "£10,000", "£0"},
     {"-£10,000", "n/a", "-£10,000"}, "£0", false},
    {"TwoLossesGiveTheSmaller", "24000", "21000", "20000", {"-£4,000", "n/a", "-£4,000"},
     {"-£1,000", "n/a", "-£1,000"}, "-£1,000", false},
};

class frmPre1982Test : public WorkingsTest, public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(frmPre1982Test, SetsTheValueBesideTheCostAndComparesThem)
{
    const ComparisonCase &c = GetParam();
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", c.cost, c.proceeds, c.value1982});
    ASSERT_TRUE(w.cmd1982.Visible());
    withDialog<Comparison>(w.cmd1982, [&](Comparison &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Pre 31 March 1982 Acquisition Calculations"));
        const QString proceeds = vb::Format(vb::Variant(QLatin1String(c.proceeds)), QStringLiteral("£#,##0"));
        EXPECT_EQ(d.lblDisposalProceeds[0].Caption(), proceeds);
        EXPECT_EQ(d.lblDisposalProceeds[1].Caption(), proceeds);
        EXPECT_EQ(d.lblCost[0].Caption(), vb::Format(vb::Variant(QLatin1String(c.value1982)), QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lblCost[1].Caption(), vb::Format(vb::Variant(QLatin1String(c.cost)), QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lblCostLabel[0].Caption(), QStringLiteral("Cost (31/03/1982)"));
        EXPECT_EQ(d.lblCostLabel[1].Caption(), QStringLiteral("Cost (01/01/1980)"));
        EXPECT_EQ((QStringList{d.lblUnindexedGain[0].Caption(), d.lblMinusIndexation[0].Caption(), d.lblGain[0].Caption()}),
                  c.rebased);
        EXPECT_EQ((QStringList{d.lblUnindexedGain[1].Caption(), d.lblMinusIndexation[1].Caption(), d.lblGain[1].Caption()}),
                  c.onCost);
        EXPECT_EQ(d.lblChargeableGain[1].Caption(), QString::fromUtf8(c.result));
        EXPECT_EQ(d.lblOldNoLossOrGain.Visible(), c.noGainOrLoss);
        // The window's own chain comes to the same gain (it shows no loss as its gain).
        if (!c.result[0] || c.result[0] != '-')
            EXPECT_EQ(d.lblChargeableGain[1].Caption(), w.lblIndexGain[1].Caption());
        click(d.cmdOK);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, frmPre1982Test, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
