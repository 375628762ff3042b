// The workings sheets "Indexation", "Retirement" and "Taper Relief": each report makes its own
// working copy of the main template, writes its sheet and previews it alone; the sheet is read back
// through the workbook layer.
#include "reports/tests/ReportsFixture.h"

#include "engine/clsAssetStatuses.h"
#include "engine/clsTaper.h"
#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "shell/ActiveDetails.h"
#include "startup/modSetupGlobal.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// Each test types an acquisition, calls one report directly on the report object, without menu or
// toolbar, and checks the result through readBack().
class clsReportWorkingsTest : public ReportsTest {
protected:
    // With a default printer the report makes its preview, and readBack() relies on the PDF that
    // comes from it.
    clsReportWorkingsTest() { env.answers().setDefaultPrinter(true); }

    clsReport &report() { return *modSetupGlobal::objReport; }

    // Opens the working copy the last report wrote and hands over its sheet.
    void readBack(const QString &sheetName, const std::function<void(workbook::Sheet &)> &check)
    {
        // An empty name means no report has written a copy. The assertion leaves this helper
        // before the reading office is asked to open anything.
        ASSERT_FALSE(report().WorkingFile().isEmpty());
        workbook::Workbook book = reader().open(report().WorkingFile());
        workbook::Sheet sheet = book.sheet(sheetName);
        // Hidden in the template; shown for its preview.
        EXPECT_TRUE(sheet.visible());
        // The checks run while the book is still open, because the sheet belongs to it.
        check(sheet);
        book.close();
        // The preview lies beside the copy under the same name: cutting the four characters of
        // ".xls" turns "Report1.xls" into "Report1.pdf".
        const QString pdf = report().WorkingFile().left(report().WorkingFile().size() - 4) + QStringLiteral(".pdf");
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(env.answers().openedUrls().contains(pdf)) << pdf.toStdString();
    }

