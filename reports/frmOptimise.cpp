/*
 * Collects the options for the optimisation search, runs the search on the active acquisition and
 * passes the candidates to the report. The OK handler drives this: it may ask about unsaved
 * changes, hides the dialog, runs the search and then lets ReportAfterSearch find the starting
 * window by its ID. The other handlers keep the input consistent while the dialog is open, holding
 * the years to 1 to 10 and letting at most one report box be ticked.
 */
#include "reports/frmOptimise.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "reports/clsReport.h"
#include "startup/modSetupGlobal.h"

namespace {

// This text has to pass the tests in txtMax_Change itself, or the replacement made there would
// keep raising the handler.
const QString kDefaultYears = QStringLiteral("10");

} // namespace

class frmOptimise &frmOptimise()
{
    return ui::FormRegistry::instance<class frmOptimise>();
}

frmOptimise::frmOptimise() : Form(QStringLiteral("frmOptimise"))
{
    chkMaximum.Click = [this] { chkMaximum_Click(); };
    txtMax.Change = [this] { txtMax_Change(); };
    cmdCancel.Click = [this] { Unload(); };
    chkCreate.Click = [this] { chkCreate_Click(); };
    chkPrint.Click = [this] { chkPrint_Click(); };
    // cmdOK_Click rethrows a failure after unloading the dialog, and the guard around it is what
    // receives the error.
    cmdOK.Click = HandlerGuard::Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); });
}

frmOptimise::~frmOptimise() = default;

void frmOptimise::Design()
{
    setCaption("Optimise");
    Move(0, 0, 5400, 3300);
    CentreOnScreen(*this);
    chkMaximum.Create(*this, 180, 180, 3700, 285);
    chkMaximum.setCaption("Maximum optimisation years to calculate");
    txtMax.Create(*this, 4000, 150, 600, 315);
    txtMax.setText("10");
    txtMax.setEnabled(false);
    Frame1.Create(*this, 120, 600, 5100, 1620);
    chkCreate.Create(Frame1, 120, 120, 4800, 285);
    chkCreate.setCaption("Create report after calculation");
    chkPrint.Create(Frame1, 120, 420, 4800, 285);
    chkPrint.setCaption("Print report after calculation");
    Label1.Create(Frame1, 120, 750, 4860, 800);
    Label1.setWordWrap(true);
    Label1.setCaption("Please note, to create or print a report after optimisation you must select the disposal from "
                      "which the optimisation was created, not the optimised disposal itself. The creation and "
                      "printing functions are found in the reports menu.");
    cmdCancel.Create(*this, 2760, 2400, 1200, 375);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.setCancel(true);
    cmdOK.Create(*this, 4020, 2400, 1200, 375);
    cmdOK.setCaption("&OK");
    cmdOK.setDefault(true);
    udOpt.Create(*this, 4600, 150, 255, 315);
    // The box accepts numbers from 1, so a 0 arriving there from the spinner is turned into 10 by
    // txtMax_Change.
    udOpt.setMin(0);
    udOpt.setMax(10);
    udOpt.setIncrement(1);
    udOpt.setBuddy(&txtMax);
}

// Unticking leaves the number in the box; cmdOK_Click then ignores it and passes -1.
void frmOptimise::chkMaximum_Click()
{
    const bool ticked = chkMaximum.Value() == ui::vbChecked;
    txtMax.setEnabled(ticked);
    udOpt.setEnabled(ticked);
}

// The other box is cleared only when this one becomes ticked. If that clearing raises the other
// handler, it finds its box unticked and stops, so the two cannot chase each other. Both may be
// left unticked, which means no report.
void frmOptimise::chkCreate_Click()
{
    if (chkCreate.Value() == ui::vbChecked)
        chkPrint.setValue(ui::vbUnchecked);
}

void frmOptimise::chkPrint_Click()
{
    if (chkPrint.Value() == ui::vbChecked)
        chkCreate.setValue(ui::vbUnchecked);
}

void frmOptimise::txtMax_Change()
{
    // Each replacement raises this handler again, and "10" is kept.
    if (!vb::IsNumeric(vb::Variant(txtMax.Text()))) {
        txtMax.setText(kDefaultYears);
        return;
    }
    // The text is known to be numeric here, so CDbl can convert it. Entries of 25 or 0 both become
    // 10, while 5.5 stays.
    const double years = vb::CDbl(vb::Variant(txtMax.Text()));
    if (years > 10 || years < 1)
        txtMax.setText(kDefaultYears);
}

// The row is looked up only to learn whether the acquisition is stored. Without a row or an open
// window there is nothing to compare, and the search goes ahead without a question.
bool frmOptimise::ProceedWithSavedData()
{
    clsActiveDetails &details = ActiveDetails();
    db::Recordset rs = details.dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = ")
                                                    + QString::number(details.ID()));
    bool proceed = true;
    frmAcq *window = details.ActiveAcquisition();
    if (!rs.EOF_() && window) {
        const bool saved = window->HasAcquisitionDataBeenSaved();
        const clsAcquisition &acq = *window->objAcq;
        // Changes to claims, assets and expenditure have flags of their own, so any one of them
        // brings up the question even when the window reports its data as saved. No is the default
        // button, so pressing Enter stops the search.
        if (!saved || acq.blnClaimsChanged || acq.blnAssetsChanged || acq.blnExpenditureChanged) {
            const int answer = ui::MsgBox(
                QStringLiteral("The optimise function uses the set of data when the disposal was last saved.\r\n"
                               "This disposal has changed since then. Do you still wish to proceed?"),
                ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, QStringLiteral("Optimise data"));
            proceed = answer != ui::vbNo;
        }
    }
    rs.Close();
    return proceed;
}

void frmOptimise::cmdOK_Click()
{
    try {
        if (!ProceedWithSavedData()) {
            Unload();
            return;
        }
        // Off the screen while the search runs and may open the optimal scenario.
        Hide();
        // Read before the search, which may open another scenario and so change the active ID.
        const qint32 lngReportID = ActiveDetails().ID();
        // -1 means no limit on the years. CInt makes a fraction whole, so 5.5 is passed as 6.
        const qint16 years = chkMaximum.Value() == ui::vbChecked ? vb::CInt(vb::Variant(txtMax.Text())) : qint16(-1);
        ActiveDetails().OptimisedDisposalDate(years);
        // The report boxes are read in this call, so the dialog may be hidden by now but must not
        // yet be unloaded.
        ReportAfterSearch(lngReportID);
    } catch (...) {
        Unload();
        throw;
    }
    Unload();
}

void frmOptimise::ReportAfterSearch(qint32 lngReportID)
{
    const bool create = chkCreate.Value() == ui::vbChecked;
    const bool print = chkPrint.Value() == ui::vbChecked;
    if ((!create && !print) || !modSetupGlobal::objReport)
        return;
    // The window the search started from: the search may have opened the best scenario beside it.
    for (const auto &entry : ActiveDetails().colAcq) {
        frmAcq &window = *entry.second;
        if (window.FormsID.toInt() == lngReportID) {
            // The last argument is true for printing: past the test above one box is ticked, so
            // not creating means printing. If no open window has the ID, the loop ends without a
            // report.
            modSetupGlobal::objReport->OptimisationReport(window, window.objAcq->colOptimised, !create);
            return;
        }
    }
}
