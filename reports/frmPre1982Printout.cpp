// The March 1982 comparison printed through "March 82.xls": the template itself is opened in an
// office of the printout's own, filled from the window, printed when a printer is there, and closed
// unsaved; the office ends with the printout on every path.
#include "reports/frmPre1982.h"

#include "entry/HostMainWindow.h"
#include "entry/frmAcq.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/UiConstants.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "reports/March82Sheet.h"
#include "reports/clsReport.h"
#include "shell/ActiveDetails.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QDir>

namespace {

void Status(const QString &text)
{
    if (class frmMDI *main = HostMainWindow())
        main->lblStatus.setCaption(text);
}

void Progress(int value)
{
    if (class frmMDI *main = HostMainWindow())
        main->ProgressIncrease(qint16(value));
}

// The office's profile lives only as long as the printout, apart from any other office of the run.
class PrintoutProfile {
public:
    PrintoutProfile()
        : m_path(QDir::tempPath() +
                 QStringLiteral("/Pelmar March 82 office %1").arg(QCoreApplication::applicationPid()))
    {
    }
    ~PrintoutProfile() { QDir(m_path).removeRecursively(); }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

void frmPre1982::cmdPrint_Click()
{
    Status(QStringLiteral("Printing March 1982 report..."));
    setMousePointer(ui::vbHourglass);
    try {
        PrintComparison();
    } catch (const vb::RuntimeError &e) {
        // The office and its workbook are gone by now; the template was never saved.
        setMousePointer(ui::vbDefault);
        Status(QString());
        ui::MsgBox(QStringLiteral("The March 1982 report could not be printed.\r\nError %1: %2")
                       .arg(e.number())
                       .arg(e.description()),
                   ui::vbCritical, QStringLiteral("Report Failure"));
        return;
    }
    Progress(100);
    Status(QString());
    setMousePointer(ui::vbDefault);
}

void frmPre1982::PrintComparison()
{
    if (!modSetupGlobal::objReport)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    frmAcq *acquisition = ActiveDetails().ActiveAcquisition();
    if (!acquisition)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    const PrintoutProfile profile;
    workbook::Office office(profile.path());
    workbook::Workbook book = office.open(modSetupGlobal::objReport->ReportFilePath() + QStringLiteral("/March 82.xls"));
    // Closed unsaved on every path, so that the template stays as it is.
    struct Discard {
        workbook::Workbook &book;
        ~Discard()
        {
            try {
                book.close();
            } catch (...) {
            }
        }
    } discard{book};
    Progress(30);
    workbook::Sheet sheet = book.activeSheet();
    March82Sheet::Write(sheet, *this, acquisition->cmbClientName.Text(), acquisition->cmbClientRef.Text(), Progress);
    if (modSetupGlobal::CheckPrinter(QStringLiteral("print")))
        book.printOut();
    book.close();
    office.quit();
}
