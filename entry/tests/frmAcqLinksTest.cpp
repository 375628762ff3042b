// The acquisition window's buttons and links to its dialogs: enabled with both dates, the hover
// appearance of the links, and a click on a grey link opening nothing.
#include "entry/tests/DialogsFixture.h"

#include "platform/ui/OleColor.h"

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

const std::int32_t kBlue = ui::RGB(0, 0, 255);
const std::int32_t kGrey = static_cast<std::int32_t>(ui::vbGrayText);

class frmAcqLinksTest : public DialogsTest {};

TEST_F(frmAcqLinksTest, WithoutBothDatesTheLinksAreGreyAndOpenNothing)
{
    frmAcq &w = open(1);
    enter(w.dtxAcquisition, QStringLiteral("01/01/2000"));
    hover(w.frDataEntry);
    struct Link {
        ui::Label *link;
        ui::CommandButton *button;
    };
    for (const Link &l : {Link{&w.lblAssStatCmd, &w.cmdAssetStatus}, Link{&w.lblClaimsCmd, &w.cmdClaims},
                          Link{&w.lblEECmd[0], &w.cmdEnhancementExp[0]}, Link{&w.lblEECmd[1], &w.cmdEnhancementExp[1]}}) {
        SCOPED_TRACE(l.link->Name().toStdString());
        EXPECT_FALSE(l.button->Enabled());
        EXPECT_EQ(l.link->ForeColor(), kGrey);
        hover(*l.link);
        EXPECT_EQ(l.link->ForeColor(), kGrey);
        EXPECT_FALSE(l.link->FontUnderline());
        // The strict answerer and the absence of a modal hook fail the test if anything opens.
        click(*l.link);
    }
}

TEST_F(frmAcqLinksTest, ALinkTurnsBlueUnderTheMouseUntilItReachesAFrame)
{
    frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
    EXPECT_EQ(w.lblClaimsCmd.ForeColor(), ui::vbBlack);
    hover(w.lblClaimsCmd);
    EXPECT_EQ(w.lblClaimsCmd.ForeColor(), kBlue);
    EXPECT_TRUE(w.lblClaimsCmd.FontUnderline());
    hover(w.frDataEntry);
    EXPECT_EQ(w.lblClaimsCmd.ForeColor(), ui::vbBlack);
    EXPECT_FALSE(w.lblClaimsCmd.FontUnderline());

    // Over a button only its link turns blue; the calculations frame restores it too.
    hover(w.cmdEnhancementExp[1]);
    EXPECT_EQ(w.lblEECmd[1].ForeColor(), kBlue);
    EXPECT_FALSE(w.lblEECmd[1].FontUnderline());
    hover(w.frCalculations);
    EXPECT_EQ(w.lblEECmd[1].ForeColor(), ui::vbBlack);
}

} // namespace
