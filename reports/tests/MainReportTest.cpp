// The main disposal report from the main window's commands: the working copy read back through the
// workbook layer, its numbering, and the print and preview paths with and without a printer.
#include "reports/tests/ReportFixture.h"

#include "entry/frmAcq.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "activestate/clsActiveDetails.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The asset is held from before April 1998 until after it and sold before June 2010. The preview
// test depends on both: its indexation period ends at 04/98 and a single tax line stays visible.
const ReportTest::Entry kIndexedDisposal = {"15/06/1987", "15/09/1999", "80000", "180000", "2000",
                                            "Shares in Flow Ltd"};

class MainReportTest : public ReportTest {
protected:
    // Writes straight into the active window's description box, so typeAcquisition must already
    // have opened and filled that window.
    static void objActiveDescription(const QString &text)
    {
        modSetupGlobal::objActiveDetails->ActiveAcquisition()->txtDescription.setText(text);
    }
};

// The money figures are compared with the captions and text boxes of the window, not with
// written-out amounts. The test therefore proves that the report and the screen agree; it does not
// prove that the tax itself is right.
TEST_F(MainReportTest, APreviewFillsTheCopyAsTheWindowShowsItAndHidesWhatDoesNotApply)
{
    frmAcq &w = typeAcquisition(kIndexedDisposal);
    // Needed for the second opened file: with no printer a preview shows a message instead of the
    // PDF, as the last test here checks.
    env.answers().setDefaultPrinter(true);
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();

    const QString copy = workingCopy(1);
    QString pdf = copy;
    pdf.replace(QStringLiteral(".xls"), QStringLiteral(".pdf"));
    // The order counts as well: the workbook copy is opened first, then the PDF made from it under
    // the same name.
    EXPECT_EQ(env.answers().openedUrls(), QStringList({copy, pdf}));
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
    // Setting this variable to a path keeps the PDF for looking at by eye. QFile::copy does not
    // overwrite, so a file already at that path stays as it is, and the result of the copy does
    // not affect the test.
    if (const QByteArray keep = qgetenv("PELMAR_KEEP_REPORT_PDF"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep));

    workbook::Workbook book = readBack(copy);
    workbook::Sheet main = book.sheet(QStringLiteral("Main"));
    // Reads the displayed text of a named cell, so number formats such as the pound sign and
    // separators are compared too, not just the amounts.
    auto text = [&](const char *name) { return main.range(QString::fromLatin1(name)).text(); };
    EXPECT_EQ(text("ClientName"), QStringLiteral("Client Name: Dora Lee"));
    EXPECT_EQ(text("ClientRef"), QStringLiteral("Client Reference: DL1"));
    EXPECT_EQ(text("DescVis"), QStringLiteral("Description: Shares in Flow Ltd"));
    EXPECT_EQ(text("Proceeds"), w.txtProceeds.Text());
    EXPECT_EQ(text("ProceedsText"), w.lblProceeds[0].Caption());
    EXPECT_EQ(text("NetProceeds"), w.lblNetProceeds[1].Caption());
    EXPECT_EQ(text("AcqCost"), w.lblAcquisitionCost[1].Caption());
    EXPECT_EQ(text("ExpSub"), w.lblAcqSubTotal[1].Caption());
    EXPECT_EQ(text("GainB4IA"), w.lblGainB4IndexAllow[1].Caption());
    EXPECT_EQ(text("TotalIndex"), w.lblIndexationAllowance[1].Caption());
    EXPECT_EQ(text("TotalIndexGain"), w.lblIndexGain[1].Caption());
    // The label is reached through the row of the named total, in column 2. Its period stops at
    // 04/98 although the disposal is in September 1999.
    EXPECT_EQ(main.cells(main.range(QStringLiteral("TotalIndex")).row(), 2).text(),
              QStringLiteral("Total Indexation (06/87 to 04/98)"));
    EXPECT_EQ(text("ChargeGain"), w.lblChargeableGain[1].Caption());
    EXPECT_EQ(text("GainTax"), w.lblGainTaxable[1].Caption());
    EXPECT_EQ(text("Pelmar"), w.lblPelmar[1].Caption());
    EXPECT_EQ(text("DueDate"), w.lblDueDate[1].Caption());
    EXPECT_EQ(text("TotalRelief"), w.txtRelief.Text());
    // One indexation line, for the cost, indexed from the acquisition.
    const int indexRow = main.range(QStringLiteral("IndexStart")).row();
    EXPECT_EQ(main.cells(indexRow, 2).text(), QStringLiteral("Acquisition"));
    EXPECT_EQ(main.cells(indexRow, 3).value(), vb::Variant(80000.0));
    EXPECT_EQ(main.cells(indexRow, 4).text(), QStringLiteral("15/06/1987"));
    // The row after the single indexation line must be blank, which shows that no second line was
    // written.
    EXPECT_TRUE(main.cells(indexRow + 1, 2).value().isEmpty());

    // rows() takes a first and a last row, so the same number twice asks about one row.
    auto hidden = [&](int row) { return main.rows(row, row).rowsHidden(); };
    // No enhancement expenditure: the block from its heading to its total.
    for (int r = main.range(QStringLiteral("EnExpStart")).row() - 1; r <= main.range(QStringLiteral("TotalEnExp")).row(); ++r)
        EXPECT_TRUE(hidden(r)) << r;
    EXPECT_FALSE(hidden(main.range(QStringLiteral("ExpSub")).row()));
    // No claims: every claims block with its heading.
    for (const char *name : {"s152Start", "s165Start", "s260Start", "PrevEntRelief", "RetRel100", "RetTot"})
        EXPECT_TRUE(hidden(main.range(QString::fromLatin1(name)).row())) << name;
    // The heading of the hold-over block is the row directly above s165Start and is hidden with
    // it.
    EXPECT_TRUE(hidden(main.range(QStringLiteral("s165Start")).row() - 1));
    // One tax line before June 2010.
    EXPECT_FALSE(hidden(main.range(QStringLiteral("Pelmar")).row()));
    // Pelmar1 and PelmarTOT are the further tax line and the total; with one tax line both are
    // hidden.
    EXPECT_TRUE(hidden(main.range(QStringLiteral("Pelmar1")).row()));
    EXPECT_TRUE(hidden(main.range(QStringLiteral("PelmarTOT")).row()));

}

