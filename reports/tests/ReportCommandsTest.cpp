// The report commands as the user reaches them: no developer's trace in the optimisation report,
// the optimise dialog's report after its search, the question on an outdated optimisation, the
// hidden workings entries, and commands chosen while a report is being written.
#include "reports/tests/ReportFixture.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/clsReport.h"
#include "reports/frmOptimise.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

const ReportTest::Entry kDisposal = {"15/06/1987", "15/09/1999", "80000", "180000"};
// The stem of the file name; workingCopy adds the number and the extension.
const QString kOptimiseCopy = QStringLiteral("Pelmar Optimise Report");
const QString kOutdated =
    QStringLiteral("Data has changed since you last ran the optimise function.\nDo you wish to run it again?");

// Cuts off the last four characters, so it expects a path ending in a three-letter extension such
// as ".xls": "Report1.xls" becomes "Report1.pdf".
QString pdfOf(const QString &copy)
{
    return copy.left(copy.size() - 4) + QStringLiteral(".pdf");
}

class ReportCommandsTest : public ReportTest {
protected:
    // Looks the window up afresh on each call. After a search has opened the optimal scenario it
    // returns that window, so tests keep their own reference to the one they started from.
    frmAcq &active() { return *objActiveDetails->ActiveAcquisition(); }

    void save(const QString &name)
    {
        // Queued before the click, because the name is asked for while the Save command is still
        // running.
        env.answers().expectInput(QStringLiteral("Please enter an acquisition save name"), name);
        frmMDI().tlbTop.Buttons(QStringLiteral("Save")).click();
        // A failed ASSERT in a helper records the failure and leaves the helper, but the calling
        // test carries on.
        ASSERT_TRUE(active().HasAcquisitionDataBeenSaved());
    }

    // The rows an optimisation report's copy lists from row 5: date and value.
    QStringList listedRows(const QString &copy)
    {
        workbook::Sheet main = readBack(copy).sheet(QStringLiteral("Main"));
        QStringList rows;
        // The list has no stored length; it ends at the first empty date cell.
        for (int row = 5; !main.cells(row, 2).value().isEmpty(); ++row)
            rows << vb::CStr(main.cells(row, 2).value()) + QLatin1Char(' ') + vb::CStr(main.cells(row, 3).value());
        return rows;
    }

    // The candidates as the report lists them.
    static QStringList rowsOf(const std::shared_ptr<OptimiseCollection> &col)
    {
        // A null collection gives an empty list, so a search that did not run shows up in the
        // caller's size check and not as a crash.
        QStringList rows;
        if (col)
            for (const auto &c : *col)
                rows << vb::Format(c->dtDate, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" £")
                            + vb::Format(c->dblValue, QStringLiteral("#,##0"));
        return rows;
    }

    // The user looks at the rate viewer and comes back: the window's activation sets the
    // optimisation report entries from its search.
    void backToTheWindow(frmAcq &w)
    {
        // Focus has to leave the window first, or SetFocus would not bring about the activation
        // that the menu entries depend on.
        frmMDI().mnuIndexation.trigger();
        w.SetFocus();
        ASSERT_EQ(&active(), &w);
        ASSERT_TRUE(frmMDI().mnuOptimiseRep.Enabled());
    }

    // Runs the search from the optimise dialog without a report, then goes back to the window it
    // was run from (the search opens the optimal scenario beside it).
    void searchFromTheDialog(frmAcq &w)
    {
        // The handler is registered before the click because the dialog is modal: the click
        // returns after the dialog has closed. Pressing OK with the report boxes untouched runs
        // the search alone.
        modals.expect(QStringLiteral("frmOptimise"),
                      [](ui::Form &f) { static_cast<class frmOptimise &>(f).cmdOK.setValue(true); });
        frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).click();
        ASSERT_EQ(modals.pending(), 0);
        // More than one candidate shows that a real search filled the collection of the starting
        // window's acquisition.
        ASSERT_GT(rowsOf(w.objAcq->colOptimised).size(), 1);
        // The search leaves the optimal scenario active, so the starting window has to be brought
        // back before a report command is chosen for it.
        w.SetFocus();
        ASSERT_EQ(&active(), &w);
    }
};

// ---- Developer traces ----