    // The text of the previewed PDF, as the user reads it.
    QString previewText()
    {
        const QString pdf = report().WorkingFile().left(report().WorkingFile().size() - 4) + QStringLiteral(".pdf");
        QProcess text;
        // The final "-" sends the text to standard output, and -layout keeps words in their places
        // on the page. If pdftotext cannot be started the wait returns false and the test fails.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // Takes a cell address such as "B7" and returns the value as stored; number() converts it for
    // comparing amounts.
    static vb::Variant cell(workbook::Sheet &sheet, const char *a1) { return sheet.area(QLatin1String(a1)).value(); }
    static double number(workbook::Sheet &sheet, const char *a1) { return vb::CDbl(cell(sheet, a1)); }
};

TEST_F(clsReportWorkingsTest, TheIndexationSheetListsEachLineWithItsFactor)
{
    // Stored before typeIn() opens the window, so the enhancement is there when the acquisition is
    // loaded.
    storeItem(1, "01/05/1987", 17000);
    // The two empty strings hold the places of the 1982 value and the losses, so that 3400 lands
    // in the disposal costs.
    frmAcq &w = typeIn({"01/05/1985", "01/10/1989", "50000", "120000", "", "", "3400"});
    // The window shows the same total the sheet must reach: 50000 x 0.234 = 11700 for the
    // acquisition and 17000 x 0.153 = 2601 for the enhancement, together 14301.
    ASSERT_EQ(w.lblIndexationAllowance[1].Caption(), QStringLiteral("£14,301"));
    report().IndexationReport(ActiveDetails());
    readBack(QStringLiteral("Indexation"), [](workbook::Sheet &sheet) {
        EXPECT_EQ(cell(sheet, "B7"), vb::Variant(QStringLiteral("Acquisition")));
        EXPECT_EQ(number(sheet, "C7"), 50000);
        EXPECT_EQ(vb::CDate(cell(sheet, "D7")), date("01/05/1985"));
        EXPECT_NEAR(number(sheet, "E7"), 0.234, 1e-6);
        EXPECT_EQ(number(sheet, "F7"), 11700);
        EXPECT_EQ(cell(sheet, "B8"), vb::Variant(QStringLiteral("Enhancement")));
        EXPECT_EQ(number(sheet, "F8"), 2601);
        EXPECT_NEAR(number(sheet, "F9"), 14301, 0.5);
        // The lines below the table move with its length. Two entries put the disposal date in
        // B11; the single entry of the next test puts it in B10.
        EXPECT_EQ(cell(sheet, "B11"), vb::Variant(QStringLiteral("Disposal Date: 01/10/1989")));
        // This disposal is before 01/04/1998, so there is no note. Both an empty cell and an empty
        // text count as blank.
        EXPECT_TRUE(cell(sheet, "B12").isEmpty() || cell(sheet, "B12") == vb::Variant(QString()));
    });
}

TEST_F(clsReportWorkingsTest, AfterAprilNinetyEightTheIndexationSheetSaysWhereIndexationStops)
{
    typeIn({"15/06/1987", "15/09/1999", "80000", "180000"});
    report().IndexationReport(ActiveDetails());
    readBack(QStringLiteral("Indexation"), [](workbook::Sheet &sheet) {
        // 80000 x 0.596 = 47680, with the factor taken up to 01/04/1998 and not to the disposal in
        // 1999.
        EXPECT_EQ(number(sheet, "F7"), 47680);
        EXPECT_EQ(cell(sheet, "B10"), vb::Variant(QStringLiteral("Disposal Date: 15/09/1999")));
        EXPECT_EQ(cell(sheet, "B11"),
                  vb::Variant(QStringLiteral("Note: Disposal date is after the final indexation calculation date of; "
                                             "01/04/1998.\nTherefore the end date for purposes of this calculation is "
                                             "01/04/1998.")));
    });
    // Both lines of the note are printed, not only the last.
    const QString printed = previewText();
    // The cell holds a line break, so each half of the note is looked for by itself in the printed
    // text.
    EXPECT_TRUE(printed.contains(QStringLiteral("Note: Disposal date is after the final indexation calculation date of;")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Therefore the end date for purposes of this calculation is 01/04/1998.")))
        << printed.toStdString();
}

// One holding for the retirement sheet: the share of the qualifying period it reaches, the
// sentence expected for it and the relief left after applying that share.
struct RetirementCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char *name;
    float proportion;
    // Compared character for character with cell B10, spelling included.
    const char *explanation;
    double total;
};

// GoogleTest finds this by argument type and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const RetirementCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetirementSheetTest : public clsReportWorkingsTest, public ::testing::WithParamInterface<RetirementCase> {};

TEST_P(RetirementSheetTest, TheRetirementSheetGivesBothBandsAndTheirTotal)
{
    // Both cases type the same dates, five years apart, yet expect different sentences. The
    // wording therefore follows the proportion passed in, not the dates.
    const RetirementCase &c = GetParam();
    typeIn({"01/10/1994", "01/10/1999", "100000", "500000"});
    // The bands come from these arguments and not from the typed gain. Full relief of 200000 plus
    // half of 100000 makes 250000; a proportion of 0.5 brings that down to 125000.
    report().RetirementReport(200000, 200000, 100000, 50000, c.proportion, ActiveDetails());
    readBack(QStringLiteral("Retirement"), [&](workbook::Sheet &sheet) {
        EXPECT_EQ(cell(sheet, "B6"), vb::Variant(QStringLiteral("Full Relief on: 200000")));
        EXPECT_EQ(number(sheet, "D6"), 200000);
        EXPECT_EQ(cell(sheet, "B8"), vb::Variant(QStringLiteral("50% Relief on: 100000")));
        EXPECT_EQ(number(sheet, "D8"), 50000);
        EXPECT_EQ(cell(sheet, "B10"), vb::Variant(QString::fromUtf8(c.explanation)));
        EXPECT_EQ(number(sheet, "B12"), c.total);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Holdings, RetirementSheetTest,
    ::testing::Values(
        RetirementCase{"TenYears", 1,
                       "Acqusition date of 01/10/1994 and disposal date of 01/10/1999 indicates holding of 10 years or "
                       "more, allowing for full relief on 250000",
                       250000},
        RetirementCase{"HalfTheQualifyingPeriod", 0.5f,
                       "Acquisition date of 01/10/1994 and disposal date of 01/10/1999 indicates a holding of 50% of "
                       "maximum qualifying period of 10 years. This reduces the total value from 250000 to that shown "
                       "below.",
                       125000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(clsReportWorkingsTest, TheTaperSheetOfAMixedHoldingGivesTheSplit)
{
    // The periods join without a gap: business use ends on 31/05/2003 and non-business use starts
    // the next day.
    storePeriod(1, 1, true, "01/06/1999", "31/05/2003");
    storePeriod(1, 2, false, "01/06/2003", "01/06/2007");
    frmAcq &w = typeIn({"01/06/1999", "01/06/2007", "100000", "300000", "", "20000"});
    report().TaperReliefReport(w);
    // The same calculation afresh.
    clsTaper taper;
    // Starts as the gain the sheet must show before taper: 300000 - 100000 - 20000 of losses =
    // 180000.
    double relief = 180000;
    auto periods = std::make_shared<clsAssetStatuses>();
    setPeriods(*periods, {{true, "01/06/1999", "31/05/2003"}, {false, "01/06/2003", "01/06/2007"}});
    // Has to run before the split and relief figures are read from taper below. It is given the
    // same dates, periods and losses as the window.
    taper.CalculateTaperRelief(relief, 20000, date("01/06/1999"), date("01/06/2007"), *periods);
    readBack(QStringLiteral("Taper Relief"), [&](workbook::Sheet &sheet) {
        // Looks cells up by their defined names, so the checks do not depend on where the template
        // places them.
        const auto named = [&](const char *name) { return sheet.range(QLatin1String(name)).value(); };
        EXPECT_EQ(named("acquisitiontype"), vb::Variant(QStringLiteral("Mixed")));
        EXPECT_EQ(vb::CDate(named("acquisitiondate")), date("01/06/1999"));
        EXPECT_EQ(vb::CDate(named("disposaldate")), date("01/06/2007"));
        EXPECT_EQ(vb::CDbl(named("gainbeforetaper")), 180000);
        // The calculation works in percentages and the sheet in fractions, so 50 there is 0.5
        // here.
        EXPECT_NEAR(vb::CDbl(named("stdBRelief")), taper.PriorToSplitRelief_MixedOnly(true) / 100, 1e-9);
        EXPECT_NEAR(vb::CDbl(named("stdNBRelief")), taper.PriorToSplitRelief_MixedOnly(false) / 100, 1e-9);
        EXPECT_EQ(named("propBinfo"), vb::Variant(QStringLiteral("Business proportion from 01/06/1999")));
        EXPECT_EQ(named("propNBinfo"), vb::Variant(QStringLiteral("Non-business proportion from 01/06/1999")));
        EXPECT_NEAR(vb::CDbl(named("Bprop")), taper.MixedSplit(true).toDouble() / 100, 1e-9);
        EXPECT_NEAR(vb::CDbl(named("nBprop")), taper.MixedSplit(false).toDouble() / 100, 1e-9);
    });
}

TEST_F(clsReportWorkingsTest, TheTaperSheetOfABusinessHoldingSkipsTheSplit)
{
    storePeriod(1, 1, true, "05/04/2003", "05/04/2008");
    frmAcq &w = typeIn({"05/04/2003", "05/04/2008", "500000", "2000000"});
    report().TaperReliefReport(w);
    readBack(QStringLiteral("Taper Relief"), [](workbook::Sheet &sheet) {
        const auto named = [&](const char *name) { return sheet.range(QLatin1String(name)).value(); };
        EXPECT_EQ(named("acquisitiontype"), vb::Variant(QStringLiteral("Business")));
        // 2000000 - 500000 = 1500000, with no losses entered.
        EXPECT_EQ(vb::CDbl(named("gainbeforetaper")), 1500000);
        // A holding of one kind has no split to date, so the caption ends at "from" and the
        // proportion cell stays empty.
        EXPECT_EQ(named("propBinfo"), vb::Variant(QStringLiteral("Business proportion from")));
        EXPECT_TRUE(named("Bprop").isEmpty());
    });
}

TEST_F(clsReportWorkingsTest, ASheetMissingFromTheTemplateFailsWithNoOfficeLeft)
{
    // A main template without its workings sheets.
    {
        // The blank workbook takes the template's name, so copying and opening succeed and the
        // failure comes later, when the sheet is looked up. The old file is removed before saving,
        // and the book is closed before the report needs it.
        workbook::Workbook plain = reader().create();
        QFile::remove(reportFolder() + QStringLiteral("/Pelmar.xls"));
        plain.saveAs(reportFolder() + QStringLiteral("/Pelmar.xls"));
        plain.close();
    }
    typeIn({"01/10/1994", "01/10/1999", "100000", "500000"});
    try {
        // The figures do not matter, because the report fails before it can write them.
        report().RetirementReport(1, 1, 1, 1, 1, ActiveDetails());
        FAIL() << "no error";
    } catch (const vb::RuntimeError &e) {
        // Error 9 is Visual Basic's "Subscript out of range", raised here for a sheet name the
        // workbook does not have.
        EXPECT_EQ(e.number(), 9);
    }
    // The reading office is still running at this point, but under "/reader office", so it is not
    // counted.
    EXPECT_EQ(officeProcesses(env.root() + QStringLiteral("/report office")), 0);
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
}

} // namespace
