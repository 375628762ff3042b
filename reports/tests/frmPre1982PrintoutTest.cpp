// The March 1982 printout: the comparison written into "March 82.xls" (read back through the
// workbook layer), printed or not by the printer check, the template never changed, and a failure
// reported with nothing left open.
#include "reports/tests/ReportsFixture.h"

#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/UiConstants.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/March82Sheet.h"
#include "reports/frmPre1982.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

using Comparison = class frmPre1982;

// The printout's office runs under a profile named after this process.
QString printoutOffice()
{
    // The process id keeps this name apart from other test runs on the same machine, so a count of
    // office processes under it concerns this run alone.
    return QStringLiteral("Pelmar March 82 office %1").arg(QCoreApplication::applicationPid());
}

// Hashes the whole content of a file, so two digests taken around a printout tell whether a single
// byte of the template changed.
QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Two routes are tested: writeIntoCopy calls the sheet writer directly so that the cells can be
// read back, while the printer tests press cmdPrint and look at what is left afterwards.
class frmPre1982PrintoutTest : public ReportsTest {
protected:
    QString march82() const { return reportFolder() + QStringLiteral("/March 82.xls"); }

    // The values the sheet's names hold after the window's figures are written into a copy.
    void writeIntoCopy(Comparison &d, const std::function<void(workbook::Sheet &)> &check)
    {
        // The writer works on a copy, as the template must stay unchanged. QFile::copy does not
        // overwrite, so this helper suits one call per test folder.
        const QString copy = env.root() + QStringLiteral("/copy.xls");
        QFile::copy(march82(), copy);
        workbook::Workbook book = reader().open(copy);
        workbook::Sheet sheet = book.activeSheet();
        QList<int> progress;
        March82Sheet::Write(sheet, d, QStringLiteral("Ann Smith"), QStringLiteral("AS1"),
                            [&](int value) { progress << value; });
        // Write reports its progress through the callback; the exact list fixes both the values
        // and their rising order, with no step left out or sent twice.
        EXPECT_EQ(progress, (QList<int>{35, 50, 70, 80}));
        check(sheet);
        book.close();
    }
};

TEST_F(frmPre1982PrintoutTest, TheSheetTakesEveryFigureAsTheWindowShowsIt)
{
    // The inputs are acquisition date, disposal date, cost, proceeds and 31 March 1982 value.
    // Indexation of 1.047 on the larger base, 20,000, gives 20,940 for both columns: 100,000 -
    // 16,000 - 20,940 = 63,060 on cost and 100,000 - 20,000 - 20,940 = 59,060 on the 1982 value.
    // The smaller gain becomes RFinal.
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", "16000", "100000", "20000"});
    withDialog<Comparison>(w.cmd1982, [&](Comparison &d) {
        writeIntoCopy(d, [](workbook::Sheet &sheet) {
            const auto text = [&](const char *name) { return sheet.range(QLatin1String(name)).value(); };
            EXPECT_EQ(text("ClientName"), vb::Variant(QStringLiteral("Client Name: Ann Smith")));
            EXPECT_EQ(text("ClientRef"), vb::Variant(QStringLiteral("Client Ref: AS1")));
            EXPECT_EQ(text("ODisposal"), vb::Variant(QStringLiteral("£100,000")));
            EXPECT_EQ(text("OCost"), vb::Variant(QStringLiteral("£16,000")));
            EXPECT_EQ(text("OIndexedLoss"), vb::Variant(QStringLiteral("£84,000")));
            EXPECT_EQ(text("OMinus"), vb::Variant(QStringLiteral("£20,940")));
            EXPECT_EQ(text("OGainLoss"), vb::Variant(QStringLiteral("£63,060")));
            EXPECT_EQ(text("RDisposal"), vb::Variant(QStringLiteral("£100,000")));
            EXPECT_EQ(text("RCost"), vb::Variant(QStringLiteral("£20,000")));
            EXPECT_EQ(text("RIndexedLoss"), vb::Variant(QStringLiteral("£80,000")));
            EXPECT_EQ(text("RMinus"), vb::Variant(QStringLiteral("£20,940")));
            EXPECT_EQ(text("RGainLoss"), vb::Variant(QStringLiteral("£59,060")));
            EXPECT_EQ(text("ODate"), vb::Variant(QStringLiteral("Cost (01/01/1980)")));
            EXPECT_EQ(text("RFinal"), vb::Variant(QStringLiteral("£59,060")));
            // A gain on both bases needs no note.
            EXPECT_FALSE(sheet.shape(QStringLiteral("tbNoCalc")).printable());
        });
        click(d.cmdOK);
    });
}

