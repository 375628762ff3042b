// The amount boxes and the results panel of the acquisition window as a user types.
#include "entry/tests/AcquisitionWindowFixture.h"

#include "engine/clsAcquisition.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/OleColor.h"
#include "startup/modSetupGlobal.h"

#include <QTest>

#include <cstring>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// Adds the dated window that the cases start from. Within them, enter() types and leaves the box,
// while type() stays in it, so a case can check the figures both before and after the box is
// rewritten.
class frmAcqAmountsTest : public AcquisitionWindowTest {
protected:
    // A window with both dates entered, an individual taxpayer.
    frmAcq &dated(const char *acquired, const char *disposed)
    {
        frmAcq &w = open(1);
        w.cmbStatus.setListIndex(0);
        enter(w.dtxAcquisition, QLatin1String(acquired));
        enter(w.dtxDisposal, QLatin1String(disposed));
        return w;
    }
};

// Checks that the results follow each keystroke while the box still has the focus. The box keeps
// the plain digits, 1234, while the labels already show £1,234.
TEST_F(frmAcqAmountsTest, EveryKeyInTheProceedsReachesTheResults)
{
    frmAcq &w = dated("15/06/1990", "15/06/1999");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    const struct {
        const char *typed;
        const char *proceeds;
        const char *gain;
    } keys[] = {{"1", "£1", "-£9,999"}, {"12", "£12", "-£9,988"}, {"123", "£123", "-£9,877"},
                {"1234", "£1,234", "-£8,766"}, {"12345", "£12,345", "£2,345"}};
    w.txtProceeds.SetFocus();
    for (const auto &key : keys) {
        // Sends only the last character of the entry, because the earlier keys are already in the
        // box: for "123" it sends 3 after 12. The rows must therefore stay in order, each one
        // character longer than the one before.
        QTest::keyClick(w.txtProceeds.widget(), key.typed[strlen(key.typed) - 1]);
        EXPECT_EQ(w.txtProceeds.Text(), QLatin1String(key.typed));
        EXPECT_EQ(w.lblProceeds[1].Caption(), QString::fromUtf8(key.proceeds)) << key.typed;
        EXPECT_EQ(w.lblNetProceeds[1].Caption(), QString::fromUtf8(key.proceeds)) << key.typed;
        EXPECT_EQ(w.lblGainB4IndexAllow[1].Caption(), QString::fromUtf8(key.gain)) << key.typed;
    }
    // A loss before indexation has no allowance; 12,345 less 10,000 indexed at 0.283 from June 1990.
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£2,345"));
    // 10,000 at 0.283 would be 2,830, more than the gain of 2,345, so the allowance stops at
    // 2,345. Indexation brings a gain down to nothing but does not turn it into a loss.
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£0"));
    // This label shows a nil amount as a bare 0, without the pound sign that the labels around it
    // carry.
    EXPECT_EQ(w.lblGainBeforeTaper[1].Caption(), QStringLiteral("0"));
    EXPECT_EQ(w.lblTaperRelief[1].Caption(), QStringLiteral("£0"));
}

// A letter clears the whole entry instead of being ignored, and the results follow at once: with
// no cost, the gain equals the proceeds of 50,000. The relief box treats letters differently and
// keeps the digits around them.
TEST_F(frmAcqAmountsTest, ALetterEmptiesTheBoxAndTheCostBecomesNothing)
{
    frmAcq &w = dated("15/06/2000", "15/06/2003");
    enter(w.txtProceeds, QStringLiteral("50000"));
    type(w.txtAcqCost, QStringLiteral("12"));
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£12"));
    QTest::keyClick(w.txtAcqCost.widget(), 'a');
    EXPECT_EQ(w.txtAcqCost.Text(), QString());
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblGainB4IndexAllow[1].Caption(), QStringLiteral("£50,000"));
}

