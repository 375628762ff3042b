// The acquisition window's workings links: blue under the mouse while their buttons can be used, for
// indexation and taper relief only before 06/04/2008, and back to black on the frames.
#include "reports/tests/WorkingsFixture.h"

#include "platform/ui/OleColor.h"

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

const std::int32_t kBlue = ui::RGB(0, 0, 255);

class WorkingsLinksTest : public WorkingsTest {};

TEST_F(WorkingsLinksTest, ALinkTurnsBlueUnderTheMouseUntilItReachesAFrame)
{
    storePeriod(1, 1, true, "05/04/2003", "05/04/2008");
    frmAcq &w = typeIn({"05/04/2003", "05/04/2008", "500000", "2000000"});
    ASSERT_TRUE(w.cmdCalcTaper.Enabled());
    hover(w.cmdCalcTaper);
    EXPECT_EQ(w.lblTaperRelief[0].ForeColor(), kBlue);
    EXPECT_FALSE(w.lblTaperRelief[0].FontUnderline());
    hover(w.frCalculations);
    EXPECT_EQ(w.lblTaperRelief[0].ForeColor(), ui::vbBlack);

    // The caption is the link; the figure beside it is not.
    hover(w.lblTaperRelief[1]);
    EXPECT_EQ(w.lblTaperRelief[0].ForeColor(), ui::vbBlack);
    hover(w.lblTaperRelief[0]);
    EXPECT_EQ(w.lblTaperRelief[0].ForeColor(), kBlue);
    EXPECT_TRUE(w.lblTaperRelief[0].FontUnderline());
    hover(w.frDataEntry);
    EXPECT_EQ(w.lblTaperRelief[0].ForeColor(), ui::vbBlack);
    EXPECT_FALSE(w.lblTaperRelief[0].FontUnderline());

    // A button that cannot be used lights nothing through its link.
    hover(w.lblRelief[0]);
    EXPECT_EQ(w.lblRelief[0].ForeColor(), ui::vbBlack);
}

TEST_F(WorkingsLinksTest, FromAprilTwoThousandEightTheIndexationAndTaperLinksDoNotReact)
{
    frmAcq &w = typeIn({"05/04/2003", "06/04/2008", "500000", "2000000"});
    // Whatever the buttons' state.
    w.cmdCalcIndex.setEnabled(true);
    w.cmdCalcTaper.setEnabled(true);
    for (ui::Label *link : {&w.lblIndexationAllowance[0], &w.lblTaperRelief[0]}) {
        SCOPED_TRACE(link->Name().toStdString());
        hover(*link);
        EXPECT_EQ(link->ForeColor(), ui::vbBlack);
        EXPECT_FALSE(link->FontUnderline());
        // The strict answerer and the absence of a modal hook fail the test if anything opens.
        click(*link);
    }
}

} // namespace
