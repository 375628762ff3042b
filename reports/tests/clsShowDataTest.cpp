// The rate-table viewer: every table of the Data menu with its title, headings, order, number format,
// open-ended dates and anniversary texts; the sizing of the window to its table and title; and names
// outside the viewer's own list.
#include "entry/tests/DialogsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/ModalHook.h"
#include "reports/frmShowDataMDI.h"
#include "reports/frmShowDataModal.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace pelmartest;

namespace {

// One table as the viewer shows it: headings, the first and last rows, and the column widths.
struct TableCase {
    // The name handed to the viewer. It equals the table name except for "Indexation", which
    // stands for tblIndexation.
    const char *key;
    // Serves the row count only; the viewer is called with the key.
    const char *table;
    const char *title;
    QStringList headings;
    QStringList first;
    QStringList last;
    // Left empty for the index, which skips the width check and also makes the test expect one
    // fixed column instead of none.
    std::vector<double> widths;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.key;
}

// Defined above kTables because that vector copies it at start-up, and the objects of one source
// file are initialised in the order of their definitions.
const QString kUp = QStringLiteral("Up to day before 1st anniversary of acquisition date");

// The expected rows rely on the stored figures, so a new index year means changing the first
// entry. The index runs from the newest year down and leaves months without a figure blank, as
// January and February 1982. Tables with date ranges show the percentage with one decimal ("0.0"),
// those worded by anniversary show it whole ("0"). An end of 31/12/9999 is printed as a date, even
// in the last row.
const std::vector<TableCase> kTables = {
    {"Indexation", "tblIndexation", "Indexation - Retail Prices Index",
     {"Year", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"2025", "391.70", "394.00", "395.30", "402.20", "402.90", "404.50", "406.20", "407.70", "406.10", "407.40",
      "405.60", "408.50"},
     {"1982", "", "", "79.44", "81.04", "81.62", "81.85", "81.88", "81.90", "81.85", "82.26", "82.66", "82.51"},
     {}},
    {"tblTaperNBacq050498", "tblTaperNBacq050498",
     "Non-business asset taper relief - from 18 March 1998 to 5 April 1998 inclusive",
     {"From", "To", "Gain Relieved (%)"}, {"", "05/04/1998", "0.0"}, {"06/04/2008", "31/12/9999", "0.0"},
     {1400, 1400, 1400}},
    {"tblTaperNBacq170398", "tblTaperNBacq170398",
     "Non-business asset taper relief - acquisition before 18 March 1998", {"From", "To", "Gain Relieved (%)"},
     {"", "05/04/1998", "0.0"}, {"06/04/2008", "31/12/9999", "0.0"}, {1400, 1400, 1400}},
    {"tblTaperNBacqLatest", "tblTaperNBacqLatest", "Non-business asset taper relief - acquisition after 5 April 1998",
     {"Disposal Date", "Gain Relieved (%)"}, {"From 2nd anniversary to day before 3rd anniversary", "0"},
     {"On or after 10th anniversary", "40"}, {5000, 1400}},
    {"tblTaperBdisp05042000acq050498", "tblTaperBdisp05042000acq050498",
     "Business asset taper relief - disposal before 6 April 2000, acquisition on or before 5 April 1998",
     {"Acquisition From", "Acquisition To", "Disposal From", "Disposal To", "Gain Relieved (%)"},
     {"", "16/03/1998", "06/04/1998", "05/04/1999", "7.5"},
     {"17/03/1998", "05/04/1998", "06/04/1999", "05/04/2000", "7.5"}, {1500, 1500, 1500, 1500, 1400}},
    {"tblTaperBdisp05042000acqLatest", "tblTaperBdisp05042000acqLatest",
     "Business asset taper relief - disposal before 6 April 2000, acquisition after 5 April 1998",
     {"Disposal Date", "Gain Relieved (%)"}, {kUp, "0"}, {"On or after 10th anniversary", "75"}, {5000, 1400}},
    {"tblTaperBdisp05042002acq050498", "tblTaperBdisp05042002acq050498",
     "Business asset taper relief - disposal from 6 April 2000 to 5 April 2002 inclusive, acquisition on or before "
     "5 April 1998",
     {"Disposal From", "Disposal To", "Gain Relieved (%)"}, {"06/04/2000", "05/04/2001", "25.0"},
     {"06/04/2001", "05/04/2002", "50.0"}, {1200, 1200, 1400}},
    {"tblTaperBdisp05042002acqLatest", "tblTaperBdisp05042002acqLatest",
     "Business asset taper relief - disposal 6 April 2000 to 5 April 2002 inclusive, acquisition after 5 April 1998",
     {"Disposal Date", "Gain Relieved (%)"}, {kUp, "0"}, {"From 3rd anniversary to day before 4th anniversary", "50"},
     {5000, 1400}},
    {"tblTaperBdispLatestacqLatest", "tblTaperBdispLatestacqLatest",
     "Business asset taper relief - disposal on or after 6 April 2002", {"Disposal Date", "Gain Relieved (%)"},
     {kUp, "0"}, {"On or after 2nd anniversary", "75"}, {5000, 1400}},
};

// The row count comes straight from the database, so the tests have a figure to compare that does
// not pass through the viewer.
class ShowDataTest : public DialogsTest {
protected:
    // Takes as many columns as the grid has, so comparing the result with an expected list also
    // catches a missing or extra column.
    static QStringList row(ui::Grid &grid, int r)
    {
        QStringList texts;
        for (int c = 0; c < grid.Cols(); ++c)
            texts << grid.TextMatrix(r, c);
        return texts;
    }

