/*
 * Lets the user choose the update folder and stores it in the database. showDetails has to run
 * before the window loads, because loading already opens the database with the path and password
 * it leaves. A drive change moves the folder list, a click in the list fills txtdbPath, and OK
 * reads nothing but that box. Loading and saving each turn runtime errors into a message box, with
 * a step text that tells how far they got.
 */
#include "updater/frmUpdate.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Interaction.h"

namespace {

void useDialogFont(ui::Control &control)
{
    control.setFontName(QStringLiteral("Tahoma"));
    control.setFontSize(8.25);
}

} // namespace

frmUpdate::frmUpdate() : Form(QStringLiteral("frmUpdate"))
{
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Click = [this] { Dir1_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmUpdate::Design()
{
    setCaption(QStringLiteral("Update Folder Location"));
    Move(0, 0, 4725, 3450);
    // Created in tab order.
    cmdClose.Create(*this, 2370, 3090, 1095, 315);
    cmdClose.setCaption(QStringLiteral("&OK"));
    txtdbPath.Create(*this, 90, 450, 4545, 285);
    lblMsg.Create(*this, 90, 120, 4575, 285);
    lblMsg.setCaption(QStringLiteral("Select the updates folder."));
    Drive1.Create(*this, 90, 960, 4545, 315);
    Dir1.Create(*this, 90, 1320, 4545, 1440);
    cmdCancel.Create(*this, 3510, 3090, 1095, 315);
    cmdCancel.setCaption(QStringLiteral("Cancel"));
    cmdCancel.setCancel(true);
    // The element type is spelled out because the controls have different classes, and a plain
    // braced list of their addresses would not deduce a common pointer type.
    for (ui::Control *control : std::initializer_list<ui::Control *>{&cmdClose, &txtdbPath, &lblMsg, &Drive1, &Dir1, &cmdCancel})
        useDialogFont(*control);
}

void frmUpdate::Form_Load()
{
    ShowStoredFolder();
}

void frmUpdate::showDetails(const QString &path, const QString &password)
{
    sDBpath = path;
    sDBpass = password;
}

void frmUpdate::ShowStoredFolder()
{
    QString step;
    try {
        step = QStringLiteral("line 1");
        db::Database dbMain = db::DBEngine::OpenDatabase(sDBpath, false, false, QStringLiteral(";pwd=") + sDBpass);
        step = QStringLiteral("line 2");
        const QString sql = QStringLiteral("SELECT * FROM  tblUpdateSettings ");
        step = QStringLiteral("line 3");
        db::Recordset rs = dbMain.OpenRecordset(sql);
        step = QStringLiteral("line 4");
        step = QStringLiteral("line 5");
        const QString folder = vb::CStr(rs.Fields(QStringLiteral("UPSUpdatePath")).Value());
        step = QStringLiteral("line 6");
        txtdbPath.setText(folder);
        step = QStringLiteral("line 7");
        // A stored folder that no longer exists leaves the list where it was, without a word.
        if (files::folderExists(folder)) {
            // The drive is set before the folder: Drive1_Change points the list at the drive, and
            // in the reverse order it could replace the stored folder.
            Drive1.setDrive(folder);
            Dir1.setPath(folder);
        }
        rs.Close();
        dbMain.Close();
    } catch (const vb::RuntimeError &error) {
        ui::MsgBox(error.description() + step + QStringLiteral(" While searching for updates folder ")
                       + QString::number(error.number()),
                   ui::vbOKOnly, QStringLiteral("Program update"));
    }
}

void frmUpdate::Drive1_Change()
{
    Dir1.setPath(Drive1.Drive());
}

void frmUpdate::Dir1_Click()
{
    QString folder = Dir1.List(Dir1.ListIndex());
    // The slash is added only where it is missing, so "/srv/updates" becomes "/srv/updates/" and
    // the root stays "/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    txtdbPath.setText(folder);
}

// Uses the folder in two forms: "/srv/upd" typed by the user becomes "/srv/upd/" in the box and in
// the database, while the existence test and the creation get "/srv/upd".
void frmUpdate::UpdatePath()
{
    QString step;
    try {
        step = QStringLiteral("1");
        if (!txtdbPath.Text().endsWith(QLatin1Char('/')))
            txtdbPath.setText(txtdbPath.Text() + QLatin1Char('/'));
        step = QStringLiteral("2");
        step = QStringLiteral("3");
        const QString folder = txtdbPath.Text().chopped(1);
        step = QStringLiteral("4");
        if (files::folderExists(folder)) {
            SaveFolder(txtdbPath.Text());
            return;
        }
        const int answer = ui::MsgBox(QStringLiteral("The folder does not exist would you like to create it ? "),
                                      ui::vbYesNo, QStringLiteral("Create Update folder"));
        step = QStringLiteral("5");
        // Declining leaves the stored folder unchanged, and cmdClose_Click closes the window all
        // the same.
        if (answer != ui::vbYes)
            return;
        // Created before it is stored, so a failed creation raises past SaveFolder and the
        // database keeps its former folder.
        files::createFolder(folder);
        step = QStringLiteral("6");
        SaveFolder(txtdbPath.Text());
        step = QStringLiteral("7");
    } catch (const vb::RuntimeError &error) {
        ui::MsgBox(QString::number(error.number()) + QStringLiteral("- ") + error.description() + step
                       + QStringLiteral(" Error with locating path to update folder "),
                   ui::vbOKOnly, QStringLiteral("Program Update"));
    }
}

// The folder is bound to the "?" and not joined into the statement, so a quote in its name does no
// harm. An empty table stays empty, as UPDATE adds no row. Errors are left to UpdatePath, which
// shows them.
void frmUpdate::SaveFolder(const QString &folder)
{
    db::Database dbMain = db::DBEngine::OpenDatabase(sDBpath, false, false, QStringLiteral(";pwd=") + sDBpass);
    dbMain.Execute(QStringLiteral("UPDATE tblUpdateSettings SET UPSUpdatePath = ?"), {folder});
    dbMain.Close();
}

void frmUpdate::cmdClose_Click()
{
    UpdatePath();
    Unload();
}

void frmUpdate::cmdCancel_Click()
{
    Unload();
}

void frmUpdate::unloadThis()
{
    Unload();
}