TEST_F(MainReportTest, NoPrintedPageStartsInsideASection)
{
    // A long description pushes the sections down until the office's own breaks fall inside them.
    QStringList lines;
    // Forty lines make the description tall enough to move the later sections across the page
    // ends.
    for (int n = 1; n <= 40; ++n)
        lines << QStringLiteral("Holding note %1").arg(n);
    typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000", "", ""});
    objActiveDescription(lines.join(QStringLiteral("\r\n")));
    env.answers().setDefaultPrinter(true);
    frmMDI().mnuMainReport.Click();
    expectPagesStartAtSections(readBack(workingCopy(1)).sheet(QStringLiteral("Main")));
}

// Text starting with "=" or "+" is what a spreadsheet would take for a formula if it were entered
// as it stands. Reading value() back and comparing it with the plain string shows that it was
// stored as text.
TEST_F(MainReportTest, ADescriptionThatLooksLikeAFormulaStaysTextOnItsLines)
{
    typeAcquisition({"15/06/1987", "15/09/1999", "80000", "180000", "", "=SUM(A1:A9)\r\n+44 second line"});
    env.answers().setDefaultPrinter(true);
    frmMDI().mnuMainReport.Click();
    workbook::Sheet main = readBack(workingCopy(1)).sheet(QStringLiteral("Main"));
    // The line break typed as CR LF comes back as a single newline, and the second line is
    // indented by three spaces under the "Description: " prefix.
    const QString expected = QStringLiteral("Description: =SUM(A1:A9)\n   +44 second line");
    EXPECT_EQ(main.range(QStringLiteral("Description")).value(), vb::Variant(expected));
    EXPECT_EQ(main.range(QStringLiteral("DescVis")).value(), vb::Variant(expected));
    // Column 7 has no width in the finished copy, so nothing in it shows on the page.
    EXPECT_EQ(main.columns(7, 7).columnWidth(), 0.0);
}