// A half pound goes up: 1234.5 counts as 1,235, where rounding to the even number would give
// 1,234. The label rounds while the user types, but the box keeps the typed text until it is left.
TEST_F(frmAcqAmountsTest, LeavingABoxShowsTheWholePoundsComputedWith)
{
    frmAcq &w = dated("15/06/2000", "15/06/2003");
    type(w.txtProceeds, QStringLiteral("1234.5"));
    EXPECT_EQ(w.lblProceeds[1].Caption(), QStringLiteral("£1,235"));
    leave(w);
    EXPECT_EQ(w.txtProceeds.Text(), QStringLiteral("1,235"));
    // The object holds the rounded figure too, so the net proceeds below are 1,235 - 100 = 1,135,
    // with no pence carried along.
    EXPECT_DOUBLE_EQ(w.objAcq->NetProceeds(), 1235);
    enter(w.txtDispIncidental, QStringLiteral("99.5"));
    EXPECT_EQ(w.txtDispIncidental.Text(), QStringLiteral("100"));
    EXPECT_EQ(w.lblIncidentalDisposalCosts[1].Caption(), QStringLiteral("£100"));
    EXPECT_EQ(w.lblNetProceeds[1].Caption(), QStringLiteral("£1,135"));
}

// Tax is due on 31 January after the end of the tax year of disposal, and that year ends on 5
// April. So 06/04/2005 falls in 2005/06 and gives 31/01/2007, while one day earlier gives
// 31/01/2006.
TEST_F(frmAcqAmountsTest, TheDisposalDateGivesTheDueDateAndTheProceedsCaption)
{
    frmAcq &w = dated("01/01/2000", "06/04/2005");
    EXPECT_EQ(w.lblDueDate[1].Caption(), QStringLiteral("31/01/2007"));
    EXPECT_EQ(w.lblPelmarDue.Caption(), QStringLiteral("Pelmar due 31/01/2007"));
    EXPECT_EQ(w.lblProceeds[0].Caption(), QStringLiteral("Proceeds (06/04/2005) :"));
    w.dtxDisposal.setText(QString());
    enter(w.dtxDisposal, QStringLiteral("05/04/2005"));
    EXPECT_EQ(w.lblDueDate[1].Caption(), QStringLiteral("31/01/2006"));
}

// Covers both ways of having no disposal date: a box never filled, and one cleared after a due
// date was shown. The old due date must not survive the clearing.
TEST_F(frmAcqAmountsTest, NoDisposalDateShowsNoDueDate)
{
    frmAcq &w = open(1);
    EXPECT_EQ(w.lblDueDate[1].Caption(), QString());
    enter(w.dtxDisposal, QStringLiteral("06/04/2005"));
    ASSERT_EQ(w.lblDueDate[1].Caption(), QStringLiteral("31/01/2007"));
    w.dtxDisposal.setText(QString());
    // Focusing the cleared box and leaving it again takes the window through the same step as a
    // user who deletes the date.
    w.dtxDisposal.SetFocus();
    leave(w);
    EXPECT_EQ(w.lblDueDate[1].Caption(), QString());
    EXPECT_EQ(w.lblPelmarDue.Caption(), QStringLiteral("Pelmar due "));
}

