#pragma once

#include "platform/basic/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"

#include <memory>

class clsAssetStatuses;
class clsTaper;

/**
 * "Taper Relief Calculation": how the taper relief of the active acquisition is reached, from a
 * fresh taper calculation on the values it is given: the kind of holding, the dates, the gain before
 * taper, the percentage and amount of each part (business and non-business for a mixed holding),
 * the chargeable gain, and a button per part that shows the taper table it came from.
 *
 *     frmTaperCalc().SetDetails(losses, acquired, disposed, *assets);
 *     frmTaperCalc().Show(ui::vbModal);     // loading fills it
 *
 * Errors of the taper tables go to the caller of SetDetails.
 */
class frmTaperCalc : public ui::Form {
public:
    frmTaperCalc();
    ~frmTaperCalc() override;

    // The calculation shown; a new one at each SetDetails.
    std::shared_ptr<clsTaper> TaperDetails;

    // Keeps the values and works the taper relief out on the active acquisition's gain before taper.
    // Touches no control, so it comes before the window loads.
    void SetDetails(double dblLosses, vb::Date dtAcquisition, vb::Date dtDisposal,
                    std::shared_ptr<clsAssetStatuses> assets);
    // Fills the controls from the last SetDetails; the load of the window runs it.
    void DisplayDetails();

    ui::Frame frInformation{this, "frInformation"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblType{this, "lblType"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblA{this, "lblA"};
    ui::Label Label3{this, "Label3"};
    ui::Label lblD{this, "lblD"};
    // (0) the caption, (1) the gain.
    ui::ControlArray<ui::Label> lblStartingValue{this, "lblStartingValue"};
    ui::Frame frCalculation{this, "frCalculation"};
    // The paragraphs above the first and the second part.
    ui::ControlArray<ui::Label> lblExplanation{this, "lblExplanation"};
    // (0) to (2) the first part: caption, percentage, amount; (3) to (5) the second part.
    ui::ControlArray<ui::Label> lblTaperRelief{this, "lblTaperRelief"};
    ui::ControlArray<ui::Label> lblEqual{this, "lblEqual"};
    // Each keeps in its tag the name of the taper table it shows.
    ui::ControlArray<ui::CommandButton> cmdViewTable{this, "cmdViewTable"};
    ui::Label Line1{this, "Line1"};
    ui::Label lblMixTotal{this, "lblMixTotal"};
    ui::Frame frResult{this, "frResult"};
    ui::ControlArray<ui::Label> lblResult{this, "lblResult"};
    ui::CommandButton cmdOk{this, "cmdOk"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void DesignCalculation();
    void DisplayMixed();
    void DisplaySingle();
    // The paragraph over one part of a mixed holding.
    QString MixedExplanation(bool blnBusiness) const;

    double dblLosses = 0;
    vb::Date dtAcquisition;
    vb::Date dtDisposal;
    std::shared_ptr<clsAssetStatuses> objAssets;
    double dblGainBeforeTaper = 0;
    double dblRelief = 0;
};

// The taper workings window of the run.
class frmTaperCalc &frmTaperCalc();
