/*
 * Edits the stored settings and applies them to the running main window at the same time.
 * Form_Load copies the settings into the boxes, and OK and Apply both run ApplyOptions, which
 * deals with the recent list, then the database path, then the two yes/no questions. In between,
 * the change handlers keep tick box, length box and spin control in step. A new path reaches
 * furthest: once agreed to, it closes the acquisitions and reopens the main database. Cancel drops
 * what the boxes hold, but the update folder button acts at once.
 */
#include "shell/frmOptions.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/Conversions.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/frmMDI.h"
#include "startup/PelmarSettings.h"
#include "startup/ValidateNumericTextBox.h"
#include "startup/modSetupGlobal.h"
#include "updater/INorrow.h"

namespace {

// Limits both the spin control and a typed length. It must stay within 255, because
// ApplyRecentList converts the length with CByte.
constexpr int kMostRecentEntries = 12;

// Writes the words that CBool in settingOn reads back.
QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A Boolean setting read with a default of True ("AutoAnnual", "BackupOnExit").
bool settingOn(const QString &key)
{
    return vb::CBool(vb::Variant(PelmarSettings::Get(key, QStringLiteral("True"))));
}

// The number the recent-list box shows; 0 for an empty box.
double listLength(const QString &text)
{
    // CDbl fails on an empty text, so that case is answered first.
    return text.isEmpty() ? 0 : vb::CDbl(vb::Variant(text));
}

} // namespace

class frmOptions &frmOptions()
{
    return ui::FormRegistry::instance<class frmOptions>();
}

frmOptions::frmOptions() : Form(QStringLiteral("frmOptions"))
{
    chkRecentAcq.Click = HandlerGuard::Guarded(QStringLiteral("chkRecentAcq_Click"), [this] { chkRecentAcq_Click(); });
    txtAcqsList.Change = HandlerGuard::Guarded(QStringLiteral("txtAcqsList_Change"), [this] { txtAcqsList_Change(); });
    udAcqList.Change = HandlerGuard::Guarded(QStringLiteral("udAcqList_Change"), [this] { udAcqList_Change(); });
    txtDbPath.Change = [this] { txtDbPath_Change(); };
    cmdBrowse.Click = HandlerGuard::Guarded(QStringLiteral("cmdBrowse_Click"), [this] { cmdBrowse_Click(); });
    cmdUpdatePath.Click = HandlerGuard::Guarded(QStringLiteral("cmdUpdatePath_Click"), [this] { cmdUpdatePath_Click(); });
    cmdOK.Click = HandlerGuard::Guarded(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); });
    cmdApply.Click = HandlerGuard::Guarded(QStringLiteral("cmdApply_Click"), [this] { cmdApply_Click(); });
    cmdCancel.Click = [this] { Unload(); };
}

frmOptions::~frmOptions() = default;

void frmOptions::Design()
{
    setCaption("Options");
    Move(0, 0, 6600, 4020);
    CentreOnScreen(*this);
    Frame1.Create(*this, 120, 120, 6360, 840);
    Frame1.setCaption("Database Path");
    txtDbPath.Create(Frame1, 120, 330, 4920, 315);
    cmdBrowse.Create(Frame1, 5160, 315, 1080, 345);
    cmdBrowse.setCaption("&Browse");
    chkRecentAcq.Create(*this, 240, 1170, 3300, 285);
    chkRecentAcq.setCaption("Recently used acquisition list:");
    txtAcqsList.Create(*this, 3600, 1140, 540, 315);
    udAcqList.Create(*this, 4140, 1140, 255, 315);
    udAcqList.setMin(0);
    udAcqList.setMax(kMostRecentEntries);
    chkAutoAnnual.Create(*this, 240, 1620, 5400, 285);
    chkAutoAnnual.setCaption("Ask to reset the annual exemption if not current");
    chkBackup.Create(*this, 240, 2040, 5400, 285);
    chkBackup.setCaption("Ask to backup on exit?");
    Label1.Create(*this, 240, 2580, 4800, 285);
    Label1.setCaption("Select auto-update file location directory");
    cmdUpdatePath.Create(*this, 5160, 2520, 1320, 345);
    cmdUpdatePath.setCaption("...");
    cmdUpdatePath.setToolTipText("Where the program should look for any update files.");
    cmdOK.Create(*this, 2520, 3420, 1200, 375);
    cmdOK.setCaption("&OK");
    cmdOK.setDefault(true);
    cmdCancel.Create(*this, 3840, 3420, 1200, 375);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.setCancel(true);
    cmdApply.Create(*this, 5160, 3420, 1200, 375);
    cmdApply.setCaption("&Apply");
    cmdApply.setEnabled(false);
}

