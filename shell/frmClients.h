#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <QString>
#include <QtGlobal>

/**
 * The clients dialog: lists every client but the default one and deletes the client the user chose,
 * with that client's saved acquisitions (asking first when there are any). Their child rows are left
 * for the clean-up queries of the next start. Shown modally from Tools > Delete Client...
 *
 *     frmClients().Show(ui::vbModal);
 *
 * Database errors go to the caller.
 */
class frmClients : public ui::Form {
public:
    frmClients();
    ~frmClients() override;

    // Fills the list with the clients that are not the default one.
    void FillListView();

    // The ID of the client the user chose, or 0 when no client is chosen.
    qint32 lngClientID() const;

    ui::ListView lsvClients{this, "lsvClients"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton OK{this, "OK"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void lsvClients_ItemClick(ui::ListItem &Item);
    void cmdDelete_Click();
    bool ClientHasAcquisitions();
    void DeleteClientAcquisitions();
    void DeleteClientRecord();
    void ClearClientList();

    // The key of the row the user chose since the list was last filled.
    QString strChosenKey;
};

// The one clients dialog of the run.
class frmClients &frmClients();
