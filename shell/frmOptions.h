#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

#include <QString>

/**
 * The options dialog: the database file, the length of the recent-acquisitions list, the annual
 * exemption prompt, the backup question on exit, and the update folder. OK and Apply store and apply
 * everything at once: a changed database path closes every open acquisition, opens the new file and
 * brings it up to date. Shown modally from Tools > Options...
 *
 *     frmOptions().Show(ui::vbModal);
 *
 * Failures of opening the new database are reported where it is opened (which may end the program).
 */
class frmOptions : public ui::Form {
public:
    frmOptions();
    ~frmOptions() override;

    ui::Frame Frame1{this, "Frame1"};
    ui::TextBox txtDbPath{this, "txtDbPath"};
    ui::CommandButton cmdBrowse{this, "cmdBrowse"};
    ui::CheckBox chkRecentAcq{this, "chkRecentAcq"};
    ui::TextBox txtAcqsList{this, "txtAcqsList"};
    ui::UpDown udAcqList{this, "udAcqList"};
    ui::CheckBox chkAutoAnnual{this, "chkAutoAnnual"};
    ui::CheckBox chkBackup{this, "chkBackup"};
    ui::Label Label1{this, "Label1"};
    ui::CommandButton cmdUpdatePath{this, "cmdUpdatePath"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdApply{this, "cmdApply"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void chkRecentAcq_Click();
    void txtAcqsList_Change();
    void udAcqList_Change();
    void txtDbPath_Change();
    void cmdBrowse_Click();
    void cmdUpdatePath_Click();
    void cmdOK_Click();
    void cmdApply_Click();

    // Stores and applies every option.
    void ApplyOptions();
    void ApplyRecentList();
    void ApplyDatabasePath();
    void ShowRecentEntries(bool shown);
    // A numbered diagnostic box of the developer switch "Vista Test".
    void VistaPoint(int number);

    bool blnVistaTest = false;
};

// The one options dialog of the run.
class frmOptions &frmOptions();
