#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListBox.h"

/**
 * The show-variations window of the developer tools: lists the acquisitions whose last two recorded
 * versions in the verification database differ in any result, and shows the two versions of the one
 * chosen side by side, the changed values of the newer in red. Opened, not modally, from Tools > Show
 * Variations and after Tools > Record Results; the list is built when the window opens.
 *
 *     frmVerification2().Show();
 *
 * Errors of the verification database (missing file or table) go to the caller.
 */
class frmVerification2 : public ui::Form {
public:
    frmVerification2();
    ~frmVerification2() override;

    ui::ListBox lstVerification{this, "lstVerification"};
    ui::Grid grdVerification{this, "grdVerification"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void SetUpGrid();
    void ListVariations();
    void ShowRecordedVersions();
};

// The one show-variations window of the run.
class frmVerification2 &frmVerification2();
