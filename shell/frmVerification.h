#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "shell/VerificationDatabase.h"

/**
 * The version range window of the developer tools: for one saved acquisition, the results recorded
 * in the verification database for every version from one version to another, side by side, each
 * value that differs from the version before it in red. No menu opens it; a developer shows it from
 * code.
 *
 *     frmVerification().Show();
 *
 * The verification database stays open from the choice of an acquisition until the next choice or
 * until the window closes; its errors (missing file or table) are shown in a box.
 */
class frmVerification : public ui::Form {
public:
    frmVerification();
    ~frmVerification() override;

    ui::ComboBox cmbAcquisitions{this, "cmbAcquisitions"};
    ui::Label lblFrom{this, "lblFrom"};
    ui::ComboBox cmbFromMajor{this, "cmbFromMajor"};
    ui::ComboBox cmbFromMinor{this, "cmbFromMinor"};
    ui::ComboBox cmbFromRevision{this, "cmbFromRevision"};
    ui::Label lblTo{this, "lblTo"};
    ui::ComboBox cmbToMajor{this, "cmbToMajor"};
    ui::ComboBox cmbToMinor{this, "cmbToMinor"};
    ui::ComboBox cmbToRevision{this, "cmbToRevision"};
    ui::CommandButton cmdGo{this, "cmdGo"};
    ui::Grid grid{this, "grid"};

    db::Database dbVerification;
    // The chosen acquisition has fewer than two recorded rows.
    bool blnNothingToCompare = false;

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool &Cancel) override;

private:
    void FillAcquisitionCombo();
    void ClearVersionCombos();
    void LoadVersionChoices();
    void ShowVersionRange();
    void MarkDifferences();
    void cmbAcquisitions_Click();
    void cmdGo_Click();
    VerificationDatabase::Version FromVersion();
    VerificationDatabase::Version ToVersion();
};

// The one version range window of the run.
class frmVerification &frmVerification();