TEST_F(frmAcqAmountsTest, The1982ValueGivesTheSmallerIndexedGainWithoutAnElection)
{
    frmAcq &w = dated("15/06/1980", "15/06/1999");
    // The acquisition lies before 31 March 1982, so both the value box and the election are open
    // to the user.
    ASSERT_TRUE(w.txt1982.Enabled());
    ASSERT_TRUE(w.chkRebasing.Enabled());
    enter(w.txtAcqCost, QStringLiteral("20000"));
    enter(w.txt1982, QStringLiteral("30000"));
    enter(w.txtProceeds, QStringLiteral("100000"));
    // Indexed on the greater 1982 value from March 1982: 30,000 at 1.047 = 31,410. The cost basis
    // gives 80,000 - 31,410, the 1982 basis 70,000 - 31,410, which is smaller.
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblIncidentalAcquisitionCosts[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblGainB4IndexAllow[1].Caption(), QStringLiteral("£70,000"));
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£31,410"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£38,590"));
    EXPECT_TRUE(w.objAcq->FinalResultUsing82Value());

    // A cost above the 1982 value is indexed itself and gives the smaller gain on cost.
    w.txtAcqCost.setText(QString());
    // On cost the gain is 60,000 - 41,880 = 18,120; on the 1982 value it would be 70,000 - 41,880
    // = 28,120. The cost basis is now the smaller, so the flag for the 1982 value turns false.
    enter(w.txtAcqCost, QStringLiteral("40000"));
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£40,000"));
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£41,880"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£18,120"));
    EXPECT_FALSE(w.objAcq->FinalResultUsing82Value());
}

// The same figures without the election give 18,120 on the cost of 40,000. With it the cost drops
// out altogether, as the basis and also as the amount indexed: 70,000 - 31,410 = 38,590.
TEST_F(frmAcqAmountsTest, TheRebasingElectionTakesThe1982ValueWhateverTheCost)
{
    frmAcq &w = dated("15/06/1980", "15/06/1999");
    enter(w.txtAcqCost, QStringLiteral("40000"));
    enter(w.txt1982, QStringLiteral("30000"));
    enter(w.txtProceeds, QStringLiteral("100000"));
    QTest::mouseClick(w.chkRebasing.widget(), Qt::LeftButton);
    ASSERT_EQ(w.chkRebasing.Value(), ui::vbChecked);
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£31,410"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£38,590"));
    EXPECT_FALSE(w.cmd1982.Visible());
}

// Entering another disposal date must not undo the tick or part the check box from the object's
// blnRebase. The gain stays at 38,590 because indexation for an individual stops at April 1998,
// before both disposal dates; a lost election would show 18,120 instead.
TEST_F(frmAcqAmountsTest, TheTickedElectionHoldsWhenTheDisposalDateChanges)
{
    frmAcq &w = dated("15/06/1980", "15/06/1999");
    enter(w.txtAcqCost, QStringLiteral("40000"));
    enter(w.txt1982, QStringLiteral("30000"));
    enter(w.txtProceeds, QStringLiteral("100000"));
    QTest::mouseClick(w.chkRebasing.widget(), Qt::LeftButton);
    ASSERT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£38,590"));
    w.dtxDisposal.setText(QString());
    enter(w.dtxDisposal, QStringLiteral("15/06/2000"));
    EXPECT_EQ(w.chkRebasing.Value(), ui::vbChecked);
    EXPECT_TRUE(w.objAcq->blnRebase);
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£38,590"));
}

// Before indexation the cost basis gives 50,000 - 10,000 = 40,000 gain and the 1982 basis 50,000 -
// 60,000 = 10,000 loss. With opposite signs neither figure is used, and the result is nil.
TEST_F(frmAcqAmountsTest, AGainOnOneBasisAndALossOnTheOtherGivesNothing)
{
    frmAcq &w = dated("15/06/1980", "15/06/1999");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txt1982, QStringLiteral("60000"));
    enter(w.txtProceeds, QStringLiteral("50000"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblChargeableGain[1].Caption(), QStringLiteral("£0"));
}

TEST_F(frmAcqAmountsTest, On1982BasisOnlyTheItemsFromMarch1982AreAddedAndIndexed)
{
    // The items are stored before the window opens, so that it has them when it first works out
    // its figures.
    storeItem(1, "15/06/1981", 5000);
    storeItem(1, "15/06/1990", 2000);
    frmAcq &w = dated("15/06/1980", "15/06/1999");
    // The 1981 item of 5,000 is left out even before a 1982 value is typed.
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£2,000"));
    enter(w.txtAcqCost, QStringLiteral("20000"));
    enter(w.txt1982, QStringLiteral("30000"));
    enter(w.txtProceeds, QStringLiteral("100000"));
    // 30,000 at 1.047 and 2,000 from June 1990 at 0.283: 31,410 + 566.
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£32,000"));
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£31,976"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£36,024"));
}

