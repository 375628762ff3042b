// A report that fails at any stage leaves no office running, no copy open and the status reset, and
// the failure still reaches the user.
#include "reports/tests/ReportFixture.h"

#include "delivery/TemplateBuilder.h"
#include "entry/frmAcq.h"
#include "platform/ui/Screen.h"
#include "platform/workbook/Office.h"
#include "reports/clsReport.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <csignal>
#include <gtest/gtest.h>

using namespace pelmartest;

namespace {

// The last two fields of Entry are left at their empty defaults, so typeAcquisition() skips the
// incidental costs and description boxes for this entry.
const ReportTest::Entry kDisposal = {"15/06/1987", "15/09/1999", "80000", "180000"};

class ReportFailureTest : public ReportTest {
protected:
    // Reads the log afresh on each call. A log that does not exist gives an empty list, and
    // dropping empty parts keeps the newline at the end of the file from counting as a line.
    QStringList errorLog() const
    {
        QFile file(env.programFolder() + QStringLiteral("/Error log.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Covers the office process as well as the window, because a report can fail after it has
    // changed the status text, the progress bar and the mouse pointer.
    void expectEverythingReset()
    {
        EXPECT_EQ(reportOffices(), 0);
        EXPECT_EQ(frmMDI().lblStatus.Caption(), QStringLiteral("Ready"));
        EXPECT_EQ(frmMDI().pbStatus.Value(), 0);
        EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    }

    // Rebuilds the main template from its description without the line that defines a name.
    void templateWithout(const QString &line)
    {
        QFile source(QStringLiteral(PELMAR_SOURCE_DIR "/delivery/templates/Pelmar-1-Main.txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
        QString text = QString::fromUtf8(source.readAll());
        // Stops the helper when the description no longer holds the line. Without this check an
        // unchanged template would be built and the test would wait for an error that has no
        // cause.
        ASSERT_TRUE(text.contains(line + QLatin1Char('\n')));
        text.remove(line + QLatin1Char('\n'));
        const QString description = env.root() + QStringLiteral("/Pelmar-1-Main.txt");
        QFile out(description);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        // The text must reach the disk before build() reads the description by its path.
        out.close();
        // This office has its own profile folder, "/builder", so reportOffices(), which searches
        // for "/office", does not count it.
        workbook::Office office(env.root() + QStringLiteral("/builder"));
        TemplateBuilder(office).build({description}, templateFolder());
    }
};

TEST_F(ReportFailureTest, AMissingTemplateIsLoggedAndReportedWithoutAnOfficeLeft)
{
    // The fixture's constructor has already put the template in place, so it is removed here,
    // before the report tries to copy it.
    ASSERT_TRUE(QFile::remove(templateFolder() + QStringLiteral("/Pelmar.xls")));
    typeAcquisition(kDisposal);
    env.answers()
        .expect("Excel could not be initialised to produce the report.\nPlease make sure you do not have the report file open.",
                ui::vbOK)
        .title(QStringLiteral("Report Failure"))
        .icon(ui::vbExclamation);
    frmMDI().mnuMainReport.Click();
    const QStringList log = errorLog();
    // One start line plus two lines for the failure. The start line is not repeated, so the second
    // failure below brings the count to 3 + 2 = 5.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], QStringLiteral("Log start date -") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(log[1].contains(QStringLiteral(" While opening Excel sheet template (/Pelmar) Error(53) "))) << log[1].toStdString();
    EXPECT_EQ(log[2], QStringLiteral("Copy command from: ") + modSetupGlobal::objReport->ReportFilePath()
                          + QStringLiteral("/Pelmar.xls to: ") + workingCopy(1));
    EXPECT_FALSE(QFile::exists(workingCopy(1)));
    expectEverythingReset();

    // A second failure adds its two lines to the log.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Excel could not be initialised")), ui::vbOK);
    frmMDI().mnuMainReport.Click();
    EXPECT_EQ(errorLog().size(), 5);
}

TEST_F(ReportFailureTest, AMissingSectionNameEndsTheReportWithItsErrorAndNothingLeft)
{
    templateWithout(QStringLiteral("name sect6end B75"));
    typeAcquisition(kDisposal);
    // The menu route names mnuMainReport_Click in its message, while the toolbar route in the next
    // test names tlbTop_ButtonClick. Matching the start alone leaves the wording after the error
    // number open.
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in mnuMainReport_Click\n1004: ")), ui::vbOK);
    frmMDI().mnuMainReport.Click();
    EXPECT_TRUE(env.answers().openedUrls().isEmpty());
    expectEverythingReset();
}

TEST_F(ReportFailureTest, AnOfficeKilledWhileTheSheetIsWrittenLeavesNothingBehind)
{
    typeAcquisition(kDisposal);
    // Keeps the window's own handler, so that the replacement can still call it and it can be put
    // back afterwards.
    const auto shown = frmMDI().lblStatus.Change;
    frmMDI().lblStatus.Change = [&] {
        // The caption marks the moment to strike: the office is running and the sheet is about to
        // be written. The kill comes before the original handler, so the report's next use of the
        // office finds it gone.
        if (frmMDI().lblStatus.Caption() == QLatin1String("Creating report: Writing basic data..."))
            for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
                // The profile path in the command line picks out the report's office among the
                // running processes. One that ends before its entry can be opened is passed over.
                if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains((env.root() + QStringLiteral("/office")).toLocal8Bit()))
                    ::kill(pid.toInt(), SIGKILL);
            }
        shown();
    };
    env.answers().expect(TextMatcher::startsWith(QStringLiteral("Error occured in tlbTop_ButtonClick\n462: ")), ui::vbOK);
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();
    // Must come before the second report, which would otherwise lose its office at the same
    // caption. The replacement also holds references to locals of this test.
    frmMDI().lblStatus.Change = shown;
    expectEverythingReset();

    // The next report starts an office of its own again.
    env.answers().setDefaultPrinter(true);
    frmMDI().tlbTop.Buttons(QStringLiteral("Report")).click();
    // The copy and its preview from the second report. The killed one adds nothing to the list.
    EXPECT_EQ(env.answers().openedUrls().size(), 2);
}

} // namespace
