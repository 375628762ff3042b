#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"

#include <QString>

/**
 * The open dialog: start a new acquisition (tab New) or open a saved one, listed by save name
 * (Existing) or newest change first (Recent). Shown modally by the main window at start (on New) and
 * from File > Open... (on Recent). One dialog object serves the run: the last ordering of the list
 * and whether a choice was made survive closing it.
 *
 *     frmOpen().Show(ui::vbModal);
 *
 * The dialog shows no message of its own; failures of opening belong to the active-details object.
 */
class frmOpen : public ui::Form {
public:
    frmOpen();
    ~frmOpen() override;

    // Fills the list with the saved acquisitions whose client exists, ordered by strField (one of
    // "strSaveTitle", "strClient", "DtModified", "DtCreated"): ascending for a new field, the other
    // direction for the field used last.
    void FillAcquisitionList(const QString &strField);
    // Fills the list with the single "New Disposal" entry.
    void ShowNewPage();
    // Carries out the choice for the selected tab and closes the dialog.
    void OpenSelected();

    ui::Label Label1{this, "Label1"};
    ui::PictureBox Picture1{this, "Picture1"};
    ui::TabStrip TabStrip1{this, "TabStrip1"};
    ui::ListView lvwOpen{this, "lvwOpen"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void TabStrip1_Click();
    void lvwOpen_ColumnClick(ui::ColumnHeader &ColumnHeader);
    void lvwOpen_BeforeLabelEdit(bool &Cancel);

    QString strSortField;
    bool blnSortAscending = false;
    bool blnChoiceMade = false;
};

// The one open dialog of the run.
class frmOpen &frmOpen();
