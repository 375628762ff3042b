#pragma once

#include <QList>
#include <functional>
#include <QString>
#include <QtGlobal>
#include <memory>

class clsActiveDetails;
class clsAssetStatuses;
class clsClaims;
class clsOptimise;
class frmAcq;
namespace vb { struct Date; }
namespace workbook {
class Office;
class Sheet;
class Workbook;
}

using OptimiseCollection = QList<std::shared_ptr<clsOptimise>>;

/**
 * The one report object of the run (modSetupGlobal::objReport): produces the main disposal report and
 * the optimisation report as spreadsheet workbooks. Each report copies its template from
 * ReportFilePath to a new numbered working copy in the program folder, fills it in a headless office,
 * then prints it or hands it to the user (the copy opened in the desktop's spreadsheet program, and
 * a PDF of it in the desktop's viewer as the print preview).
 *
 *     objReport->ReportFilePath(files::Application::path() + "/Database");
 *     objReport->MainReport(window, false);
 *
 * A template that cannot be copied or opened is logged in "Error log.txt" and reported in a
 * "Report Failure" box. Any other error while a sheet is written, printed or shown passes to the
 * caller, after the office has been ended, the working copy closed and the status reset.
 * One office is kept for the run, each report with a fresh document; it ends with this object.
 */
class clsReport {
public:
    clsReport();
    ~clsReport();
    clsReport(const clsReport &) = delete;
    clsReport &operator=(const clsReport &) = delete;

    void FilePassword(const QString &vData) { strFilePassword = vData; }
    QString FilePassword() const { return strFilePassword; }
    void ReportFilePath(const QString &vData) { strReportFilePath = vData; }
    QString ReportFilePath() const { return strReportFilePath; }

    // The main disposal report of the window (the active acquisition window): printed, or shown.
    void MainReport(frmAcq &AcqForm, bool PrintReport);
    // The candidates of the window's last disposal-date search, one row each, the lowest in bold.
    void OptimisationReport(frmAcq &AcqForm, const std::shared_ptr<OptimiseCollection> &colOpt, bool PrintReport);
    // The workings of one stage of the active acquisition, each in its own sheet of a fresh working
    // copy of the main template, shown as a preview of that sheet alone.
    void IndexationReport(clsActiveDetails &objActive);
    // The retirement relief of the last band calculation: the gain and relief of the full band, of
    // the half band, and the qualifying proportion.
    void RetirementReport(qint32 FullReliefOn, qint32 FullReliefValue, qint32 FiftyPercentReliefOn,
                          qint32 FiftyPercentValue, float sng10yrProportionalMod, clsActiveDetails &MyActive);
    // From the window's gain before taper, losses, dates and asset status periods.
    void TaperReliefReport(frmAcq &AcqForm);
    // The claims section of the sheet being written; needs a report under way.
    void CreateClaimsSection(clsClaims &objClaims);

    // The path of the last working copy opened; empty until the first one.
    QString WorkingFile() const { return strWorkingFile; }
    // The folder of the office's own profile (a fresh one per run unless set before the first report),
    // which starts as a copy of the profile prepared in the user's folder by the first run.
    void OfficeProfileFolder(const QString &folder) { strProfileFolder = folder; }

private:
    // Frame (clsReport.cpp)
    bool OpenReportTemplate(const QString &BaseName);
    void ProduceReport(frmAcq &AcqForm, bool PrintReport, const QString &BaseName, bool traced,
                       const std::function<void()> &WriteSheet);
    void Output(bool PrintReport);
    void EndAfterFailure();
    void RunThenRelease(const std::function<void()> &steps);
    void Trace(const QString &text, bool traced);
    void Status(const QString &text, int progress = -1);
    workbook::Office &Office();

    // Working copies and the log (clsReportWorkingCopies.cpp)
    QString UniqueWorkingFileName(const QString &Base);
    void DeleteOldWorkingFiles(const QString &Base);
    void LogOpenFailure(const QString &BaseName, int number, const QString &description, const QString &copy);

    // Sheet writers, one file each
    void WriteMainSheet(frmAcq &AcqForm);
    void WriteDescription(frmAcq &AcqForm);
    void WriteEnhancementLines(const class clsExpenditures &enhancements, bool blnUsing82);
    void WriteIndexationLines(frmAcq &AcqForm, const class clsExpenditures &enhancements);
    void WriteTaxLines(frmAcq &AcqForm);
    void HideRows(int FirstRow, int LastRow);
    void WriteTaperSection(qint32 gain, double losses, vb::Date acquisitionDate, vb::Date disposalDate,
                           clsAssetStatuses &periods);
    QString AssetPeriodsText(bool business);
    void WriteOptimisationSheet(frmAcq &AcqForm, const OptimiseCollection &colOpt);
    // The workings sheets and their frame (clsReportWorkingsReports.cpp and one file a sheet)
    void ProduceWorkingsReport(const QString &SheetName, const std::function<void()> &WriteSheet);
    void PreviewSheetAlone(const QString &SheetName);
    void WriteIndexationSheet(clsActiveDetails &objActive);
    void WriteRetirementSheet(qint32 FullReliefOn, qint32 FullReliefValue, qint32 FiftyPercentReliefOn,
                              qint32 FiftyPercentValue, float sngProportion, clsActiveDetails &MyActive);
    void WriteTaperReliefSheet(qint32 gain, double losses, vb::Date acquisitionDate, vb::Date disposalDate,
                               clsAssetStatuses &assets);
    void SetPageBreaks();
    bool IsAutomaticPageBreak(int row);
    void MoveBreakToSectionStart(int row);

    // The sheet written from here on: selects it in the open working copy.
    workbook::Sheet &SelectSheet(const QString &name);
    // The sheet selected last (the working copy's active sheet).
    workbook::Sheet &ActiveSheet();

    QString strFilePassword;
    QString strReportFilePath;
    QString strWorkingFile;
    QString strProfileFolder;
    bool blnOwnProfile = false;
    std::unique_ptr<workbook::Office> objExcel;
    std::unique_ptr<workbook::Workbook> objBook;
    std::unique_ptr<workbook::Sheet> objSheet;
};
