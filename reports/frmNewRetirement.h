#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

#include <memory>

class clsClaims;

/**
 * "Retirement Calculation": how the retirement relief of the acquisition being edited is built up from
 * its claims: the indexed gain and its business proportion, the gain relieved in full and at half with
 * each band's maximum, the relief used before, and the amount exempt from tax, with a sentence on the
 * qualifying period. It writes nothing back.
 *
 *     frmNewRetirement().ShowRetirement(objClaims);   // returns when it has closed
 */
class frmNewRetirement : public ui::Form {
public:
    frmNewRetirement();
    ~frmNewRetirement() override;

    // Fills the labels from the claims and shows the window modally.
    void ShowRetirement(std::shared_ptr<clsClaims> myClaims);

    ui::Label Label2{this, "Label2"};
    ui::Label lblIG{this, "lblIG"};
    ui::Label Label3{this, "Label3"};
    ui::Label lblBProp{this, "lblBProp"};
    ui::Label Label6{this, "Label6"};
    ui::Label lblAfterProp{this, "lblAfterProp"};
    ui::Label lblNote{this, "lblNote"};
    ui::Label lblFullRelief{this, "lblFullRelief"};
    ui::Label lbl100{this, "lbl100"};
    ui::Label lblExplanation1{this, "lblExplanation1"};
    ui::Label lbl100Result{this, "lbl100Result"};
    ui::Label lbl50Relief{this, "lbl50Relief"};
    ui::Label lbl50{this, "lbl50"};
    ui::Label lblExplanation2{this, "lblExplanation2"};
    ui::Label lbl50Result{this, "lbl50Result"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblPrevious{this, "lblPrevious"};
    ui::Label Label5{this, "Label5"};
    ui::Label lblTotal{this, "lblTotal"};
    ui::Label Label4{this, "Label4"};
    ui::Label lblFinalTotal{this, "lblFinalTotal"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;

private:
    std::shared_ptr<clsClaims> objRetirementClaims;
};

// The retirement relief workings window of the run.
class frmNewRetirement &frmNewRetirement();