TEST_F(ReportCommandsTest, TheReportDeveloperSeesNoTraceBoxInTheOptimisationReport)
{
    // The candidates are set before backToTheWindow, because the report entry is enabled from them
    // when the window is activated.
    frmAcq &w = typeAcquisition(kDisposal);
    w.objAcq->colOptimised = candidates({{38448, 12000}});
    backToTheWindow(w);
    env.answers().setDefaultPrinter(true);
    // With its trailing space, this is the setting that makes the main report show its trace
    // boxes; the optimisation report must ignore it.
    store(QStringLiteral("Who"), QStringLiteral("Report "));
    env.answers().expect(kOutdated, ui::vbNo);
    frmMDI().mnuOptimiseRep.trigger();
    // The whole list of messages is compared, so one trace box beside the expected question would
    // fail the test.
    EXPECT_EQ(env.answers().messages(), QStringList({kOutdated}));
    EXPECT_EQ(env.answers().openedUrls().size(), 2);
}

// ---- The optimise dialog's report ----

struct DialogReportCase {
    // One combination of the dialog's two tick boxes and the printer, with what must follow: the
    // message about the printer, the files opened, and whether the report's rows were written.
    const char *name;
    bool create;
    bool print;
    bool printer;
    const char *printerMessage;
    bool copyShown;
    bool previewShown;
    // Judged from the status line, as a printed report opens no file that could show it.
    bool written;
};

void PrintTo(const DialogReportCase &c, std::ostream *os)
{
    *os << c.name;
}

class OptimiseDialogReportTest : public ReportCommandsTest, public ::testing::WithParamInterface<DialogReportCase> {};

// The search makes another window active before the report is written. The test compares the
// report's rows with the candidates of the window it began with, so a report that followed the
// active window would be caught.
TEST_P(OptimiseDialogReportTest, TheReportTickedIsMadeForTheWindowTheSearchStartedFrom)
{
    const DialogReportCase &c = GetParam();
    frmAcq &w = typeAcquisition(kDisposal);
    save(QStringLiteral("Flow shares"));
    env.answers().setDefaultPrinter(c.printer);
    if (*c.printerMessage)
        env.answers().expect(c.printerMessage, ui::vbOK);
    QStringList statuses;
    const auto status = frmMDI().lblStatus.Change;
    // Records each status as it passes, since the caption has gone back to Ready by the time the
    // click returns. The previous handler is still called, so the form behaves as usual.
    frmMDI().lblStatus.Change = [&] {
        statuses << frmMDI().lblStatus.Caption();
        status();
    };
    // The boxes are set explicitly both ways, so a case does not depend on how the dialog starts
    // out.
    modals.expect(QStringLiteral("frmOptimise"), [&](ui::Form &f) {
        auto &dialog = static_cast<class frmOptimise &>(f);
        dialog.chkCreate.setValue(c.create ? ui::vbChecked : ui::vbUnchecked);
        dialog.chkPrint.setValue(c.print ? ui::vbChecked : ui::vbUnchecked);
        dialog.cmdOK.setValue(true);
    });
    frmMDI().tlbTop.Buttons(QStringLiteral("Optimise")).click();
    // The recording handler refers to a local list of this test, so it must be taken off before
    // the test ends.
    frmMDI().lblStatus.Change = status;
    // Nothing pending means that the dialog did open and that an expected printer message did
    // appear.
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_EQ(env.answers().pending(), 0);

    // The search opened the optimal scenario beside the window it started from.
    ASSERT_NE(&active(), &w);
    const QStringList searched = rowsOf(w.objAcq->colOptimised);
    ASSERT_GT(searched.size(), 1);
    const QString copy = workingCopy(1, kOptimiseCopy);
    QStringList urls;
    if (c.copyShown)
        urls << copy;
    if (c.previewShown)
        urls << pdfOf(copy);
    EXPECT_EQ(env.answers().openedUrls(), urls);
    EXPECT_EQ(statuses.contains(QStringLiteral("Creating Report: Writing yearly data...")), c.written);
    // Printing needs the working copy too, so the file is on disk even where nothing is opened for
    // the user.
    EXPECT_EQ(QFile::exists(copy), c.create || c.print);
    if (c.copyShown) {
        EXPECT_EQ(listedRows(copy), searched);
    }
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
}