TEST_F(frmPre1982PrintoutTest, NoGainOrLossOnCostPrintsTheNote)
{
    // Indexation may reduce a gain to nil but not turn it into a loss. The larger base is 10,000,
    // so 10,470 is on offer; the cost column uses only 3,000 of it (13,000 - 10,000) and the 1982
    // column 5,000 (13,000 - 8,000), and both end at zero.
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", "10000", "13000", "8000"});
    withDialog<Comparison>(w.cmd1982, [&](Comparison &d) {
        ASSERT_TRUE(d.lblOldNoLossOrGain.Visible());
        writeIntoCopy(d, [](workbook::Sheet &sheet) {
            const workbook::Shape note = sheet.shape(QStringLiteral("tbNoCalc"));
            EXPECT_EQ(note.text(), QStringLiteral("No gain or loss using cost, so no gain or loss arises."));
            EXPECT_TRUE(note.printable());
            EXPECT_EQ(sheet.range(QStringLiteral("RFinal")).value(), vb::Variant(QStringLiteral("£0")));
        });
        click(d.cmdOK);
    });
}

TEST_F(frmPre1982PrintoutTest, WithoutAPrinterNothingIsPrintedAndNothingStays)
{
    const QByteArray before = digest(march82());
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", "10000", "13000", "8000"});
    // The answer is queued before the click, since the message box comes up while cmdPrint is
    // still being handled; verify then confirms that it was shown.
    env.answers().expect(QStringLiteral("Printer not found - please connect the printer"), ui::vbOK);
    withDialog<Comparison>(w.cmd1982, [&](Comparison &d) {
        click(d.cmdPrint);
        env.answers().verify();
        EXPECT_EQ(d.MousePointer(), ui::vbDefault);
        EXPECT_EQ(officeProcesses(printoutOffice()), 0);
        click(d.cmdOK);
    });
    EXPECT_EQ(digest(march82()), before);
}

TEST_F(frmPre1982PrintoutTest, AFailedPrintoutSaysSoAndLeavesNoOfficeBehind)
{
    // A workbook under the template's name without the sheet's names.
    {
        workbook::Workbook plain = reader().create();
        QFile::remove(march82());
        plain.saveAs(march82());
        plain.close();
    }
    // Taken after the swap, so the comparison at the end is with the plain workbook and not with
    // the real template.
    const QByteArray before = digest(march82());
    frmAcq &w = typeIn({"01/01/1980", "01/10/1999", "16000", "100000", "20000"});
    // Only the start of the message is matched, up to the error number, so the description that
    // follows may vary.
    env.answers()
        .expect(TextMatcher::startsWith(QStringLiteral("The March 1982 report could not be printed.\r\nError 1004")),
                ui::vbOK)
        .title(QStringLiteral("Report Failure"))
        .icon(ui::vbCritical);
    withDialog<Comparison>(w.cmd1982, [&](Comparison &d) {
        click(d.cmdPrint);
        env.answers().verify();
        EXPECT_EQ(d.MousePointer(), ui::vbDefault);
        EXPECT_EQ(officeProcesses(printoutOffice()), 0);
        click(d.cmdOK);
    });
    EXPECT_EQ(digest(march82()), before);
}

} // namespace
