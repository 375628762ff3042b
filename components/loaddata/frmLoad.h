#pragma once

#include "platform/basic/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"

namespace Selvane {

// The answer of the open picker dialog, shared by all pickers of the process (one dialog is open
// at a time): -9999 until a button gives it.
extern vb::Variant varPickResult;

/**
 * The picker's modal dialog: the records in a list, a search box that finds a row by the start of
 * its first column, OK and Cancel. LoadData fills it and shows it; the buttons leave their answer
 * in varPickResult and close the dialog.
 */
class frmLoad : public ui::Form {
public:
    frmLoad();

    ui::Label Label1{this, QStringLiteral("Label1")};
    ui::Image Image1{this, QStringLiteral("Image1")};
    ui::TextBox txtSearch{this, QStringLiteral("txtSearch")};
    ui::CommandButton cmdDebug{this, QStringLiteral("cmdDebug")};
    ui::ListView lsvLoad{this, QStringLiteral("lsvLoad")};
    ui::CommandButton cmdOK{this, QStringLiteral("cmdOK")};
    ui::CommandButton cmdCancel{this, QStringLiteral("cmdCancel")};

protected:
    void Design() override;
    void Form_Resize() override;
    void Form_Unload(bool &Cancel) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDebug_Click();
    void lsvLoad_DblClick();
    void lsvLoad_ColumnClick(ui::ColumnHeader &ColumnHeader);
    void txtSearch_Change();
    void txtSearch_KeyPress(int &KeyAscii);

    bool blnSkipSearchChange = false;
};

} // namespace Selvane