// Numbers of the copies in the folder beforehand, those of them that have a lock file, the number
// the new report must take, and the old copies that must still be there afterwards.
struct NumberingCase {
    const char *name;
    QList<int> existing;
    QList<int> heldOpen;
    int expected;
    QList<int> remaining;
};

void PrintTo(const NumberingCase &c, std::ostream *os)
{
    *os << c.name;
}

class WorkingCopyNumberingTest : public ReportTest, public ::testing::WithParamInterface<NumberingCase> {};

// Builds the folder from empty files, runs one preview, then reads the chosen number from the
// first opened file and the deletions from what is left on disk.
TEST_P(WorkingCopyNumberingTest, TakesTheNextFreeNumberAndDeletesWhatNobodyHoldsOpen)
{
    const NumberingCase &c = GetParam();
    for (int n : c.existing) {
        QFile file(workingCopy(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (int n : c.heldOpen) {
        // This is the name LibreOffice gives its lock file beside an open document. An empty file
        // of that name is enough to make the copy count as held open.
        QFile lock(env.programFolder() + QStringLiteral("/.~lock.Pelmar Report%1.xls#").arg(n));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    typeAcquisition(kIndexedDisposal);
    env.answers().setDefaultPrinter(true);
    frmMDI().mnuMainReport.Click();
    EXPECT_EQ(env.answers().openedUrls().value(0), workingCopy(c.expected));
    QList<int> left;
    // The range runs to 300 so that it covers copy 250, the highest number used in the cases. The
    // new report's own copy is left out of the list.
    for (int n = 1; n <= 300; ++n)
        if (n != c.expected && QFile::exists(workingCopy(n)))
            left << n;
    EXPECT_EQ(left, c.remaining);
}

QList<int> upTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Old copies are deleted but their numbers are not taken again in the same run: with 1 and 2
// present the report becomes 3. With 1 to 49 and 250 present it becomes 50; the 200 numbers from
// 50 to 249 are all absent, so the scan ends before 250 and that copy stays.
INSTANTIATE_TEST_SUITE_P(Copies, WorkingCopyNumberingTest, ::testing::Values(
    NumberingCase{"TwoOldCopies", {1, 2}, {}, 3, {}},
    NumberingCase{"ScanStopsAfter200Misses", upTo(49) << 250, {}, 50, {250}},
    NumberingCase{"HeldOpenCopyStaysAndIsNotReused", {1}, {1}, 2, {1}}),
    [](const auto &info) { return std::string(info.param.name); });

// No file is opened in this case, and the status line must return to Ready although the print was
// given up.
TEST_F(MainReportTest, PrintingWithoutAPrinterSaysSoAndPrintsNothing)
{
    typeAcquisition(kIndexedDisposal);
    env.answers().expect("Printer not found - please connect the printer", ui::vbOK);
    frmMDI().tlbTop.Buttons(QStringLiteral("Print")).click();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
}

TEST_F(MainReportTest, APreviewWithoutAPrinterShowsTheCopyOnly)
{
    typeAcquisition(kIndexedDisposal);
    env.answers().expect("Printer not found - Print Preview is not available", ui::vbOK);
    frmMDI().mnuMainReport.Click();
    // The workbook copy is still opened; it is the PDF that is left out.
    EXPECT_EQ(env.answers().openedUrls(), QStringList({workingCopy(1)}));
}

} // namespace
