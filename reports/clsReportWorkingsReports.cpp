// The workings reports: each makes a working copy of the main template of its own (the office of
// an earlier report may be gone), writes its sheet, and shows that sheet alone as a preview.
#include "reports/clsReport.h"

#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "startup/modSetupGlobal.h"

#include <QFile>

namespace {

const QString kMainTemplate = QStringLiteral("/Pelmar");

// The whole pounds of a result label ("£12,345"); 0 for a label showing no figure ("n/a").
double LabelFigure(const ui::Label &label)
{
    return vb::parseNumericText(label.Caption()).value_or(0);
}

} // namespace

void clsReport::IndexationReport(clsActiveDetails &objActive)
{
    ProduceWorkingsReport(QStringLiteral("Indexation"), [&] { WriteIndexationSheet(objActive); });
}

void clsReport::RetirementReport(qint32 FullReliefOn, qint32 FullReliefValue, qint32 FiftyPercentReliefOn,
                                 qint32 FiftyPercentValue, float sng10yrProportionalMod, clsActiveDetails &MyActive)
{
    ProduceWorkingsReport(QStringLiteral("Retirement"), [&] {
        WriteRetirementSheet(FullReliefOn, FullReliefValue, FiftyPercentReliefOn, FiftyPercentValue,
                             sng10yrProportionalMod, MyActive);
    });
}

void clsReport::TaperReliefReport(frmAcq &AcqForm)
{
    const qint32 gain = vb::CLng(LabelFigure(AcqForm.lblGainBeforeTaper[1]));
    const double losses = LabelFigure(AcqForm.lblLoses[1]);
    const vb::Date acquired = vb::CDate(vb::Variant(AcqForm.dtxAcquisition.Text()));
    const vb::Date disposed = vb::CDate(vb::Variant(AcqForm.dtxDisposal.Text()));
    ProduceWorkingsReport(QStringLiteral("Taper Relief"), [&] {
        WriteTaperReliefSheet(gain, losses, acquired, disposed, *AcqForm.AssetStatuses());
    });
}

void clsReport::ProduceWorkingsReport(const QString &SheetName, const std::function<void()> &WriteSheet)
{
    Status(QStringLiteral("Creating report: Activating Excel..."), 5);
    if (!OpenReportTemplate(kMainTemplate)) {
        Status(QString());
        ui::MsgBox(QStringLiteral("Excel could not be initialised to produce the report.\n"
                                  "Please make sure you do not have the report file open."),
                   ui::vbExclamation + ui::vbOKOnly, QStringLiteral("Report Failure"));
        return;
    }
    RunThenRelease([&] {
        WriteSheet();
        Status(QStringLiteral("Report created"), 100);
        PreviewSheetAlone(SheetName);
    });
}

void clsReport::PreviewSheetAlone(const QString &SheetName)
{
    // The workings sheets are hidden in the template so that the main report prints alone; the
    // preview shows this one by itself.
    objBook->sheet(SheetName).setVisible(true);
    for (const QString &name : objBook->sheetNames())
        if (name.compare(SheetName, Qt::CaseInsensitive) != 0)
            objBook->sheet(name).setVisible(false);
    // The working copy keeps what the preview shows, as the main report's copy does.
    objBook->saveAs(strWorkingFile);
    const QString pdf = strWorkingFile.left(strWorkingFile.size() - 4) + QStringLiteral(".pdf");
    if (modSetupGlobal::CheckPrinter(QStringLiteral("preview"))) {
        objBook->exportPdf(pdf);
        ui::openUrl(pdf);
    }
    objBook->close();
}
