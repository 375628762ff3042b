#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

/**
 * The "Optimise" dialog: starts the search for the disposal date that gives the active acquisition
 * the least chargeable gain, optionally limited to a number of years (1 to 10) of candidate dates.
 * Shown modally from the main window; each opening starts from the design state.
 *
 *     frmOptimise().Show(ui::vbModal);
 *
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

protected:
    void Design() override;

private:
    void chkMaximum_Click();
    void txtMax_Change();
    void cmdOK_Click();
    // False when the acquisition is stored, has changed since, and the user chose not to go on.
    bool ProceedWithSavedData();
};

// The optimise dialog of the run.
class frmOptimise &frmOptimise();
