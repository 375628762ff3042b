// The taper relief workings, opened from the acquisition window's button and link: each figure as the
// window's own chain gives it, the single and mixed layouts, and the taper tables behind the buttons.
#include "reports/tests/WorkingsFixture.h"

#include "engine/clsAssetStatuses.h"
#include "engine/clsTaper.h"
#include "reports/frmShowDataModal.h"
#include "reports/frmTaperCalc.h"

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using TaperWorkings = class frmTaperCalc;

class frmTaperCalcTest : public WorkingsTest {};

TEST_F(frmTaperCalcTest, ABusinessHoldingShowsThePublishedReliefInOneRow)
{
    // The published example: five whole years of business use, 75% relieved.
    storePeriod(1, 1, true, "05/04/2003", "05/04/2008");
    // The gain is 2,000,000 - 500,000 = 1,500,000; 75% of it is 1,125,000, which leaves 375,000
    // chargeable. The relief is asserted in the acquisition window first, so the comparisons below
    // rest on a known figure.
    frmAcq &w = typeIn({"05/04/2003", "05/04/2008", "500000", "2000000"});
    ASSERT_EQ(w.lblTaperRelief[1].Caption(), QStringLiteral("£1,125,000"));
    ASSERT_TRUE(w.cmdCalcTaper.Enabled());
    withDialog<TaperWorkings>(w.cmdCalcTaper, [&](TaperWorkings &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Taper Relief Calculation"));
        EXPECT_EQ(d.lblType.Caption(), QStringLiteral("Business"));
        EXPECT_EQ(d.lblA.Caption(), QStringLiteral("05/04/2003"));
        EXPECT_EQ(d.lblD.Caption(), QStringLiteral("05/04/2008"));
        EXPECT_EQ(d.lblStartingValue[0].Caption(), QStringLiteral("Gain before Taper Relief:"));
        EXPECT_EQ(d.lblStartingValue[1].Caption(), w.lblGainBeforeTaper[1].Caption());
        EXPECT_EQ(d.lblTaperRelief[0].Caption(), QStringLiteral("Business relief"));
        EXPECT_EQ(d.lblTaperRelief[1].Caption(), QStringLiteral("75.0%"));
        EXPECT_EQ(d.lblTaperRelief[2].Caption(), w.lblTaperRelief[1].Caption());
        EXPECT_EQ(d.lblResult[1].Caption(), w.lblChargeableGain[1].Caption());
        EXPECT_EQ(d.lblResult[1].Caption(), QStringLiteral("£375,000"));
        // The single layout uses the low calculation frame; the mixed one needs 3930 for its
        // second row. The controls of that second row must be hidden as well, as checked below.
        EXPECT_EQ(d.frCalculation.Height(), 1920);
        EXPECT_TRUE(d.lblExplanation[0].Visible());
        EXPECT_EQ(d.lblExplanation[0].Caption(),
                  QStringLiteral("Simple business relief calculation. Click the button below to show the corresponding "
                                 "taper relief data table"));
        EXPECT_FALSE(d.cmdViewTable[1].Visible());
        EXPECT_FALSE(d.lblTaperRelief[4].Visible());
        EXPECT_FALSE(d.lblMixTotal.Visible());
        // Both positions follow from the frame height: the result frame stands 50 below the
        // calculation frame and the button 100 below the result frame, so resizing one without
        // moving the others fails here.
        EXPECT_NEAR(d.cmdOk.Top(), d.frResult.Top() + d.frResult.Height() + 100, 15);
        EXPECT_NEAR(d.frResult.Top(), d.frCalculation.Top() + 1920 + 50, 15);

        // The button shows the table the relief came from, over the workings.
        QString viewed;
        // The viewer is modal, so the click on cmdViewTable does not return until something closes
        // it. The hook must therefore be in place beforehand, and it presses cmdOK itself; the
        // caption is kept in viewed because it is compared after the viewer has closed.
        ui::ModalHook::set([&](ui::Form &viewer) {
            viewed = viewer.Caption();
            static_cast<class frmShowDataModal &>(viewer).cmdOK.setValue(true);
        });
        click(d.cmdViewTable[0]);
        // Cleared so that a later modal window is not taken for the viewer and cast to its type.
        ui::ModalHook::clear();
        EXPECT_EQ(viewed, QStringLiteral("Business asset taper relief - disposal on or after 6 April 2002"));
        click(d.cmdOk);
    });
    // The link beside the button opens the same workings.
    withDialog<TaperWorkings>(w.lblTaperRelief[0], [](TaperWorkings &d) { click(d.cmdOk); });
}

