#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"

#include <memory>

class clsExpenditures;

/**
 * "Indexation Calculation": how the indexation allowance of the active acquisition is made up, from a
 * fresh indexation calculation on the cost or the 31 March 1982 value: a line for the cost and one per
 * enhancement item with its value, date, factor and indexed amount, then the total, the gain before
 * the allowance and the allowance itself (the total capped at that gain, never below nothing).
 *
 *     frmIndexationCalc().showIndexationCalc(objExpenditures);   // returns when it has closed
 *
 * Database errors go to the caller.
 */
class frmIndexationCalc : public ui::Form {
public:
    frmIndexationCalc();
    ~frmIndexationCalc() override;

    // Works the indexation out and fills the window; the load of the window runs it.
    void ShowDetails();
    // Keeps the enhancement items and shows the window modally.
    void showIndexationCalc(std::shared_ptr<clsExpenditures> enhExps);

    ui::Grid flxIndexation{this, "flxIndexation"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblDisposalDate{this, "lblDisposalDate"};
    ui::Label lblDispNote{this, "lblDispNote"};
    ui::Label Label5{this, "Label5"};
    ui::Label lblIndexPoss{this, "lblIndexPoss"};
    ui::Label Label3{this, "Label3"};
    ui::Label lblIndexAllow{this, "lblIndexAllow"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblTotal{this, "lblTotal"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    std::shared_ptr<clsExpenditures> objEnhancements;
};

// The indexation workings window of the run.
class frmIndexationCalc &frmIndexationCalc();