void frmOptions::Form_Load()
{
    // A missing setting counts as "0", which is also how a switched-off list is stored.
    const qint16 entries = vb::CInt(vb::Variant(PelmarSettings::Get(QStringLiteral("ActiveFileList"), QStringLiteral("0"))));
    txtAcqsList.setText(QString::number(entries));
    if (entries != 0) {
        // The tick comes after the length is in the box, so that chkRecentAcq_Click finds a length
        // above 0 and does not replace it with 4.
        chkRecentAcq.setValue(ui::vbChecked);
    } else {
        txtAcqsList.setEnabled(false);
        udAcqList.setEnabled(false);
    }
    chkAutoAnnual.setValue(settingOn(QStringLiteral("AutoAnnual")) ? ui::vbChecked : ui::vbUnchecked);
    if (settingOn(QStringLiteral("BackupOnExit")))
        chkBackup.setValue(ui::vbChecked);
    txtDbPath.setText(PelmarSettings::Get(QStringLiteral("Database Path")));
    // Filling the boxes has enabled it.
    cmdApply.setEnabled(false);
}

void frmOptions::chkRecentAcq_Click()
{
    const bool ticked = chkRecentAcq.Value() == ui::vbChecked;
    if (ticked) {
        // A length that is already there is kept; only an empty box or 0 becomes 4.
        if (listLength(txtAcqsList.Text()) == 0)
            txtAcqsList.setText(QStringLiteral("4"));
    } else {
        // The tick is already gone at this point, so txtAcqsList_Change lets the 0 stand instead
        // of raising it to 1.
        txtAcqsList.setText(QStringLiteral("0"));
    }
    txtAcqsList.setEnabled(ticked);
    udAcqList.setEnabled(ticked);
}

// Corrects the length as it is typed. With the list on, 0 becomes 1 and 40 becomes 12; with it
// off, 0 stays. A corrected text lies within the limits, so a further change event has nothing
// left to correct.
void frmOptions::txtAcqsList_Change()
{
    // Comes first because listLength below needs a text that converts to a number.
    StandardFunctions::ValidateNumericTextBox(txtAcqsList, false, QString(), false);
    const bool ticked = chkRecentAcq.Value() == ui::vbChecked;
    if (!txtAcqsList.Text().isEmpty()) {
        // A length below one (a typed minus sign included) is one while the list is on.
        if (listLength(txtAcqsList.Text()) < 1 && ticked)
            txtAcqsList.setText(QStringLiteral("1"));
        if (listLength(txtAcqsList.Text()) > kMostRecentEntries)
            txtAcqsList.setText(QString::number(kMostRecentEntries));
        // Read again because the two corrections may have replaced the text. A value below 1 is
        // not passed on, so the spin control keeps its last position while the list is off.
        const double value = listLength(txtAcqsList.Text());
        if (value >= 1)
            udAcqList.setValue(vb::CInt(value));
    } else if (ticked) {
        // While the list is on, clearing the box gives 1 at once. With the list off an empty box
        // stays empty and counts as 0.
        txtAcqsList.setText(QStringLiteral("1"));
        udAcqList.setValue(1);
    }
    cmdApply.setEnabled(true);
}

void frmOptions::udAcqList_Change()
{
    // The text box holds the value that is saved and the spin control only feeds it, so the limits
    // in txtAcqsList_Change apply to both.
    txtAcqsList.setText(QString::number(udAcqList.Value()));
}

void frmOptions::txtDbPath_Change()
{
    // Only emptiness is tested here, not whether the file exists.
    const bool hasPath = !txtDbPath.Text().isEmpty();
    cmdOK.setEnabled(hasPath);
    cmdApply.setEnabled(hasPath);
}

void frmOptions::cmdBrowse_Click()
{
    const QString chosen = ui::chooseOpenFile(QStringLiteral("Select Pelmar Database"), txtDbPath.Text(),
                                              QStringLiteral("Pelmar Database (Pelmar.mdb)"));
    // An empty result means that no file was chosen, and the path in the box is kept.
    if (!chosen.isEmpty())
        txtDbPath.setText(chosen);
}

void frmOptions::cmdUpdatePath_Click()
{
    modSetupGlobal::UpdateChecker().SetUpdateFolder();
}

void frmOptions::cmdOK_Click()
{
    // The boxes have to be read before the form unloads. If applying throws, Unload is not reached
    // and the dialog stays open.
    ApplyOptions();
    Unload();
}

void frmOptions::cmdApply_Click()
{
    ApplyOptions();
    // Has to come last: ApplyDatabasePath may write to the path box, and that change enables the
    // button again.
    cmdApply.setEnabled(false);
}

// Numbered checkpoints through the whole of ApplyOptions, from 1 to 18. With the test setting on,
// the last number shown tells how far the work got before a failure.
void frmOptions::VistaPoint(int number)
{
    if (blnVistaTest)
        ui::MsgBox(QStringLiteral("Vista Test ") + QString::number(number), ui::vbOKOnly);
}