TEST_F(frmTaperCalcTest, AMixedHoldingSplitsTheGainAndExplainsEachPart)
{
    // Business for the first part of the holding, non-business since; the losses go first against the
    // part with the lower relief.
    storePeriod(1, 1, true, "01/06/1999", "31/05/2003");
    storePeriod(1, 2, false, "01/06/2003", "01/06/2007");
    // The fifth input, the 31 March 1982 value, stays empty for an asset acquired in 1999; the
    // sixth is the losses.
    frmAcq &w = typeIn({"01/06/1999", "01/06/2007", "100000", "300000", "", "20000"});
    withDialog<TaperWorkings>(w.cmdCalcTaper, [&](TaperWorkings &d) {
        // The same figures from a fresh calculation on the same inputs.
        clsTaper taper;
        // Taper applies to the gain after losses: 300,000 - 100,000 - 20,000 = 180,000. The
        // window's first line still shows the 200,000 from before them.
        double relief = 180000;
        auto periods = std::make_shared<clsAssetStatuses>();
        setPeriods(*periods, {{true, "01/06/1999", "31/05/2003"}, {false, "01/06/2003", "01/06/2007"}});
        taper.CalculateTaperRelief(relief, 20000, date("01/06/1999"), date("01/06/2007"), *periods);
        // An assertion, since the split and the figures for each part read below have a meaning
        // only for a mixed holding.
        ASSERT_EQ(taper.AcquisitionType(), QStringLiteral("Mixed"));

        EXPECT_EQ(d.lblType.Caption(), QStringLiteral("Mixed"));
        EXPECT_EQ(d.lblStartingValue[0].Caption(), QStringLiteral("Gain before losses:"));
        EXPECT_EQ(d.lblStartingValue[1].Caption(), QStringLiteral("£200,000"));
        EXPECT_EQ(d.lblMixTotal.Caption(), w.lblTaperRelief[1].Caption());
        EXPECT_EQ(d.lblResult[1].Caption(), w.lblChargeableGain[1].Caption());
        for (ui::Label *shown : {&d.lblExplanation[0], &d.lblExplanation[1], &d.lblTaperRelief[4], &d.lblTaperRelief[5],
                                 &d.lblMixTotal})
            EXPECT_TRUE(shown->Visible()) << shown->Name().toStdString();
        EXPECT_TRUE(d.cmdViewTable[1].Visible());
        EXPECT_EQ(d.cmdViewTable[0].Tag(), taper.TaperTableUsed().value(0));
        EXPECT_EQ(d.cmdViewTable[1].Tag(), taper.TaperTableUsed().value(1));
        EXPECT_EQ(d.frCalculation.Height(), 3930);

        const QString business = d.lblExplanation[0].Caption();
        // The start and the end of the text are checked apart, because the losses sentence may
        // stand between them.
        EXPECT_TRUE(business.startsWith(QStringLiteral(
            "Proportion of period which has business asset status from Acquisition Date(01/06/1999) to disposal date is ") +
                                        taper.MixedSplit(true) + QStringLiteral("%.")))
            << business.toStdString();
        EXPECT_TRUE(business.endsWith(QStringLiteral("This reduces the gain relieved (of the total gain before taper) "
                                                     "from ") +
                                      QString::number(taper.PriorToSplitRelief_MixedOnly(true)) +
                                      QStringLiteral("% to the figure below;")));
        const QString nonBusiness = d.lblExplanation[1].Caption();
        EXPECT_TRUE(nonBusiness.startsWith(
            QStringLiteral("Proportion of period which has non-business asset status from Acquisition Date(01/06/1999)")));
        // The losses sentence belongs only to the part that took losses.
        const QString lossesOf = QStringLiteral("\r\nLosses of ");
        EXPECT_EQ(business.contains(lossesOf), taper.LossesBusiness() > 0);
        EXPECT_EQ(nonBusiness.contains(lossesOf), taper.LossesNonBusiness() > 0);
        // Without this line the two checks above would also pass if no losses had been set against
        // either part.
        EXPECT_TRUE(taper.LossesBusiness() > 0 || taper.LossesNonBusiness() > 0);
        click(d.cmdOk);
    });
}

TEST_F(frmTaperCalcTest, ASplitFromSixthAprilNinetyEightNamesNoDate)
{
    // The asset is held from 1995, but taper relief counts time only from 6 April 1998, so the
    // sentence gives that date in place of the acquisition date. The business part is explained in
    // the first row although it is the later period.
    storePeriod(1, 1, false, "01/01/1995", "31/12/1999");
    storePeriod(1, 2, true, "01/01/2000", "01/01/2005");
    frmAcq &w = typeIn({"01/01/1995", "01/01/2005", "10000", "90000"});
    withDialog<TaperWorkings>(w.cmdCalcTaper, [](TaperWorkings &d) {
        EXPECT_TRUE(d.lblExplanation[0].Caption().startsWith(
            QStringLiteral("Proportion of period which has business asset status from 06/04/1998 to disposal date is ")))
            << d.lblExplanation[0].Caption().toStdString();
        click(d.cmdOk);
    });
}

TEST_F(frmTaperCalcTest, WithoutAnyPeriodTheGainPassesUnrelieved)
{
    frmAcq &w = typeIn({"01/06/1999", "01/06/2007", "100000", "300000"});
    ui::ModalHook::set([](ui::Form &form) {
        auto &d = static_cast<TaperWorkings &>(form);
        EXPECT_EQ(d.lblTaperRelief[1].Caption(), QStringLiteral("0.0%"));
        EXPECT_EQ(d.lblTaperRelief[2].Caption(), QStringLiteral("£0"));
        EXPECT_EQ(d.lblResult[1].Caption(), QStringLiteral("£200,000"));
        // The type stays blank, as without periods the holding is neither business, non-business
        // nor mixed.
        EXPECT_EQ(d.lblType.Caption(), QString());
        d.cmdOk.setValue(true);
    });
    // The details go in before Show, because a modal Show returns only once the hook has closed
    // the window. The relief passed is 0 and the arguments do not hold the gain, so the 200,000
    // (300,000 - 100,000) rests on what was typed into the acquisition window.
    frmTaperCalc().SetDetails(0, date("01/06/1999"), date("01/06/2007"), w.AssetStatuses());
    frmTaperCalc().Show(ui::vbModal);
    ui::ModalHook::clear();
}

} // namespace
