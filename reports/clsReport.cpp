/*
 * Produces the main and the optimisation report by filling a working copy of a spreadsheet
 * template, then printing it or opening it for the user. Both reports go through ProduceReport:
 * OpenReportTemplate makes and opens the copy, RunThenRelease guards the writing and Output, and
 * the sheet writers reach the document through SelectSheet and ActiveSheet. The office in objExcel
 * outlives a successful report so that the next one can reuse it, while the book and sheet belong
 * to one report only. After a failure all three are dropped.
 */
#include "reports/clsReport.h"

#include "entry/HostMainWindow.h"
#include "entry/frmAcq.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/Application.h"
#include "platform/files/FileSystem.h"
#include "platform/settings/Locations.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/workbook/Office.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "startup/PelmarSettings.h"
#include "startup/modSetupGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace modSetupGlobal {
std::shared_ptr<clsReport> objReport;
}

namespace {

// The leading slash joins the name to a folder, and the same name serves twice: "/Pelmar" gives
// the template "/Pelmar.xls" and the working name "/Pelmar Report".
const QString kMainTemplate = QStringLiteral("/Pelmar");
const QString kOptimiseTemplate = QStringLiteral("/Pelmar Optimise");

// Cuts exactly four characters, so the path must end in a dot and three letters: "Pelmar
// Report.xls" becomes "Pelmar Report.pdf".
QString pdfBeside(const QString &workingCopy)
{
    return workingCopy.left(workingCopy.size() - 4) + QStringLiteral(".pdf");
}

} // namespace

clsReport::clsReport() = default;

clsReport::~clsReport()
{
    // The office goes first, since it works in the profile folder removed next. A folder that
    // Office() did not choose itself is left on disk.
    EndAfterFailure();
    if (blnOwnProfile)
        QDir(strProfileFolder).removeRecursively();
}

void clsReport::MainReport(frmAcq &AcqForm, bool PrintReport)
{
    // The lambda runs before ProduceReport returns, which is what makes capturing by reference
    // valid.
    ProduceReport(AcqForm, PrintReport, kMainTemplate, true, [&] { WriteMainSheet(AcqForm); });
}

void clsReport::OptimisationReport(frmAcq &AcqForm, const std::shared_ptr<OptimiseCollection> &colOpt,
                                   bool PrintReport)
{
    // A search that found nothing has nothing to list.
    if (!colOpt || colOpt->isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no optimisation results to report. Please run the optimise function first."),
                   ui::vbOKOnly + ui::vbInformation, QStringLiteral("Optimisation Report"));
        return;
    }
    ProduceReport(AcqForm, PrintReport, kOptimiseTemplate, false, [&] { WriteOptimisationSheet(AcqForm, *colOpt); });
}