// The cost of 10,000, its incidental costs of 500 and the 1981 item all drop out. What remains is
// 30,000 + 2,000 = 32,000, and 100,000 - 32,000 = 68,000 is the gain, with no indexation or taper
// after April 2008.
TEST_F(frmAcqAmountsTest, From2008The1982ValueStandsAsTheCostWithTheLaterItems)
{
    storeItem(1, "15/06/1981", 5000);
    storeItem(1, "15/06/1990", 2000);
    frmAcq &w = dated("15/06/1980", "01/06/2009");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtAcqIncidental, QStringLiteral("500"));
    enter(w.txt1982, QStringLiteral("30000"));
    enter(w.txtProceeds, QStringLiteral("100000"));
    EXPECT_EQ(w.lblAcquisitionCost[1].Caption(), QStringLiteral("£30,000"));
    EXPECT_EQ(w.lblIncidentalAcquisitionCosts[1].Caption(), QStringLiteral("£0"));
    EXPECT_EQ(w.lblEnhancementExpenditure.Caption(), QStringLiteral("£2,000"));
    EXPECT_EQ(w.lblAcqSubTotal[1].Caption(), QStringLiteral("£32,000"));
    EXPECT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£68,000"));
    // The caption is still set to n/a although the label is hidden, so code reading the caption
    // finds no stale amount.
    EXPECT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("n/a"));
    EXPECT_EQ(w.lblTaperRelief[1].Caption(), QStringLiteral("n/a"));
    EXPECT_FALSE(w.lblIndexationAllowance[1].Visible());
}

// The boundary case, relief equal to the gain: 10,000 - 9,000 = 1,000, less 1,000. The asset was
// acquired after April 1998, so no indexation enters into it.
TEST_F(frmAcqAmountsTest, AReliefAsLargeAsTheGainLeavesNothingToTax)
{
    frmAcq &w = dated("15/06/2000", "15/06/2003");
    enter(w.txtAcqCost, QStringLiteral("9000"));
    enter(w.txtProceeds, QStringLiteral("10000"));
    ASSERT_EQ(w.lblIndexGain[1].Caption(), QStringLiteral("£1,000"));
    enter(w.txtRelief, QStringLiteral("1000"));
    EXPECT_EQ(w.lblGainBeforeTaper[1].Caption(), QStringLiteral("0"));
    EXPECT_EQ(w.lblChargeableGain[1].Caption(), QStringLiteral("£0"));
}

TEST_F(frmAcqAmountsTest, TheReliefBoxTakesDigitsOnlyAndEmptyMeansTheClaimsTotal)
{
    frmAcq &w = dated("15/06/2000", "15/06/2003");
    // The claims total (nothing) is in the box after the disposal date.
    EXPECT_EQ(w.txtRelief.Text(), QStringLiteral("0"));
    w.txtRelief.setText(QString());
    // The letters and the minus sign are dropped one by one and the digits stay, so a negative
    // relief cannot be typed here.
    type(w.txtRelief, QStringLiteral("1a2-b3"));
    EXPECT_EQ(w.txtRelief.Text(), QStringLiteral("123"));
    w.txtRelief.setText(QString());
    leave(w);
    EXPECT_EQ(w.txtRelief.Text(), QStringLiteral("0"));
    // A figure keeps every pound when the box is left (in single precision it would become 123,456,792).
    enter(w.txtRelief, QStringLiteral("123456789"));
    EXPECT_EQ(w.txtRelief.Text(), QStringLiteral("123,456,789"));
}

