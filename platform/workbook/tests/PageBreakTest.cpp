/*
 * Checks which rows start a page, against the office's own pagination of a 150-row print area. No
 * page length is written down: every test reads the first break from pageStarts() and works out
 * its expectations from that row. The constructor fills the sheet before each test.
 */
#include "platform/workbook/Office.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace workbook;

namespace {

class PageBreakTest : public pelmartest::PelmarTest {
protected:
    PageBreakTest() : office(env.root() + QStringLiteral("/profile"))
    {
        book = office.create();
        sheet = book.activeSheet();
        for (int r = 1; r <= 150; ++r)
            sheet.cells(r, 2).setValue(QStringLiteral("line %1").arg(r));
        sheet.setPrintArea(sheet.area(QStringLiteral("A1:C150")));
    }

    Office office;
    Workbook book;
    Sheet sheet;
};

TEST_F(PageBreakTest, TheOfficesOwnPaginationGivesAutomaticBreaksButNotTheFirstRow)
{
    const QList<int> starts = sheet.pageStarts();
    // Two breaks mean at least three pages. The list leaves out row 1, so starts[0] is the first
    // row of the second page.
    ASSERT_GE(starts.size(), 2);
    EXPECT_FALSE(sheet.isAutomaticPageBreak(1));
    EXPECT_TRUE(sheet.isAutomaticPageBreak(starts[0]));
    EXPECT_FALSE(sheet.isAutomaticPageBreak(starts[0] + 1));
    EXPECT_FALSE(sheet.isManualPageBreak(starts[0]));
}

TEST_F(PageBreakTest, AManualBreakRepaginatesTheRowsAfterIt)
{
    const int firstBreak = sheet.pageStarts().at(0);
    const int manual = firstBreak - 10;
    sheet.setManualPageBreak(manual);
    EXPECT_TRUE(sheet.isManualPageBreak(manual));
    EXPECT_FALSE(sheet.isAutomaticPageBreak(manual));
    // The old automatic break has moved: the second page now starts at the manual break.
    EXPECT_FALSE(sheet.isAutomaticPageBreak(firstBreak));
    // A page holds firstBreak - 1 rows. With a first break at 50, the manual one falls at 40 and
    // the next automatic one at 40 + 49 = 89.
    EXPECT_TRUE(sheet.isAutomaticPageBreak(manual + (firstBreak - 1)));
}

TEST_F(PageBreakTest, HiddenRowsAndInsertedRowsMoveTheBreaks)
{
    const int firstBreak = sheet.pageStarts().at(0);
    sheet.rows(2, 11).setRowsHidden(true);
    // Ten hidden rows, 2 to 11, take no height, so ten more fit on the page.
    EXPECT_EQ(sheet.pageStarts().at(0), firstBreak + 10);
    sheet.rows(2, 11).setRowsHidden(false);
    sheet.setManualPageBreak(40);
    sheet.insertRows(10, 3);
    // Three rows inserted before row 10 push the break from 40 to 43.
    EXPECT_TRUE(sheet.isManualPageBreak(43));
}

} // namespace
