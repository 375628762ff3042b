// The retirement relief workings, opened from the acquisition window's button and link over the
// window's own claims, and the older window that reads the fixed-band figures.
#include "reports/tests/WorkingsFixture.h"

#include "engine/modRelief.h"
#include "entry/frmClaims.h"
#include "reports/frmNewRetirement.h"
#include "reports/frmRetirementCalc.h"

#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using RetirementWorkings = class frmNewRetirement;
using ClaimsDialog = class frmClaims;

class frmNewRetirementTest : public WorkingsTest {
protected:
    // The claims dialog opened, the start of the business qualifying period typed, and closed; the
    // window then knows whether there is relief.
    void passThroughClaims(frmAcq &w, const char *qualifyingFrom)
    {
        withDialog<ClaimsDialog>(w.cmdClaims, [&](ClaimsDialog &d) {
            ASSERT_TRUE(d.dtxBusinessQualify.Enabled());
            typeDate(d.dtxBusinessQualify, QLatin1String(qualifyingFrom));
            click(d.cmdOK);
        });
    }
};

TEST_F(frmNewRetirementTest, ShowsTheBandsOfTheBusinessShareOfTheIndexedGain)
{
    // Ten years of business use before a disposal of 1999-00: full relief on 200,000, half up to 800,000.
    storePeriod(1, 1, true, "01/05/1989", "01/10/1999");
    storeRetirementClaim(60);
    frmAcq &w = typeIn({"01/05/1989", "01/10/1999", "100000", "500000"});
    passThroughClaims(w, "01/05/1989");
    ASSERT_TRUE(w.cmdCalcRelief.Enabled());
    withDialog<RetirementWorkings>(w.cmdCalcRelief, [&](RetirementWorkings &d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Retirement Calculation"));
        EXPECT_EQ(d.lblIG.Caption(), w.lblIndexGain[1].Caption());
        EXPECT_EQ(d.lblBProp.Caption(), QStringLiteral("60%"));
        const double indexedGain = vb::parseNumericText(w.lblIndexGain[1].Caption()).value();
        EXPECT_EQ(d.lblAfterProp.Caption(), vb::Format(0.6 * indexedGain, QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lblFullRelief.Caption(), QStringLiteral("100% Relief on"));
        EXPECT_EQ(d.lbl50Relief.Caption(), QStringLiteral("50% Relief on"));
        EXPECT_EQ(d.lblExplanation1.Caption(), QStringLiteral("to a maximum of £200,000 gives a relief of"));
        EXPECT_EQ(d.lblExplanation2.Caption(), QStringLiteral("to a maximum of £600,000 gives a relief of"));
        EXPECT_EQ(d.lbl100.Caption(), QStringLiteral("£200,000"));
        EXPECT_EQ(d.lbl100Result.Caption(), QStringLiteral("£200,000"));
        // The rest of the business share is relieved at half.
        const double halfBand = 0.6 * indexedGain - 200000;
        EXPECT_EQ(d.lbl50.Caption(), vb::Format(halfBand, QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lbl50Result.Caption(), vb::Format(halfBand / 2, QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lblPrevious.Caption(), QStringLiteral("£0"));
        EXPECT_EQ(d.lblFinalTotal.Caption(), vb::Format(200000 + halfBand / 2, QStringLiteral("£#,##0")));
        EXPECT_EQ(d.lblTotal.Caption(), d.lblFinalTotal.Caption());
        EXPECT_FALSE(d.lblTotal.Visible());
        EXPECT_FALSE(d.Label5.Visible());
        EXPECT_FALSE(d.lblNote.Caption().isEmpty());
        // The window's relief is the claims' retirement relief.
        EXPECT_EQ(vb::parseNumericText(d.lblFinalTotal.Caption()), vb::parseNumericText(w.txtRelief.Text()));
        pressEnter(d.cmdOK);
    });
    withDialog<RetirementWorkings>(w.lblRelief[0], [](RetirementWorkings &d) { click(d.cmdOK); });
}

TEST_F(frmNewRetirementTest, TheBandMaximumsFollowTheQualifyingShare)
{
    // Five of the ten years: each band's maximum is halved.
    storePeriod(1, 1, true, "01/10/1994", "01/10/1999");
    storeRetirementClaim(100);
    frmAcq &w = typeIn({"01/10/1994", "01/10/1999", "100000", "500000"});
    passThroughClaims(w, "01/10/1994");
    withDialog<RetirementWorkings>(w.cmdCalcRelief, [&](RetirementWorkings &d) {
        EXPECT_EQ(d.lblExplanation1.Caption(), QStringLiteral("to a maximum of £100,000 gives a relief of"));
        EXPECT_EQ(d.lblExplanation2.Caption(), QStringLiteral("to a maximum of £300,000 gives a relief of"));
        EXPECT_EQ(d.lbl100.Caption(), QStringLiteral("£100,000"));
        click(d.cmdOK);
    });
}

TEST_F(frmNewRetirementTest, WithoutRetirementReliefTheLinkOpensNothing)
{
    frmAcq &w = typeIn({"01/10/1994", "01/10/1999", "100000", "500000"});
    EXPECT_FALSE(w.cmdCalcRelief.Enabled());
    hover(w.lblRelief[0]);
    EXPECT_FALSE(w.lblRelief[0].FontUnderline());
    // The strict answerer and the absence of a modal hook fail the test if anything opens.
    click(w.lblRelief[0]);
}

TEST_F(frmNewRetirementTest, TheOlderWindowShowsTheLastFixedBandFigures)
{
    frmAcq &w = typeIn({"01/10/1994", "01/10/1999", "100000", "500000"});
    (void)w;
    modRelief::lngFullGain = 200000;
    modRelief::lngFullRelief = 200000;
    modRelief::lng50PercentGain = 100000;
    modRelief::lng50PercentRelief = 50000;
    modRelief::sngQualifyingProportion = 0.5f;
    frmRetirementCalc().Load();
    class frmRetirementCalc &d = frmRetirementCalc();
    EXPECT_EQ(d.Caption(), QStringLiteral("Retirement Calculation"));
    EXPECT_EQ(d.lblFullGain.Caption(), QStringLiteral("£200,000"));
    EXPECT_EQ(d.lbl50Relief.Caption(), QStringLiteral("£50,000"));
    EXPECT_EQ(d.lblTotal.Caption(), QStringLiteral("£125,000"));
    EXPECT_EQ(d.lblExplanation.Caption(),
              QStringLiteral("Acquisition date of 01/10/1994 and disposal date of 01/10/1999 indicates a holding of 50% "
                             "of maximum qualifying period of 10 years."));
    d.Unload();
}

} // namespace