void clsReport::ProduceReport(frmAcq &, bool PrintReport, const QString &BaseName, bool traced,
                              const std::function<void()> &WriteSheet)
{
    Trace(QStringLiteral("Main Report 1"), traced);
    Status(QStringLiteral("Creating report: Activating Excel..."), 5);
    const bool success = OpenReportTemplate(BaseName);
    Trace(QStringLiteral("Main Report xl created"), traced);
    // OpenReportTemplate has already released everything when it returns false, so a message is
    // enough here. From the next step on a document is open, and errors have to pass through
    // RunThenRelease.
    if (!success) {
        ui::MsgBox(QStringLiteral("Excel could not be initialised to produce the report.\n"
                                  "Please make sure you do not have the report file open."),
                   ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Report Failure"));
        return;
    }
    RunThenRelease([&] {
        Status(QStringLiteral("Creating report: Excel activated..."), 15);
        Trace(QStringLiteral("Main Report show xl activated"), traced);
        WriteSheet();
        Status(QStringLiteral("Report created"), 100);
        Trace(QStringLiteral("Main Report report created"), traced);
        Output(PrintReport);
    });
}

void clsReport::RunThenRelease(const std::function<void()> &steps)
{
    try {
        steps();
    } catch (...) {
        // Nothing of a failed report may stay behind: its office, its open copy, its status.
        EndAfterFailure();
        Status(QString());
        throw;
    }
    // Sheet before book, as the sheet was obtained from the book. objExcel is deliberately not
    // reset here.
    objSheet.reset();
    objBook.reset();
    Status(QString());
}

void clsReport::Output(bool PrintReport)
{
    // Printing works on the open document without saving it to the working copy first. Without a
    // usable printer nothing is printed, but the book is still closed.
    if (PrintReport) {
        if (modSetupGlobal::CheckPrinter(QStringLiteral("print")))
            objBook->printOut();
        objBook->close();
        return;
    }
    // The user's copy: saved and closed here, then opened in the desktop's spreadsheet program; the
    // preview is a PDF of it in the desktop's viewer, as the office here has no screen.
    const QString copy = strWorkingFile;
    const QString pdf = pdfBeside(copy);
    objBook->saveAs(copy);
    objBook->exportPdf(pdf);
    // The book is closed before the desktop program opens the same file, so the two do not hold it
    // at once. The PDF has to be exported before this, and is deleted again if the printer check
    // rules out a preview.
    objBook->close();
    ui::openUrl(copy);
    if (modSetupGlobal::CheckPrinter(QStringLiteral("preview")))
        ui::openUrl(pdf);
    else
        QFile::remove(pdf);
}

void clsReport::EndAfterFailure()
{
    objSheet.reset();
    if (objBook) {
        // An error while closing is swallowed: it would otherwise replace the error being handled,
        // keep the office from being released, or escape from the destructor, which also calls
        // this.
        try {
            objBook->close();
        } catch (...) {
        }
        objBook.reset();
    }
    objExcel.reset();
}

workbook::Office &clsReport::Office()
{
    // An office that has ended since the last report is discarded and a new one started in its
    // place.
    if (objExcel && !objExcel->isRunning())
        objExcel.reset();
    if (!objExcel) {
        if (strProfileFolder.isEmpty()) {
            // A profile of this run's own, so that an office the user has open is not disturbed.
            strProfileFolder = QDir::tempPath() + QStringLiteral("/Pelmar office %1").arg(QCoreApplication::applicationPid());
            blnOwnProfile = true;
        }
        // Each run's profile starts as a copy of the one the user's first report prepared.
        objExcel = std::make_unique<workbook::Office>(strProfileFolder, workbook::Office::kStartLimit,
                                                      settings::Locations::userFolder() + QStringLiteral("/Office profile"));
    }
    return *objExcel;
}

bool clsReport::OpenReportTemplate(const QString &BaseName)
{
    QString copy;
    try {
        // The name is settled and an old copy deleted before the office is started, so a file that
        // cannot be deleted fails early. The office opens the copy, never the template itself.
        copy = UniqueWorkingFileName(BaseName + QStringLiteral(" Report"));
        if (files::fileExists(copy))
            files::deleteFile(copy);
        workbook::Office &office = Office();
        files::copyFile(strReportFilePath + BaseName + QStringLiteral(".xls"), copy, true);
        objBook = std::make_unique<workbook::Workbook>(office.open(copy, strFilePassword));
    } catch (const vb::RuntimeError &e) {
        // Only a vb::RuntimeError becomes a false result; other exceptions go on to the caller.
        // The copy's name is still empty in the log if choosing it was what failed.
        EndAfterFailure();
        LogOpenFailure(BaseName, e.number(), e.description(), copy);
        return false;
    }
    // Set only once the document is open, so Output saves under the name of the book it holds.
    strWorkingFile = copy;
    return true;
}

workbook::Sheet &clsReport::SelectSheet(const QString &name)
{
    if (!objBook || !objBook->isOpen())
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    // Replaces the sheet held so far, so a reference returned by an earlier call must not be used
    // after this.
    objSheet = std::make_unique<workbook::Sheet>(objBook->sheet(name));
    objSheet->select();
    return *objSheet;
}

workbook::Sheet &clsReport::ActiveSheet()
{
    // A sheet already held is returned without asking the book, so after SelectSheet this is the
    // selected one. The book's own active sheet is looked up only when none is held.
    if (!objSheet) {
        if (!objBook || !objBook->isOpen())
            vb::RuntimeError::raise(vb::ErrObjectRequired);
        objSheet = std::make_unique<workbook::Sheet>(objBook->activeSheet());
    }
    return *objSheet;
}

void clsReport::Trace(const QString &text, bool traced)
{
    // The space at the end of "Report " is part of the comparison; a setting without it shows no
    // trace messages.
    if (traced && PelmarSettings::Get(QStringLiteral("Who")) == QLatin1String("Report "))
        ui::MsgBox(text, ui::vbOKOnly);
}

void clsReport::Status(const QString &text, int progress)
{
    class frmMDI *main = HostMainWindow();
    // Reports also run without a main window; the status is then skipped.
    if (!main)
        return;
    main->lblStatus.setCaption(text);
    // A negative progress changes the text alone and leaves the bar where it is.
    if (progress >= 0)
        main->ProgressIncrease(qint16(progress));
}