// Create opens the copy and its PDF, and loses just the PDF when there is no printer. Print opens
// nothing, but writes the rows with or without a printer. With neither box ticked the search runs
// and no copy is made.
INSTANTIATE_TEST_SUITE_P(
    Options, OptimiseDialogReportTest,
    ::testing::Values(
        DialogReportCase{"Create", true, false, true, "", true, true, true},
        DialogReportCase{"CreateWithoutAPrinter", true, false, false,
                         "Printer not found - Print Preview is not available", true, false, true},
        DialogReportCase{"Print", false, true, true, "", false, false, true},
        DialogReportCase{"PrintWithoutAPrinter", false, true, false, "Printer not found - please connect the printer",
                         false, false, true},
        DialogReportCase{"Neither", false, false, true, "", false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The outdated optimisation question ----

TEST_F(ReportCommandsTest, AnOutdatedOptimisationAnsweredNoReportsTheEarlierSearch)
{
    frmAcq &w = typeAcquisition(kDisposal);
    save(QStringLiteral("Flow shares"));
    searchFromTheDialog(w);
    const QStringList earlier = rowsOf(w.objAcq->colOptimised);
    // A search opens another window, so an unchanged count after the command shows that none was
    // run.
    const qsizetype windows = objActiveDetails->colAcq.size();
    // Changing the proceeds from 180000 to 190000 after the search is what makes the optimisation
    // outdated.
    w.txtProceeds.setText(QStringLiteral("190000"));
    env.answers().setDefaultPrinter(true);
    env.answers().expect(kOutdated, ui::vbNo).title(QStringLiteral("Outdated Optimisation")).icon(ui::vbQuestion);
    frmMDI().mnuOptimiseRep.trigger();
    EXPECT_EQ(env.answers().pending(), 0);
    EXPECT_EQ(objActiveDetails->colAcq.size(), windows) << "no search";
    const QString copy = workingCopy(1, kOptimiseCopy);
    EXPECT_EQ(env.answers().openedUrls(), QStringList({copy, pdfOf(copy)}));
    // The rows are those found for 180000, although the window now holds 190000.
    EXPECT_EQ(listedRows(copy), earlier);
}

// Follows the same path as the test before it up to the question. Yes replaces the stored
// candidates before the report reads them.
TEST_F(ReportCommandsTest, AnOutdatedOptimisationAnsweredYesSearchesAgainAndReportsTheNewSearch)
{
    frmAcq &w = typeAcquisition(kDisposal);
    save(QStringLiteral("Flow shares"));
    searchFromTheDialog(w);
    const QStringList earlier = rowsOf(w.objAcq->colOptimised);
    w.txtProceeds.setText(QStringLiteral("190000"));
    env.answers().setDefaultPrinter(true);
    env.answers().expect(kOutdated, ui::vbYes);
    frmMDI().mnuOptimiseRep.trigger();
    EXPECT_EQ(env.answers().pending(), 0);
    const QStringList searched = rowsOf(w.objAcq->colOptimised);
    // The two lists must differ, or the last check could not tell the new search from the earlier
    // one.
    ASSERT_NE(searched, earlier);
    // The report is of the window it was chosen from, also when the search opened another.
    const QString copy = workingCopy(1, kOptimiseCopy);
    EXPECT_EQ(env.answers().openedUrls(), QStringList({copy, pdfOf(copy)}));
    EXPECT_EQ(listedRows(copy), searched);
}

TEST_F(ReportCommandsTest, AnUnchangedAcquisitionIsReportedWithoutTheQuestion)
{
    frmAcq &w = typeAcquisition(kDisposal);
    save(QStringLiteral("Flow shares"));
    searchFromTheDialog(w);
    // Counted from here, so prompts raised while saving and searching do not matter. The
    // comparison after the command then covers the report alone.
    const qsizetype prompts = env.answers().prompts().size();
    env.answers().setDefaultPrinter(true);
    frmMDI().mnuPrintOptimiseRep.trigger();
    EXPECT_EQ(env.answers().prompts().size(), prompts) << env.answers().messages().join(QLatin1Char('|')).toStdString();
    // Printed: nothing is shown.
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
    // With nothing opened, the working copy on disk is the sign that the report was made.
    EXPECT_TRUE(QFile::exists(workingCopy(1, kOptimiseCopy)));
}

// ---- The hidden workings entries ----

struct HiddenEntryCase {
    const char *name;
    // A pointer to member, joined to the window with .* inside the test. The table of cases is
    // built before any test runs and so does not need the window to exist.
    ui::Menu frmMDI::*entry;
    const char *sheet;
    // A cell as A1 text, or a name of the sheet.
    const char *cell;
    // Chooses how the cell is looked up: true uses the sheet's named range, false reads the text
    // as an A1 address.
    bool named;
    const char *startsWith;
};

void PrintTo(const HiddenEntryCase &c, std::ostream *os)
{
    *os << c.name;
}

class HiddenEntryTest : public ReportCommandsTest, public ::testing::WithParamInterface<HiddenEntryCase> {};

// Tries the entry in two ways. trigger() stands for the user and does nothing on a hidden entry;
// the underlying action runs the command all the same.
TEST_P(HiddenEntryTest, TheHiddenEntryCannotBeChosenButItsCommandPreviewsItsSheet)
{
    const HiddenEntryCase &c = GetParam();
    typeAcquisition(kDisposal);
    env.answers().setDefaultPrinter(true);
    ui::Menu &entry = frmMDI().*c.entry;
    // Hidden: the user cannot choose it.
    EXPECT_FALSE(entry.Visible());
    entry.trigger();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());

    // Its own action, as the menu would run it.
    entry.action()->trigger();
    // Asked for after the command has run, so that it names the copy this preview has just made.
    const QString copy = modSetupGlobal::objReport->WorkingFile();
    // Unlike the main report's preview, this one opens the PDF without the workbook copy.
    EXPECT_EQ(env.answers().openedUrls(), QStringList({pdfOf(copy)}));
    workbook::Workbook book = readBack(copy);
    workbook::Sheet sheet = book.sheet(QLatin1String(c.sheet));
    EXPECT_TRUE(sheet.visible());
    // Both lookups give a range, and CStr turns its value into text, so dates and strings can be
    // compared in the same way.
    const QString text = vb::CStr((c.named ? sheet.range(QLatin1String(c.cell)) : sheet.area(QLatin1String(c.cell))).value());
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.startsWith))) << text.toStdString();
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
}