    // The name is joined to the SQL text as it stands. Callers pass the table name and not the
    // viewer's key, since the two differ for the index.
    int rowsOf(const QString &table)
    {
        db::Recordset rs = database().OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
        const int n = rs.Fields(0).Value().get<std::int32_t>();
        rs.Close();
        return n;
    }
};

class ShowDataTableTest : public ShowDataTest, public ::testing::WithParamInterface<TableCase> {};

// Runs once for each entry of kTables. The second argument of DisplayDataName is free text that
// must come back unchanged in lblInfo.
TEST_P(ShowDataTableTest, ShowsTheTableWithItsTitleHeadingsOrderAndBlanks)
{
    const TableCase &c = GetParam();
    frmShowDataMDI().DisplayDataName(QLatin1String(c.key), QStringLiteral("Where the figures come from"));
    ui::Grid &grid = frmShowDataMDI().flxMain;
    EXPECT_TRUE(frmShowDataMDI().Visible());
    EXPECT_EQ(frmShowDataMDI().Caption(), QLatin1String(c.title));
    EXPECT_EQ(frmShowDataMDI().lblInfo.Caption(), QStringLiteral("Where the figures come from"));
    // Row 0 holds the headings, so the grid has one row more than the table.
    EXPECT_EQ(grid.Rows(), rowsOf(QLatin1String(c.table)) + 1);
    EXPECT_EQ(row(grid, 0), c.headings);
    EXPECT_EQ(row(grid, 1), c.first);
    // Together with the row count, the first and last rows pin the sort order without listing the
    // whole table.
    EXPECT_EQ(row(grid, grid.Rows() - 1), c.last);
    // The taper tables have no fixed column; the index keeps the grid's year column.
    EXPECT_EQ(grid.FixedCols(), c.widths.empty() ? 1 : 0);
    // The index has no widths in its entry, so the loop does not run for it. The margin of 15
    // allows for rounding when widths are converted for the screen.
    for (size_t col = 0; col < c.widths.size(); ++col)
        EXPECT_NEAR(grid.ColWidth(int(col)), c.widths[col], 15) << col;
}

INSTANTIATE_TEST_SUITE_P(EveryTable, ShowDataTableTest, ::testing::ValuesIn(kTables));

// Starts of 01/01/1900 and ends of 05/04/3000 mark open ranges, but the viewer blanks them by row
// position as well as by value. The rows here repeat those dates in places where they must stay
// visible.
TEST_F(ShowDataTest, OnlyTheFirstTwoStartsAndTheLastEndAreOpenEnded)
{
    // The stored rows go first, so that the grid rows checked below are exactly the three inserted
    // here.
    database().Execute(QStringLiteral("DELETE FROM tblTaperNBacq050498"));
    // All three start on 01/01/1900, which shows that the third start is not blanked although its
    // value is the same as the first two.
    for (const char *values : {"#1900-01-01#, #2000-04-05#, 0", "#1900-01-01#, #2001-04-05#, 5",
                               "#1900-01-01#, #3000-04-05#, 75"})
        database().Execute(QStringLiteral("INSERT INTO tblTaperNBacq050498 (dtLow, dtHigh, sngGainRelieved) VALUES (") +
                           QLatin1String(values) + QStringLiteral(")"));
    // Both rows carry the extreme dates in all four columns, so a blank can only come from the
    // column and the row it stands in.
    database().Execute(QStringLiteral("DELETE FROM tblTaperBdisp05042000acq050498"));
    for (const char *values : {"#1900-01-01#, #3000-04-05#, #1900-01-01#, #3000-04-05#, 7.5",
                               "#1900-01-01#, #3000-04-05#, #1900-01-01#, #3000-04-05#, 15"})
        database().Execute(QStringLiteral("INSERT INTO tblTaperBdisp05042000acq050498 (AcquisitionLow, AcquisitionHigh, "
                                          "DisposalLow, DisposalHigh, sngGainRelieved) VALUES (") +
                           QLatin1String(values) + QStringLiteral(")"));

    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperNBacq050498"), QString());
    ui::Grid &grid = frmShowDataMDI().flxMain;
    // Rows 1 and 2 lose their start. Row 3 keeps 01/01/1900 but, being the last, loses its end of
    // 05/04/3000.
    EXPECT_EQ(row(grid, 1), (QStringList{"", "05/04/2000", "0.0"}));
    EXPECT_EQ(row(grid, 2), (QStringList{"", "05/04/2001", "5.0"}));
    EXPECT_EQ(row(grid, 3), (QStringList{"01/01/1900", "", "75.0"}));

    // Of the acquisition and disposal ranges only the acquisition columns are compared.
    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperBdisp05042000acq050498"), QString());
    EXPECT_EQ(row(grid, 1), (QStringList{"", "05/04/3000", "01/01/1900", "05/04/3000", "7.5"}));
    // With two rows, the second is both within the first two starts and the last end, so both
    // acquisition cells are blank. Row 1 above keeps its end because another row follows.
    EXPECT_EQ(row(grid, 2), (QStringList{"", "", "01/01/1900", "05/04/3000", "15.0"}));
}

// A row with the count n reads from anniversary n-1 to the day before anniversary n. The last row
// is worded from the count of the row above it, and its own count is not shown.
TEST_F(ShowDataTest, TheOpenLastRowOfAYearsTableFollowsTheCountBeforeIt)
{
    database().Execute(QStringLiteral("DELETE FROM tblTaperBdispLatestacqLatest"));
    // The gap from 2 to 10 shows that a middle row uses its own count: 10 gives "From 9th
    // anniversary", not "From 2nd". The 5000 of the last row must not appear, and its text takes
    // the 10 before it.
    for (const char *values : {"1, 0", "2, 10", "10, 50", "5000, 75"})
        database().Execute(QStringLiteral("INSERT INTO tblTaperBdispLatestacqLatest (intYears, sngGainRelieved) VALUES (") +
                           QLatin1String(values) + QStringLiteral(")"));
    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperBdispLatestacqLatest"), QString());
    ui::Grid &grid = frmShowDataMDI().flxMain;
    EXPECT_EQ(row(grid, 1), (QStringList{"Up to day before 1st anniversary of acquisition date", "0"}));
    EXPECT_EQ(row(grid, 2), (QStringList{"From 1st anniversary to day before 2nd anniversary", "10"}));
    EXPECT_EQ(row(grid, 3), (QStringList{"From 9th anniversary to day before 10th anniversary", "50"}));
    EXPECT_EQ(row(grid, 4), (QStringList{"On or after 10th anniversary", "75"}));
}

// Headings and title come from the viewer's knowledge of the name and not from the data, so they
// must survive an empty table, with no blank row left under the headings.
TEST_F(ShowDataTest, ATableWithoutRowsShowsItsHeadingsOnly)
{
    database().Execute(QStringLiteral("DELETE FROM tblTaperNBacq170398"));
    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperNBacq170398"), QString());
    ui::Grid &grid = frmShowDataMDI().flxMain;
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(row(grid, 0), (QStringList{"From", "To", "Gain Relieved (%)"}));
    EXPECT_EQ(frmShowDataMDI().Caption(),
              QStringLiteral("Non-business asset taper relief - acquisition before 18 March 1998"));
}

// The window takes the larger of what the grid and the title need. The title is measured by
// putting it in lblSize and reading that label's width.
TEST_F(ShowDataTest, ANarrowTableWithALongTitleTakesTheTitlesWidth)
{
    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperNBacq050498"), QString());
    ShowDataForm &w = frmShowDataMDI();
    EXPECT_EQ(w.lblSize.Caption(), w.Caption());
    // The grid of 250 + 3 x 1400 would need a window of 4695; the title needs more.
    EXPECT_GT(w.lblSize.Width() + 1500, 4695);
    // The window is the measured title plus 1500. The check before this one makes sure that the
    // title, and not the grid, decides the width for this table.
    EXPECT_NEAR(w.Width(), w.lblSize.Width() + 1500, 30);
    // The grid then fills the window, as on any resize.
    EXPECT_NEAR(w.flxMain.Width(), w.Width() - 200, 30);
}

// The viewer is one reused window, and the index sets neither widths nor fixed columns. What the
// years table left therefore remains: a first column of 5000 and no fixed column, where a first
// showing of the index has one.
TEST_F(ShowDataTest, TheIndexAfterAYearsTableKeepsItsWidthsAndNoFixedColumn)
{
    // The order of these two calls is the point of the test; the index shown alone gives FixedCols
    // of 1.
    frmShowDataMDI().DisplayDataName(QStringLiteral("tblTaperNBacqLatest"), QString());
    frmShowDataMDI().DisplayDataName(QStringLiteral("Indexation"), QStringLiteral("RPI"));
    ui::Grid &grid = frmShowDataMDI().flxMain;
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_NEAR(grid.ColWidth(0), 5000, 15);
    // The year and twelve months, so the two columns of the table before are not kept.
    EXPECT_EQ(grid.Cols(), 13);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("2025"));
    EXPECT_EQ(frmShowDataMDI().Caption(), QStringLiteral("Indexation - Retail Prices Index"));
    EXPECT_EQ(frmShowDataMDI().lblInfo.Caption(), QStringLiteral("RPI"));
}

