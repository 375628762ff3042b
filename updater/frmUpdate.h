#pragma once

#include "updater/DirListBox.h"
#include "updater/DriveListBox.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QString>

/**
 * The update folder chooser: shows the update folder stored in tblUpdateSettings, lets the user
 * pick or type another and, on OK, stores it (creating the folder on request). It opens the main
 * database with the path and password left by showDetails, which it keeps for the whole run.
 * Failures are shown in its own boxes; the window still opens and closes as usual.
 */
class frmUpdate : public ui::Form {
public:
    frmUpdate();

    // Keeps the main database's path and password for later showings; shows nothing.
    void showDetails(const QString &sDBpath, const QString &sDBpass);
    // Stores the folder in txtdbPath (with a trailing "/") in every row of tblUpdateSettings.
    void UpdatePath();
    void unloadThis();

    ui::Label lblMsg{this, "lblMsg"};
    ui::TextBox txtdbPath{this, "txtdbPath"};
    norrow::DriveListBox Drive1{this, "Drive1"};
    norrow::DirListBox Dir1{this, "Dir1"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void ShowStoredFolder();
    void Drive1_Change();
    void Dir1_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    void SaveFolder(const QString &folder);

    QString sDBpath;
    QString sDBpass;
};
