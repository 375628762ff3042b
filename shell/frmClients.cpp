#include "shell/frmClients.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "startup/modSetupGlobal.h"

class frmClients &frmClients()
{
    return ui::FormRegistry::instance<class frmClients>();
}

frmClients::frmClients() : Form(QStringLiteral("frmClients"))
{
    lsvClients.ItemClick = [this](ui::ListItem &Item) { lsvClients_ItemClick(Item); };
    cmdDelete.Click = HandlerGuard::Guarded(QStringLiteral("cmdDelete_Click"), [this] { cmdDelete_Click(); });
    OK.Click = [this] { Unload(); };
}

frmClients::~frmClients() = default;

void frmClients::Design()
{
    setCaption("Delete Client");
    Move(0, 0, 7200, 4440);
    CentreOnScreen(*this);
    lsvClients.Create(*this, 120, 120, 6840, 3600);
    lsvClients.setView(ui::lvwReport);
    lsvClients.setLabelEdit(ui::lvwManual);
    lsvClients.AddColumnHeader("", "Client Name", 3000);
    lsvClients.AddColumnHeader("", "Client Reference", 2100);
    lsvClients.AddColumnHeader("", "Type", 1500);
    cmdDelete.Create(*this, 120, 3900, 1800, 375);
    cmdDelete.setCaption("&Delete Client");
    cmdDelete.setEnabled(false);
    OK.Create(*this, 5820, 3900, 1140, 375);
    OK.setCaption("&OK");
    OK.setDefault(true);
}

void frmClients::Form_Load()
{
    strChosenKey.clear();
    FillListView();
}

qint32 frmClients::lngClientID() const
{
    return strChosenKey.isEmpty() ? 0 : strChosenKey.mid(1).toInt();
}

void frmClients::FillListView()
{
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblClient WHERE Default = False"));
    while (!rs.EOF_()) {
        const vb::Variant individual = rs[QStringLiteral("Individual")].Value();
        ui::ListItem &item = lsvClients.AddListItem(QStringLiteral("K") + QString::number(vb::CLng(rs[QStringLiteral("ID")].Value())),
                                                    modSetupGlobal::NullToString(rs[QStringLiteral("strClient")].Value()));
        item.setSubItems(1, modSetupGlobal::NullToString(rs[QStringLiteral("strRef")].Value()));
        const bool isIndividual = !individual.isNull() && !individual.isEmpty() && vb::CBool(individual);
        item.setSubItems(2, isIndividual ? QStringLiteral("Individual") : QStringLiteral("Trust"));
        rs.MoveNext();
    }
    rs.Close();
}

void frmClients::lsvClients_ItemClick(ui::ListItem &Item)
{
    // Only a row the user selected is chosen; the list making a row current on its own is not.
    if (!Item.Selected())
        return;
    strChosenKey = Item.Key();
    cmdDelete.setEnabled(true);
}

void frmClients::cmdDelete_Click()
{
    // Each deletion needs a client chosen by the user since the list was last filled.
    if (lngClientID() == 0)
        return;
    if (ClientHasAcquisitions()) {
        const int answer = ui::MsgBox(QStringLiteral("This will delete all saved acquisitions for this client, are you sure?"),
                                      ui::vbYesNo + ui::vbCritical, QStringLiteral("Delete Client"));
        if (answer == ui::vbNo)
            return;
        db::Transaction unit(ActiveDetails().dbMain, QStringLiteral("DeleteClient"));
        DeleteClientAcquisitions();
        DeleteClientRecord();
        unit.Commit();
    } else {
        DeleteClientRecord();
    }
    ClearClientList();
    FillListView();
}

bool frmClients::ClientHasAcquisitions()
{
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(
        QStringLiteral("Select * from tblAcquisition where lngClientID = ") + QString::number(lngClientID()));
    const bool found = !rs.EOF_();
    rs.Close();
    return found;
}

void frmClients::DeleteClientAcquisitions()
{
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(
        QStringLiteral("Select * from tblAcquisition where lngClientID = ") + QString::number(lngClientID()));
    while (!rs.EOF_()) {
        rs.Delete();
        // Deleting the last row leaves the rows at their end.
        if (!rs.EOF_())
            rs.MoveNext();
    }
    rs.Close();
}

void frmClients::DeleteClientRecord()
{
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(QStringLiteral("Select * from tblClient where id = ")
                                                              + QString::number(lngClientID()));
    while (!rs.EOF_()) {
        rs.Delete();
        // Deleting the last row leaves the rows at their end.
        if (!rs.EOF_())
            rs.MoveNext();
    }
    rs.Close();
}

void frmClients::ClearClientList()
{
    // The next deletion waits for the user to choose a client of the refilled list. The focus leaves
    // the button first, so that it does not pass to the list and make a row current there.
    try {
        OK.SetFocus();
    } catch (const vb::RuntimeError &) {
        // A dialog that is not on the screen has no focus to move.
    }
    cmdDelete.setEnabled(false);
    strChosenKey.clear();
    lsvClients.ClearListItems();
}
