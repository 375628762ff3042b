#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"

/**
 * "Pre 31 March 1982 Acquisition Calculations": for an asset acquired before 31 March 1982, the
 * computation on the 31 March 1982 value (column 0) beside the computation on cost (column 1), and
 * the chargeable gain or allowable loss the two give together: the smaller gain, the smaller loss, or
 * nothing when they point different ways. Loading it fills both columns from the active acquisition;
 * Print writes the same figures into the "March 82.xls" workbook and prints it.
 *
 *     frmPre1982().Show(ui::vbModal);
 */
class frmPre1982 : public ui::Form {
public:
    frmPre1982();
    ~frmPre1982() override;

    // Kept for its callers; it does nothing.
    void PrintMarch82Comparison() {}

    ui::Frame frRebase{this, "frRebase"};
    ui::Frame Frame1{this, "Frame1"};
    // Control arrays by column: (0) the 31 March 1982 value, (1) the cost.
    ui::ControlArray<ui::Label> Label1{this, "Label1"};
    ui::ControlArray<ui::Label> lblDisposalProceeds{this, "lblDisposalProceeds"};
    ui::ControlArray<ui::Label> lblCostLabel{this, "lblCostLabel"};
    ui::ControlArray<ui::Label> lblCost{this, "lblCost"};
    ui::ControlArray<ui::Label> Label2{this, "Label2"};
    ui::ControlArray<ui::Label> lblUnindexedGain{this, "lblUnindexedGain"};
    ui::ControlArray<ui::Label> lblMinusIndexlbl{this, "lblMinusIndexlbl"};
    ui::ControlArray<ui::Label> lblMinusIndexation{this, "lblMinusIndexation"};
    ui::ControlArray<ui::Label> lblGainlbl{this, "lblGainlbl"};
    ui::ControlArray<ui::Label> lblGain{this, "lblGain"};
    ui::ControlArray<ui::Label> Line1{this, "Line1"};
    ui::ControlArray<ui::Label> Line2{this, "Line2"};
    ui::ControlArray<ui::Label> Line3{this, "Line3"};
    // (0) the caption, (1) the result.
    ui::ControlArray<ui::Label> lblChargeableGain{this, "lblChargeableGain"};
    ui::Label lblOldNoLossOrGain{this, "lblOldNoLossOrGain"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void DesignColumn(int i, ui::Frame &frame, const QString &caption);
    void ShowComparison();
    // The less-indexation text of a column whose gain before indexation the label shows.
    QString LessIndexation(int i, double gain, double indexation);
    // The printout (frmPre1982Printout.cpp): a failure is reported in a box and leaves nothing open.
    void cmdPrint_Click();
    void PrintComparison();
};

// The March 1982 comparison window of the run.
class frmPre1982 &frmPre1982();