// One row of the relief limit test. typed goes into the relief box, warned says whether leaving it
// must bring up the message, and shown is the text expected afterwards. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct ReliefLimitCase {
    const char *name;
    const char *disposed;
    bool business;
    const char *typed;
    bool warned;
    const char *shown;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ReliefLimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class frmAcqReliefLimitTest : public frmAcqAmountsTest, public ::testing::WithParamInterface<ReliefLimitCase> {};

// The limit is taken from the stored eligible gain of 9,000, not from the window's gain of 19,000:
// 4/9 of 9,000 is 4,000. So 5,000 brings the warning and exactly 4,000 does not.
TEST_P(frmAcqReliefLimitTest, WarnsOfAReliefAboveFourNinthsOfTheEligibleGain)
{
    const ReliefLimitCase &c = GetParam();
    // One period over the whole ownership makes the asset either wholly business or wholly
    // non-business.
    storePeriod(1, 1, c.business, "01/06/2008", c.disposed);
    storeClaims(1, 9000);
    frmAcq &w = dated("01/06/2008", c.disposed);
    enter(w.txtAcqCost, QStringLiteral("1000"));
    enter(w.txtProceeds, QStringLiteral("20000"));
    // The answer must be queued before the box is left, because that is when the message appears.
    if (c.warned)
        env.answers()
            .expect("Entered relief exceeds 4/9th of the eligible gain of £9000", ui::vbOK)
            .icon(ui::vbInformation);
    w.txtRelief.setText(QString());
    enter(w.txtRelief, QLatin1String(c.typed));
    // Nothing pending means that the expected message was really shown, not merely allowed.
    EXPECT_EQ(env.answers().pending(), 0);
    // The figure typed stays, in whole pounds.
    EXPECT_EQ(w.txtRelief.Text(), QLatin1String(c.shown));
}

// The dates stand on either side of the change of 23 June 2010. From that day a wholly business
// asset takes 5,000 without a warning, while a non-business one is still warned.
INSTANTIATE_TEST_SUITE_P(
    Cases, frmAcqReliefLimitTest,
    ::testing::Values(ReliefLimitCase{"Above", "22/06/2010", true, "5000", true, "5,000"},
                      ReliefLimitCase{"Within", "22/06/2010", true, "4000", false, "4,000"},
                      ReliefLimitCase{"AllBusinessFrom23June2010", "23/06/2010", true, "5000", false, "5,000"},
                      ReliefLimitCase{"NonBusinessFrom23June2010", "23/06/2010", false, "5000", true, "5,000"}),
    [](const auto &info) { return std::string(info.param.name); });

// With the exemption emptied the whole gain is taxed: 30,000 - 10,000 = 20,000, at 18% 3,600. In
// this layout the due date has its own row, and the second tax line and the combined due label are
// hidden.
TEST_F(frmAcqAmountsTest, OneTaxLineUntil22June2010AtTheRateGiven)
{
    frmAcq &w = dated("01/06/2008", "22/06/2010");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("30000"));
    retype(w.txtAnnualExemption, QString());
    // The window gives the one rate of the period itself.
    EXPECT_EQ(w.cmbTaxRate.Text(), QStringLiteral("18"));
    EXPECT_FALSE(w.cmbTaxRate.Enabled());
    EXPECT_EQ(w.lblPelmar[0].Caption(), QStringLiteral("Pelmar at 18%"));
    EXPECT_EQ(w.lblPelmar[1].Caption(), QStringLiteral("£3,600"));
    EXPECT_TRUE(w.lblDueDate[1].Visible());
    EXPECT_FALSE(w.lblPelmar10[3].Visible());
    EXPECT_FALSE(w.lblPelmarDue.Visible());
    // The box is disabled, so the text is set from code. A rate that is not a number shows as _ in
    // the caption and gives no tax.
    w.cmbTaxRate.setText(QStringLiteral("x"));
    EXPECT_EQ(w.lblPelmar[0].Caption(), QStringLiteral("Pelmar at _%"));
    EXPECT_EQ(w.lblPelmar[1].Caption(), QStringLiteral("£0"));
}

