#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

/**
 * The "Optimise" dialog: starts the search for the disposal date that gives the active acquisition
 * the least chargeable gain, optionally limited to a number of years (1 to 10) of candidate dates.
 * Shown modally from the main window; each opening starts from the design state.
 *
 *     frmOptimise().Show(ui::vbModal);
 *
 * After the search it can create or print the optimisation report of the window it started from.
 * A stored acquisition that has changed since it was saved is searched only after the user agrees,
 * since the search works on the saved data. A failing search unloads the dialog and passes the
 * error on to the handler that shows it.
 */
class frmOptimise : public ui::Form {
public:
    frmOptimise();
    ~frmOptimise() override;

    ui::CheckBox chkMaximum{this, "chkMaximum"};
    ui::TextBox txtMax{this, "txtMax"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::UpDown udOpt{this, "udOpt"};
    ui::Frame Frame1{this, "Frame1"};
    ui::CheckBox chkCreate{this, "chkCreate"};
    ui::CheckBox chkPrint{this, "chkPrint"};
    ui::Label Label1{this, "Label1"};

protected:
    void Design() override;

private:
    void chkMaximum_Click();
    void txtMax_Change();
    void cmdOK_Click();
    void chkCreate_Click();
    void chkPrint_Click();
    // Hands the candidates of the search to the optimisation report when one of the boxes asks for it.
    void ReportAfterSearch(qint32 lngReportID);
    // False when the acquisition is stored, has changed since, and the user chose not to go on.
    bool ProceedWithSavedData();
};

// The optimise dialog of the run.
class frmOptimise &frmOptimise();
