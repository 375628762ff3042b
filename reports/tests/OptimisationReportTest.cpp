// The optimisation report: one row per candidate from row 5, the lowest value in bold.
#include "reports/tests/ReportFixture.h"

#include "engine/clsAcquisition.h"
#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

class OptimisationReportTest : public ReportTest {};

// Calls the report directly with made-up candidates, so the rows, the formats and the tie between
// equal values are fixed and need no search.
TEST_F(OptimisationReportTest, ListsEveryCandidateAndMarksTheFirstLowest)
{
    frmAcq &w = typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000"});
    env.answers().setDefaultPrinter(true);
    // Each pair is a date serial and a value: 38448 is 06/04/2005, and the others are the same day
    // in the next three years. The two values of 9500 form a tie for the lowest.
    modSetupGlobal::objReport->OptimisationReport(
        w, candidates({{38448, 12000}, {38813, 9500}, {39178, 9500}, {39544, 123456}}), false);
    const QString copy = workingCopy(1, QStringLiteral("Pelmar Optimise Report"));
    EXPECT_EQ(env.answers().openedUrls().value(0), copy);
    workbook::Sheet main = readBack(copy).sheet(QStringLiteral("Main"));
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).text(), QStringLiteral("Client Name: Dora Lee"));
    EXPECT_EQ(main.range(QStringLiteral("ClientRef")).text(), QStringLiteral("Client Reference: DL1"));
    const QStringList dates = {"06/04/2005", "06/04/2006", "06/04/2007", "06/04/2008"};
    const QStringList values = {"£12,000", "£9,500", "£9,500", "£123,456"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vb::CStr(main.cells(5 + i, 2).value()), dates[i]);
        EXPECT_EQ(vb::CStr(main.cells(5 + i, 3).value()), values[i]);
        // The amounts are stored as ready formatted strings such as "£12,000", not as numbers with
        // a cell format.
        EXPECT_TRUE(main.cells(5 + i, 3).value().isString());
        // Row 6 (i == 1) holds the first 9,500. The equal value in row 7 must stay plain, so a
        // later candidate has to be strictly lower to take the mark.
        EXPECT_EQ(main.cells(5 + i, 2).bold(), i == 1) << i;
        EXPECT_EQ(main.cells(5 + i, 3).bold(), i == 1) << i;
    }
    // Four candidates fill rows 5 to 8, so row 9 is the first that must be empty.
    EXPECT_TRUE(main.cells(9, 2).value().isEmpty());
}

TEST_F(OptimisationReportTest, NoCandidatesSayThereIsNothingToReport)
{
    frmAcq &w = typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000"});
    // One expected message for each of the two calls below: an empty collection and a null one are
    // treated alike, whichever way the last argument is set.
    for (int i = 0; i < 2; ++i)
        env.answers().expect(TextMatcher::startsWith(QStringLiteral("There are no optimisation results")), ui::vbOK);
    modSetupGlobal::objReport->OptimisationReport(w, candidates({}), false);
    modSetupGlobal::objReport->OptimisationReport(w, nullptr, true);
    // The message takes the place of the report, so no working copy is left in the folder.
    EXPECT_FALSE(QFile::exists(workingCopy(1, QStringLiteral("Pelmar Optimise Report"))));
}

TEST_F(OptimisationReportTest, AnOutdatedOptimisationAnsweredCancelMakesNoReport)
{
    frmAcq &w = typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000"});
    // The candidates are put in without a search having run, so the acquisition counts as changed
    // since the last optimisation and the question is asked.
    w.objAcq->colOptimised = candidates({{38448, 12000}});
    env.answers()
        .expect("Data has changed since you last ran the optimise function.\nDo you wish to run it again?", ui::vbCancel)
        .title(QStringLiteral("Outdated Optimisation"))
        .buttons(ui::vbYesNoCancel);
    // Cancel ends the command altogether, unlike No, which reports the stored candidates, and Yes,
    // which searches again first.
    frmMDI().mnuOptimiseRep.Click();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
}

} // namespace