// The claimed 30,000 is taxed at 10%, giving 3,000. The exemption goes wholly against the rest:
// 20,000 - 10,100 = 9,900, at 28% 2,772. Together they make 5,772, and the due date moves from its
// own row to the label for the two-line layout.
TEST_F(frmAcqAmountsTest, TwoTaxLinesFrom23June2010WhenPartOfTheGainIsRelieved)
{
    storePeriod(1, 1, true, "01/06/2008", "01/07/2011");
    storeClaims(1, 30000);
    frmAcq &w = dated("01/06/2008", "01/07/2011");
    enter(w.txtAcqCost, QStringLiteral("10000"));
    enter(w.txtProceeds, QStringLiteral("60000"));
    typeRate(w, QStringLiteral("28"));
    retype(w.txtAnnualExemption, QStringLiteral("10100"));
    // The chargeable gain is the figure before the exemption, so it still includes the 10,100.
    ASSERT_EQ(w.lblChargeableGain[1].Caption(), QStringLiteral("£50,000"));
    EXPECT_EQ(w.lblPelmar[0].Caption(), QStringLiteral("£9,900 Pelmar at 28%"));
    EXPECT_EQ(w.lblPelmar[1].Caption(), QStringLiteral("£2,772"));
    EXPECT_EQ(w.lblPelmar10[2].Caption(), QStringLiteral("£30,000 Pelmar at 10%"));
    EXPECT_EQ(w.lblPelmar10[3].Caption(), QStringLiteral("£3,000"));
    EXPECT_EQ(w.lblPelmar[2].Caption(), QStringLiteral("£5,772"));
    EXPECT_TRUE(w.lblPelmar10[3].Visible());
    EXPECT_TRUE(w.lblPelmar[2].Visible());
    EXPECT_TRUE(w.lblPelmarDue.Visible());
    EXPECT_FALSE(w.lblDueDate[1].Visible());
    // The object still answers the whole tax.
    EXPECT_NEAR(w.objAcq->Pelmar(), 5772, 0.01);
}

// No periods give an unknown type in grey, periods of both kinds give Mixed, and business alone
// gives Business. The result also goes into globals that the windows share, so they are checked
// straight after each window is opened.
TEST_F(frmAcqAmountsTest, TheAssetTypeFollowsThePeriods)
{
    frmAcq &w = open(1);
    w.DoActivation();
    EXPECT_EQ(w.lblAssetGeneral.Caption(), QStringLiteral("(Unknown)"));
    EXPECT_EQ(w.lblAssetGeneral.ForeColor(), static_cast<std::int32_t>(ui::vbGrayText));
    EXPECT_EQ(modSetupGlobal::intAllBusiness, 0);
    EXPECT_EQ(modSetupGlobal::strAssetGeneral, QStringLiteral("(Unknown)"));

    storePeriod(2, 1, false, "01/01/1990", "31/12/1999");
    storePeriod(2, 2, true, "01/01/2000", "31/12/2005");
    frmAcq &mixed = open(2);
    EXPECT_EQ(mixed.lblAssetGeneral.Caption(), QStringLiteral("Mixed"));
    EXPECT_EQ(mixed.lblAssetGeneral.ForeColor(), static_cast<std::int32_t>(ui::vbButtonText));
    // The flag is 0 for a mixed asset as well as for an unknown one; only the text in
    // strAssetGeneral tells the two apart.
    EXPECT_EQ(modSetupGlobal::intAllBusiness, 0);

    storePeriod(3, 1, true, "01/01/2000", "31/12/2005");
    open(3);
    EXPECT_EQ(modSetupGlobal::strAssetGeneral, QStringLiteral("Business"));
    EXPECT_EQ(modSetupGlobal::intAllBusiness, 1);
}

} // namespace