// An unknown name gives an error box, after which the modal window still opens, with its default
// caption and empty cells.
TEST_F(ShowDataTest, ANameOutsideTheViewersListLoadsNothing)
{
    // Counted before the loop, so that the last check can tell whether the text of the second key
    // ever reached the database.
    const int indexRows = rowsOf(QStringLiteral("tblIndexation"));
    // A name that is a table, and one that would change the database were it ever run.
    for (const char *key : {"tblClaims", "tblIndexation; DELETE FROM tblIndexation", "indexation"}) {
        SCOPED_TRACE(key);
        // The answer has to be queued before the call, since the box appears inside
        // DisplayDataName. The third key, "indexation", shows that names are matched with regard
        // to case.
        env.answers()
            .expect(QStringLiteral("unknown data table (") + QLatin1String(key) + QStringLiteral(")"), ui::vbOK)
            .title(QStringLiteral("Internal Error"))
            .icon(ui::vbCritical);
        bool shown = false;
        // The hook stands in for the user while the window is modal, and pressing OK is what ends
        // the showing.
        ui::ModalHook::set([&](ui::Form &form) {
            shown = true;
            // The word class is needed because a function of the same name hides the type.
            auto &viewer = static_cast<class frmShowDataModal &>(form);
            EXPECT_EQ(viewer.Caption(), QStringLiteral("Pelmar Data"));
            EXPECT_EQ(viewer.flxMain.TextMatrix(0, 0), QString());
            EXPECT_EQ(viewer.lblInfo.Caption(), QString());
            viewer.cmdOK.setValue(true);
        });
        frmShowDataModal().DisplayDataName(QLatin1String(key));
        // The hook refers to the local variable shown, so it must not outlive this pass of the
        // loop.
        ui::ModalHook::clear();
        // Without this check, a window that never opened would skip the expectations inside the
        // hook and the test would still pass.
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(rowsOf(QStringLiteral("tblIndexation")), indexRows);
}

// The layout is worked out from the window's outer size. At 9000 by 6000 the grid should be about
// 8800 by 5050 and the button's top about 5140.
TEST_F(ShowDataTest, TheGridAndButtonFollowTheWindowSize)
{
    frmShowDataMDI().DisplayDataName(QStringLiteral("Indexation"), QString());
    ShowDataForm &w = frmShowDataMDI();
    w.Move(0, 0, 9000, 6000);
    EXPECT_NEAR(w.flxMain.Width(), 9000 - 200, 30);
    EXPECT_NEAR(w.flxMain.Height(), 6000 - 950, 30);
    EXPECT_NEAR(w.cmdOK.Top(), 6000 - 860, 30);
    // Leaves 150 between the button's right edge and the window's width.
    EXPECT_NEAR(w.cmdOK.Left(), 9000 - (w.cmdOK.Width() + 150), 30);
    EXPECT_NEAR(w.lblInfo.Top(), w.flxMain.Height() + w.flxMain.Top() + 190, 30);
    // The text ends 200 short of the button, so it depends on the button having been placed first.
    EXPECT_NEAR(w.lblInfo.Width(), w.cmdOK.Left() - (w.lblInfo.Left() + 200), 30);
}

} // namespace