void frmOptions::ApplyOptions()
{
    // Read anew on each run and before the first checkpoint. Any stored text turns the messages
    // on, even "0" or "False".
    blnVistaTest = !PelmarSettings::Get(QStringLiteral("Vista Test")).isEmpty();
    VistaPoint(1);
    ApplyRecentList();
    VistaPoint(6);
    ApplyDatabasePath();
    VistaPoint(16);
    const bool autoAnnual = chkAutoAnnual.Value() == ui::vbChecked;
    // Saved only when it differs from the stored value, because a save also makes the main window
    // repeat its exemption check. BackupOnExit has no such effect and is written each time.
    if (autoAnnual != settingOn(QStringLiteral("AutoAnnual"))) {
        PelmarSettings::Save(QStringLiteral("AutoAnnual"), booleanText(autoAnnual));
        // The main window checks the exemption of the active acquisition again.
        frmMDI().blnAutoCheckedForThisClient = false;
    }
    VistaPoint(17);
    PelmarSettings::Save(QStringLiteral("BackupOnExit"), booleanText(chkBackup.Value() == ui::vbChecked));
    VistaPoint(18);
}

void frmOptions::ApplyRecentList()
{
    if (chkRecentAcq.Value() == ui::vbChecked) {
        PelmarSettings::Save(QStringLiteral("ActiveFileList"), txtAcqsList.Text());
    } else {
        PelmarSettings::Save(QStringLiteral("ActiveFileList"), QStringLiteral("0"));
        ShowRecentEntries(false);
    }
    VistaPoint(2);
    // Unticking has already put 0 in the box, so a list that is off takes the second branch, which
    // also hides the separator.
    const double entries = listLength(txtAcqsList.Text());
    if (entries != 0) {
        VistaPoint(3);
        // The length is set before InitialiseMenu sets up the entries from it.
        frmMDI().tavryFile.setMaxItems(vb::CByte(entries));
        frmMDI().tavryFile.InitialiseMenu(QStringLiteral("pelmar"), frmMDI().mnuLast);
        frmMDI().mnuDash2.setVisible(true);
        VistaPoint(4);
    } else {
        ShowRecentEntries(false);
        frmMDI().mnuDash2.setVisible(false);
        VistaPoint(5);
    }
}

void frmOptions::ShowRecentEntries(bool shown)
{
    // Covers every element of the array, including element 0 from DesignFileMenu.
    frmMDI().mnuLast.forEach([shown](ui::Menu &entry) { entry.setVisible(shown); });
}

void frmOptions::ApplyDatabasePath()
{
    const QString path = txtDbPath.Text();
    // "what?" makes any path differ when none is stored.
    if (path == PelmarSettings::Get(QStringLiteral("Database Path"), QStringLiteral("what?")))
        return;
    VistaPoint(7);
    // Yes is assumed when no acquisition is open, as nothing unsaved can be lost. Otherwise the
    // user is asked, with No as the default button.
    int answer = ui::vbYes;
    if (!ActiveDetails().colAcq.isEmpty())
        answer = ui::MsgBox(QStringLiteral("Warning any changes you have made to disposals but not yet saved will be lost.")
                                + QStringLiteral("Do you wish to proceed?"),
                            ui::vbExclamation + ui::vbYesNo + ui::vbDefaultButton2, QStringLiteral("Database Change"));
    VistaPoint(8);
    if (answer == ui::vbYes) {
        {
            // The windows close without their save question, whatever happens on the way.
            struct ChangingDatabase {
                // The flag holds only for the inner block. Its destructor clears it on an
                // exception too, and before OpenMainDatabase runs.
                ChangingDatabase() { modSetupGlobal::blnChangingDatabase = true; }
                ~ChangingDatabase() { modSetupGlobal::blnChangingDatabase = false; }
            } changing;
            ActiveDetails().UnloadAllAcquisitions();
            VistaPoint(9);
            // OpenMainDatabase is called without a path, so the new one must be stored by then.
            PelmarSettings::Save(QStringLiteral("Database Path"), path);
        }
        VistaPoint(10);
        modSetupGlobal::OpenMainDatabase();
        VistaPoint(11);
        // The reference to dbMain is taken after the reopening, so the update works on the newly
        // chosen database.
        modSetupGlobal::UpdateDatabase(ActiveDetails().dbMain);
        VistaPoint(12);
        modSetupGlobal::CheckForUpdateInstaller();
        VistaPoint(13);
    }
    // Keeps the path up to its last slash: "C:/Data/Pelmar.mdb" gives "C:/Data/Updates/". Without
    // a slash, lastIndexOf returns -1, nothing is kept and the result is "Updates/".
    PelmarSettings::Save(QStringLiteral("AutoUpdate Path"), path.left(path.lastIndexOf(QLatin1Char('/')) + 1)
                                                              + QStringLiteral("Updates/"));
    VistaPoint(14);
    // Shows what is stored, so after a No the box goes back to the old path.
    txtDbPath.setText(PelmarSettings::Get(QStringLiteral("Database Path")));
    VistaPoint(15);
}
