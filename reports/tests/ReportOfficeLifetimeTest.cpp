// The report object keeps one office for the run: later reports use it again, and it ends with the
// program.
#include "reports/tests/ReportFixture.h"

#include "shell/frmMDI.h"

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

class ReportOfficeLifetimeTest : public ReportTest {
protected:
    ReportOfficeLifetimeTest() { store(QStringLiteral("BackupOnExit"), QStringLiteral("False")); }
};

TEST_F(ReportOfficeLifetimeTest, TheOfficeKeptBetweenReportsEndsWhenTheProgramShutsDown)
{
    typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000"});
    env.answers().setDefaultPrinter(true);
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();
    // Each report's copy and its preview were shown, both from the one office still running.
    EXPECT_EQ(env.answers().openedUrls().size(), 4);
    EXPECT_EQ(reportOffices(), 1);

    env.answers().expect(QStringLiteral("Acquisition data has changed, do you wish to save it?"), ui::vbNo);
    frmMDI().mnuExit.trigger();
    EXPECT_EQ(reportOffices(), 0);
}

} // namespace