// The expected texts are beginnings, so the Retirement case can check its label without fixing the
// figure that follows it.
INSTANTIATE_TEST_SUITE_P(
    Entries, HiddenEntryTest,
    ::testing::Values(HiddenEntryCase{"Indexation", &frmMDI::mnuSubIndexation, "Indexation", "B10", false,
                                      "Disposal Date: 15/09/1999"},
                      HiddenEntryCase{"Retirement", &frmMDI::mnuSubRetirement, "Retirement", "B6", false,
                                      "Full Relief on: "},
                      HiddenEntryCase{"TaperRelief", &frmMDI::mnuSubTaper, "Taper Relief", "disposaldate", true,
                                      "15/09/1999"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportCommandsTest, TheHiddenAllEntryShowsTheMainReportThenTheThreeWorkings)
{
    typeAcquisition(kDisposal);
    env.answers().setDefaultPrinter(true);
    EXPECT_FALSE(frmMDI().mnuAllReports.Visible());
    frmMDI().mnuAllReports.trigger();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());

    // The user's route above opened nothing, so the five files counted below all come from this
    // one command.
    frmMDI().mnuAllReports.action()->trigger();
    const QStringList urls = env.answers().openedUrls();
    // Two files for the main report, the copy and its PDF, and then one PDF for each of the three
    // workings.
    ASSERT_EQ(urls.size(), 5) << urls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(urls[0], workingCopy(1));
    EXPECT_EQ(urls[1], pdfOf(workingCopy(1)));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(urls[i].endsWith(QStringLiteral(".pdf"))) << urls[i].toStdString();
    // The last is the taper relief workings.
    workbook::Workbook last = readBack(modSetupGlobal::objReport->WorkingFile());
    EXPECT_TRUE(last.sheet(QStringLiteral("Taper Relief")).visible());
    // Each preview shows its own sheet, so the Retirement sheet shown in the step before must be
    // hidden again in the last copy.
    EXPECT_FALSE(last.sheet(QStringLiteral("Retirement")).visible());
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
}

// ---- Commands while a report is written ----

struct BusyCase {
    const char *name;
    // A function and not a direct call, so the window is reached when the test runs and not while
    // the table of cases is built.
    std::function<void()> start;
    QString copy;
    // Whether the outdated question comes up before the report starts; it does for the
    // optimisation report, whose candidates are set by hand.
    bool askedFirst;
    bool shown;
    // The mouse pointer while the report is written: a preview from the main report commands is
    // made under the busy pointer.
    int pointer;
};

void PrintTo(const BusyCase &c, std::ostream *os)
{
    *os << c.name;
}

class BusyReportTest : public ReportCommandsTest, public ::testing::WithParamInterface<BusyCase> {};

// A timer chooses a whole row of commands in the middle of a report. Since they must be dropped,
// the outcome has to be the same as for the first report alone: its files, its one copy, and a
// status and pointer back at rest.
TEST_P(BusyReportTest, ReportCommandsChosenWhileAReportIsWrittenAreDropped)
{
    const BusyCase &c = GetParam();
    frmAcq &w = typeAcquisition(kDisposal);
    // Together with the return to the window, this enables the optimisation report entries.
    // Otherwise those commands could be dropped for being disabled and not because a report is
    // being written.
    w.objAcq->colOptimised = candidates({{38448, 12000}});
    backToTheWindow(w);
    env.answers().setDefaultPrinter(true);
    // Chosen once the report has begun and lets the window's events through.
    QString statusWhenChosen;
    // No pointer constant is expected to be -1, so the later comparison fails if the timer never
    // fired.
    int pointerWhenChosen = -1;
    QTimer chooser;
    // A zero timer waits for the next time events are processed. It is started before the command,
    // so it fires inside the report and, being single shot, does so once.
    chooser.setSingleShot(true);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        statusWhenChosen = frmMDI().lblStatus.Caption();
        pointerWhenChosen = ui::Screen::MousePointer();
        // The word class is needed because the function frmMDI hides the class of the same name.
        class frmMDI &main = frmMDI();
        main.tlbTop.Buttons(QStringLiteral("Report")).click();
        main.tlbTop.Buttons(QStringLiteral("Print")).click();
        for (ui::Menu *entry : {&main.mnuMainReport, &main.mnuPrintReport, &main.mnuOptimiseRep,
                                &main.mnuPrintOptimiseRep, &main.mnuOptimise})
            entry->trigger();
        // These entries are hidden, so they are run through their actions; trigger() would do
        // nothing and prove nothing.
        for (ui::Menu *hidden : {&main.mnuSubIndexation, &main.mnuSubTaper, &main.mnuAllReports})
            hidden->action()->trigger();
    });
    chooser.start(0);
    if (c.askedFirst)
        env.answers().expect(kOutdated, ui::vbNo);
    c.start();
    // Shows that the commands were chosen while the report was under way, neither before it
    // started nor after it had finished.
    EXPECT_TRUE(statusWhenChosen.startsWith(QStringLiteral("Creating report"))) << statusWhenChosen.toStdString();
    EXPECT_EQ(pointerWhenChosen, c.pointer);
    const QString copy = workingCopy(1, c.copy);
    EXPECT_EQ(env.answers().openedUrls(), c.shown ? QStringList({copy, pdfOf(copy)}) : QStringList());
    // Another report would have left a second workbook, so a single .xls in the folder shows that
    // none was started, even one that opens no file.
    EXPECT_EQ(QDir(env.programFolder()).entryList({QStringLiteral("*.xls")}), QStringList({QFileInfo(copy).fileName()}));
    EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
    // The pointer must come back to the default also in the case that ran under the hourglass.
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

// The previewed main report runs under the hourglass; the printed one and the optimisation report
// leave the pointer as it was. The printed case opens no files, so the workbook left in the folder
// is its evidence.
INSTANTIATE_TEST_SUITE_P(
    Reports, BusyReportTest,
    ::testing::Values(BusyCase{"MainReport", [] { frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click(); },
                               QStringLiteral("Pelmar Report"), false, true, ui::vbHourglass},
                      BusyCase{"PrintedMainReport", [] { frmMDI().mnuPrintReport.trigger(); },
                               QStringLiteral("Pelmar Report"), false, false, ui::vbDefault},
                      BusyCase{"OptimisationReport", [] { frmMDI().mnuOptimiseRep.trigger(); }, kOptimiseCopy, true,
                               true, ui::vbDefault}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
