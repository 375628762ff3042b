#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

/**
 * The older "Retirement Calculation" window: the figures of the last fixed-band retirement relief (the
 * gain and relief of the full band, the gain and relief of the half band), their total (scaled by the
 * qualifying proportion when that is below 1) and a sentence on the qualifying proportion of the
 * active acquisition. Loading it fills it; nothing in the program opens it.
 */
class frmRetirementCalc : public ui::Form {
public:
    frmRetirementCalc();
    ~frmRetirementCalc() override;

    ui::Label Label1{this, "Label1"};
    ui::Label lblFullGain{this, "lblFullGain"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblFullRelief{this, "lblFullRelief"};
    ui::Label Label3{this, "Label3"};
    ui::Label lbl50Gain{this, "lbl50Gain"};
    ui::Label Label4{this, "Label4"};
    ui::Label lbl50Relief{this, "lbl50Relief"};
    ui::Label lblExplanation{this, "lblExplanation"};
    ui::Label Label5{this, "Label5"};
    ui::Label lblTotal{this, "lblTotal"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;
    void Form_Load() override;
};

// The older retirement relief workings window of the run.
class frmRetirementCalc &frmRetirementCalc();
