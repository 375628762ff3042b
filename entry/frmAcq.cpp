// The acquisition window's binding, loading, activation, sizing and closing.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsEnhancement.h"
#include "engine/clsExpenditures.h"
#include "entry/HostMainWindow.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/Recordset.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"
#include "startup/modButtonCode.h"
#include "startup/PelmarSettings.h"
#include "startup/modSetupGlobal.h"

#include <functional>

using modSetupGlobal::objActiveDetails;

namespace {

// Claims loaded under this ID find no row: the window's claims until its own are loaded.
constexpr qint32 kNoClaimsRow = -9999;

// Runs one step of a routine whose errors are passed over statement by statement.
void ignoringErrors(const std::function<void()> &step)
{
    // Only vb::RuntimeError is swallowed; any other exception still reaches the caller. A failing
    // step ends at the point of failure, which is why Form_Resize wraps its statements one by one:
    // one refused move does not stop the next.
    try {
        step();
    } catch (const vb::RuntimeError &) {
    }
}

// The developer trace: with the setting "Who" at "Test" each step of binding, loading, activating
// and sizing shows its step code.
void trace(const char *step)
{
    // The setting is read afresh at each call, so changing it affects windows that are already
    // open.
    if (settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Who")) ==
        QStringLiteral("Test"))
        ui::MsgBox(QLatin1String(step));
}

// Whether tblAcquisition holds a row with the ID.
bool AcquisitionStored(qint32 id)
{
    // Form_Unload asks this after SaveData, because the stored row, not the user's answer, shows
    // whether the save went through. A database error goes to the caller.
    db::Recordset rs = objActiveDetails->dbMain.OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE ID = %1").arg(id));
    const bool stored = !rs.EOF_();
    rs.Close();
    return stored;
}

} // namespace

frmAcq::frmAcq()
    : Form(QStringLiteral("frmAcq"))
{
    setMDIChild(true);
    // A failing handler shows the error box; the window and its unsaved work stay.
    setGuardsHandlers(true);
    // Runs after the initialisers of blnLinksBound and blnDateEventsBound have bound the link and
    // date handlers, so for an event assigned in both places the assignment here is the later one.
    BindEvents();
}

frmAcq::~frmAcq() = default;

void frmAcq::BindEvents()
{
    cmdResize.On(&ui::Control::Click, [this](int Index) { cmdResize_Click(Index); });
    cmbClientName.Click = [this] { cmbClientName_Click(); };
    cmbClientRef.Click = [this] { cmbClientRef_Click(); };
    cmbClientName.GotFocus = [this] { cmbClientName_GotFocus(); };
    cmbClientRef.GotFocus = [this] { cmbClientRef_GotFocus(); };
    txtHidden.GotFocus = [this] { txtHidden_GotFocus(); };

    dtxAcquisition.Change = [this] { dtxAcquisition_Change(); };
    dtxDisposal.Change = [this] { dtxDisposal_Change(); };
    dtxDisposal.LostFocus = [this] { dtxDisposal_LostFocus(); };
    chkRebasing.Click = [this] { chkRebasing_Click(); };
    cmbTaxRate.Change = [this] { cmbTaxRate_Change(); };
    // Typing a rate and picking one from the list both go through the same handler.
    cmbTaxRate.Click = [this] { cmbTaxRate_Change(); };

    txtProceeds.Change = [this] { txtProceeds_Change(); };
    txtDispIncidental.Change = [this] { txtDispIncidental_Change(); };
    txtAcqCost.Change = [this] { txtAcqCost_Change(); };
    txtAcqIncidental.Change = [this] { txtAcqIncidental_Change(); };
    txt1982.Change = [this] { txt1982_Change(); };
    txtLoses.Change = [this] { txtLoses_Change(); };
    txtAnnualExemption.Change = [this] { txtAnnualExemption_Change(); };
    struct AmountBox {
        ui::TextBox *box;
        QString mask;
    };
    // Each box is paired with the number mask that AmountBox_LostFocus is given for it; a further
    // amount box needs a row here as well as its Change handler above.
    const AmountBox amountBoxes[] = {
        {&txtProceeds, QStringLiteral("###,###,###,##0")}, {&txtDispIncidental, QStringLiteral("#,##0")},
        {&txtAcqCost, QStringLiteral("###,###,###,##0")},  {&txtAcqIncidental, QStringLiteral("###,###,###,##0")},
        {&txt1982, QStringLiteral("#,##0")},               {&txtLoses, QStringLiteral("#,##0")},
        {&txtAnnualExemption, QStringLiteral("#,##0")},
    };
    for (const AmountBox &amount : amountBoxes) {
        // The handlers outlive this local array, so they capture the pointer to the control (a
        // member of the window) and a copy of the mask, never a reference to the loop variable.
        ui::TextBox *box = amount.box;
        box->GotFocus = [this, box] { AmountBox_GotFocus(*box); };
        box->LostFocus = [this, box, mask = amount.mask] { AmountBox_LostFocus(*box, mask); };
    }
    txtRelief.KeyPress = [this](int &KeyAscii) { txtRelief_KeyPress(KeyAscii); };
    txtRelief.Change = [this] { txtRelief_Change(); };
    txtRelief.GotFocus = [this] { txtRelief_GotFocus(); };
    txtRelief.LostFocus = [this] { txtRelief_LostFocus(); };

    lblAssetGeneral.Change = [this] { lblAssetGeneral_Change(); };
    lblLoses.On(&ui::Label::Change, [this](int Index) { lblLoses_Change(Index); });
    lblIndexationAllowance.On(&ui::Label::Change, [this](int Index) { lblIndexationAllowance_Change(Index); });
    lblTaperRelief.On(&ui::Label::Change, [this](int Index) { lblTaperRelief_Change(Index); });
    // The index is ignored: a change to any element of lblRelief decides the workings button
    // again.
    lblRelief.On(&ui::Label::Change, [this](int) { EnableRetirementWorkings(); });
}

// ---- Binding and loading ----

void frmAcq::ChildLoadID(qint32 id, qint32 lngParentID)
{
    (void)lngParentID;
    // Set before anything else, because Form_Load runs in the middle of this method and reads its
    // ID from here.
    FormsID = QString::number(id);
    objAcq = std::make_shared<clsAcquisition>();
    auto enhancement = std::make_shared<clsEnhancement>();
    objClaims = std::make_shared<clsClaims>();
    objAssetStatuses = std::make_shared<clsAssetStatuses>();
    trace("clID1");

    objAssetStatuses->initialise(id);
    // The window and objAcq share one periods object. Whoever replaces objAssetStatuses must hand
    // the new one over too, as Form_Load does; otherwise the two work on different periods. The
    // same holds for the expenditures and the claims.
    objAcq->assets(objAssetStatuses);
    objExpenditures = std::make_shared<clsExpenditures>();
    objExpenditures->intialise(id);
    objAcq->expenditures(objExpenditures);
    objAcq->TheClaims(objClaims);
    trace("clID2");
    objClaims->initialise(id);
    trace("clID3");

    enhancement->SetDetails(objActiveDetails->dbMain, id, objAcq);
    trace("clID4");
    objAcq->initialise(this, enhancement, objActiveDetails->dbMain, id);
    trace("clID5");
    trace("clID6");
    // The window loads at the first write to one of its labels, inside the sums below, and its
    // Form_Load loads the child rows again; hold on to the items being summed.
    const std::shared_ptr<clsExpenditures> items = objExpenditures;
    objAcq->Enhancement->PerformSumCalculation(*items);
    trace("clID7");
    objAcq->DisplayEnhancementExpenditure();
    // By now Form_Load may have replaced objClaims, objExpenditures and objAssetStatuses, so from
    // here on the members have to be read again rather than kept from above.
    PassValuesToClaims();
    objAcq->DisplayRelief();
    trace("clID8");
    // Cleared last, so that nothing done while binding counts as a change by the user. Form_Unload
    // asks about saving when any of the three is set.
    objAcq->blnClaimsChanged = false;
    objAcq->blnAssetsChanged = false;
    objAcq->blnExpenditureChanged = false;
    // The focus passes through the disposal date box and ends in the client name, so the date box
    // loses the focus again, which is the event dtxDisposal_LostFocus is bound to.
    dtxDisposal.SetFocus();
    cmbClientName.SetFocus();
}

void frmAcq::Form_Load()
{
    trace("load");
    // Gives a window without an acquisition an empty claims object instead of a null pointer. For
    // a bound window the same object is loaded with the real ID near the end.
    objClaims = std::make_shared<clsClaims>();
    objClaims->initialise(kNoClaimsRow);
    // The frame positions are noted before SetDefaultSize, because Form_Resize moves both frames
    // to fit the new size.
    CalculationsFrameLeft = static_cast<qint16>(frCalculations.Left());
    CalculationsFrameCaption = frCalculations.Caption();
    FirstFrameLeft = static_cast<qint16>(frDataEntry.Left());
    ShrunkWidth = static_cast<qint16>(cmdResize[1].Left());
    SetDefaultSize(0);
    if (HostMainWindow())
        modButtonCode::SetSaveButton(true);
    // A window is bound before anything else touches it; a window loaded without it has no
    // acquisition to load.
    if (!objAcq)
        return;
    // The ID is known whenever ChildLoadID made objAcq, since it sets FormsID first.
    const qint32 id = FormsID.toInt();
    objAssetStatuses = std::make_shared<clsAssetStatuses>();
    trace("fl ass init");
    objAssetStatuses->initialise(id);
    objAcq->assets(objAssetStatuses);
    objExpenditures = std::make_shared<clsExpenditures>();
    trace("fl enh init");
    objExpenditures->intialise(id);
    objAcq->expenditures(objExpenditures);
    trace("fl up rel");
    PassValuesToClaims();
    trace("fl disp rel");
    objAcq->DisplayRelief();
    trace("fl acqcl init");
    // Until this point objAcq still holds the claims object ChildLoadID gave it, while objClaims
    // is the empty one made above. After TheClaims both are the same object again.
    objClaims->initialise(id);
    objAcq->TheClaims(objClaims);
    objAcq->blnClaimsChanged = false;
    objAcq->blnAssetsChanged = false;
    objAcq->blnExpenditureChanged = false;
    // The main window's next tick marks this window loaded.
    if (class frmMDI *main = HostMainWindow())
        main->tmrHorrible.setEnabled(true);
    trace("Finish Load");
}

// ---- Activation ----

void frmAcq::Form_Activate()
{
    DoActivation();
}

void frmAcq::Form_GotFocus()
{
    // An unbound window has an empty FormsID, which would convert to 0 and make 0 the active ID.
    if (!FormsID.isEmpty())
        objActiveDetails->AcquisitionFocusChange(FormsID.toInt());
}

void frmAcq::DoActivation()
{
    // A runtime error ends the activation where it happens and is shown as "number: description".
    // The steps already done stay in effect, so their order matters.
    try {
        trace("activate");
        if (!FormsID.isEmpty())
            objActiveDetails->AcquisitionFocusChange(FormsID.toInt());
        // Read after the focus change, so that it reflects the new active window. There may be
        // none, or one whose objAcq is already released, hence the tests before colOptimised.
        const frmAcq *active = objActiveDetails->ActiveAcquisition();
        const bool optimised = active && active->objAcq && active->objAcq->colOptimised;
        trace(optimised ? "activate1b" : "activate1a");
        // Null when the window lives in another MDI window; each use below is guarded, and the
        // window's own refresh still runs.
        class frmMDI *main = HostMainWindow();
        // The optimisation reports need a search to report on.
        if (main) {
            main->mnuOptimiseRep.setEnabled(optimised);
            main->mnuPrintOptimiseRep.setEnabled(optimised);
        }
        trace("activate2");
        // The report and optimise buttons follow this window's periods.
        if (main) {
            main->mnuReports.setVisible(true);
            main->EnableDisableReportDependingOnAssetStatus();
        }
        trace("activate3");
        dtxDisposal.SetFocus();
        trace("activate4");
        cmbClientName.SetFocus();
        trace("activate5");
        SaveControlsEnableDisable();
        trace("activate6");
        ShowAssetType();
        trace("activate7");
        PassValuesToClaims();
        // Needs a window bound by ChildLoadID, since objAcq is used without a test. The values go
        // to the claims first and the relief is displayed after, the order ChildLoadID and
        // Form_Load also keep.
        objAcq->DisplayRelief();
        trace("activate8");
        if (main) {
            main->tlbTop.Buttons(QStringLiteral("Replicate")).setEnabled(true);
            main->mnuClose.setEnabled(true);
        }
        EnableRetirementWorkings();
        trace("activate9");
        if (main) {
            main->mnuReplicate.setEnabled(AcquisitionRecordExists());
            // Optimise starts out like Replicate, available only with a stored row; reading the
            // menu back spares a second query.
            main->mnuOptimise.setEnabled(main->mnuReplicate.Enabled());
        }
        trace("activate10");
        trace("activate11");
        // A dated disposal decides the optimise commands: the search only knows the rules before 2008.
        if (SetRegimeFlags()) {
            // Comes after the settings above because it overrides them: a disposal on 15/06/2011
            // turns the optimise commands off even with a stored row. With no date in the disposal
            // box the earlier settings stand.
            EnableOptimiseCommands(!modSetupGlobal::blnPost2008);
            if (main && PelmarSettings::WhoIsTest()) {
                main->mnuOptimiseRep.setEnabled(false);
                main->mnuPrintOptimiseRep.setEnabled(false);
            }
        }
    } catch (const vb::RuntimeError &e) {
        ui::MsgBox(QString::number(e.number()) + QStringLiteral(": ") + e.description());
    }
}

bool frmAcq::AcquisitionRecordExists()
{
    // An unbound window's empty FormsID becomes 0 here, so the query stays well formed.
    db::Recordset rs = objActiveDetails->dbMain.OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE ID = ")
                                                              + QString::number(FormsID.toInt()));
    // A recordset is at its beginning and its end at once only when it has no rows.
    const bool exists = !(rs.BOF() && rs.EOF_());
    rs.Close();
    return exists;
}

// ---- Client boxes ----

void frmAcq::cmbClientName_Click()
{
    // Only the position is carried across, so both lists must hold the clients in the same order.
    // A position of -1, nothing chosen, is passed on as well.
    cmbClientRef.setListIndex(cmbClientName.ListIndex());
}

void frmAcq::cmbClientRef_Click()
{
    cmbClientName.setListIndex(cmbClientRef.ListIndex());
}

void frmAcq::cmbClientName_GotFocus()
{
    // Selects as many characters as the text holds, so that typing replaces the client shown.
    cmbClientName.setSelLength(cmbClientName.Value().size());
}

void frmAcq::cmbClientRef_GotFocus()
{
    cmbClientRef.setSelLength(cmbClientRef.Value().size());
}

void frmAcq::txtHidden_GotFocus()
{
    txtHidden.setVisible(false);
}

// ---- Size ----

void frmAcq::Form_Resize()
{
    trace("resize");
    // A minimised window has no useful size to lay the frames out in, and the minimum sizes below
    // must not be forced on it.
    if (WindowState() == ui::vbMinimized)
        return;
    // The floor is 11205 by 7470. If setting a size raises another resize, that one finds the
    // floor already met and does not set it again.
    ignoringErrors([this] {
        if (Width() < 11205)
            setWidth(11205);
    });
    ignoringErrors([this] {
        if (Height() < 7470)
            setHeight(7470);
    });
    // Read after the floor is applied, so the frames are placed for the size the window really
    // has.
    const float width = static_cast<float>(Width());
    const float height = static_cast<float>(Height());
    // Centres the entry frame on the first quarter of the width and the calculations frame on the
    // third. At a width of 11205, a frame 5000 wide goes to 2801.25 - 2500 = 301.25 on the left,
    // or to 8403.75 - 2500 = 5903.75 on the right.
    ignoringErrors([&] { frDataEntry.setLeft(width / 4 - static_cast<float>(frDataEntry.Width()) / 2); });
    ignoringErrors([&] { frCalculations.setLeft(width * 3 / 4 - static_cast<float>(frCalculations.Width()) / 2); });
    // Both frames sit 250 above the vertical centre: at a height of 8220, a frame 7000 high gets
    // its top at 4110 - 3500 - 250 = 360.
    ignoringErrors([&] { frDataEntry.setTop(height / 2 - static_cast<float>(frDataEntry.Height()) / 2 - 250); });
    ignoringErrors([&] { frCalculations.setTop(height / 2 - static_cast<float>(frCalculations.Height()) / 2 - 250); });
}

void frmAcq::SetDefaultSize(int mode)
{
    // Every mode has the one layout.
    (void)mode;
    // This width is below the floor of 11205 in Form_Resize, so the resize that follows widens the
    // window to 11205; the height of 8220 is above 7470 and stays.
    setWidth(10965);
    setHeight(8220);
}

void frmAcq::cmdResize_Click(int Index)
{
    if (Index == 1) {
        SetDefaultSize(1);
        cmbClientName.SetFocus();
        return;
    }
    // As all modes share one size, the cases differ only in the focus: 0 leaves it where it is, 1
    // and 2 move it to the client name, and other values do nothing.
    switch (ScreenView) {
    case 0:
        SetDefaultSize(2);
        break;
    case 1:
    case 2:
        SetDefaultSize(0);
        cmbClientName.SetFocus();
        break;
    default:
        break;
    }
}

// ---- Closing ----

bool frmAcq::AnythingEntered()
{
    // The 1982 value, losses, exemption, status, tax rate and relief are not looked at, so a
    // window holding only those counts as empty and closes without the warning about losing data.
    return !cmbClientName.Value().isEmpty() || !cmbClientRef.Value().isEmpty() || !dtxAcquisition.Text().isEmpty()
           || !dtxDisposal.Text().isEmpty() || !txtAcqCost.Text().isEmpty() || !txtAcqIncidental.Text().isEmpty()
           || !txtDispIncidental.Text().isEmpty() || !txtProceeds.Text().isEmpty()
           || !txtDescription.Text().isEmpty();
}

// Closing either warns about incomplete data, offers to save changed data, or goes straight
// through. Each refusal sets Cancel and returns before the shared clean-up at the end, so a window
// kept open still has its objAcq and its child rows.
void frmAcq::Form_Unload(bool &Cancel)
{
    class frmMDI *main = HostMainWindow();
    // The rest of this method works on the active ID, and UnloadAcquisition is given none, so the
    // closing window must be the active one first.
    if (FormsID.toInt() != objActiveDetails->ID()) {
        objActiveDetails->AcquisitionFocusChange(FormsID.toInt());
        const frmAcq *active = objActiveDetails->ActiveAcquisition();
        if (main && active)
            main->tlbTop.Buttons(QStringLiteral("Optimise")).setEnabled(const_cast<frmAcq *>(active)->AllowSave());
    }
    // Also true when the mandatory data is incomplete, so "saved" alone does not mean that a row
    // exists; the AllowSave test below tells the two apart.
    const bool saved = HasAcquisitionDataBeenSaved();
    const bool changed = objAcq && (objAcq->blnClaimsChanged || objAcq->blnAssetsChanged || objAcq->blnExpenditureChanged);

    // A change of database skips both questions, whatever has changed.
    if ((!changed && saved) || modSetupGlobal::blnChangingDatabase) {
        // Asks only when there is something to lose that cannot be saved. With just the proceeds
        // typed, AllowSave is false and AnythingEntered true, so the warning appears; an untouched
        // window closes silently. The default button is Cancel.
        if (!(AllowSave() || !AnythingEntered() || modSetupGlobal::blnChangingDatabase)) {
            const int answer = ui::MsgBox(
                QStringLiteral("You will lose the data you have entered so far by closing this window, proceed?"),
                ui::vbOKCancel + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Close Disposal?"));
            if (answer != ui::vbOK) {
                Cancel = true;
                return;
            }
        }
        DestroyRecordsInOtherTablesIfNotSaved(objActiveDetails->ID());
    } else {
        const int answer = ui::MsgBox(QStringLiteral("Acquisition data has changed, do you wish to save it?"),
                                      ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton3,
                                      QStringLiteral("Save Data"));
        if (answer == ui::vbNo) {
            // Answering No drops the edits. Child rows go only if the acquisition was never
            // stored; a stored one keeps them.
            DestroyRecordsInOtherTablesIfNotSaved(objActiveDetails->ID());
        } else {
            if (answer == ui::vbYes && main)
                main->SaveData();
            // Cancel, or a save that stored no row (its name prompt cancelled), keeps the window open
            // with what was entered.
            if (answer != ui::vbYes || !main || !AcquisitionStored(objActiveDetails->ID())) {
                Cancel = true;
                return;
            }
        }
    }
    // Reached only once the close is certain.
    if (main)
        ReleaseMainWindowCommands(*main);
    // Must follow the steps above, which still need the active ID to find the row and its
    // children.
    objActiveDetails->UnloadAcquisition();
    if (main)
        main->blnAutoCheckedForThisClient = false; // the next window's exemption is checked afresh
    // From here a load of this window would stop at Form_Load's test for objAcq.
    objAcq.reset();
}

// With no acquisition window to act on, the main window's acquisition commands rest.
void frmAcq::ReleaseMainWindowCommands(class frmMDI &main)
{
    // DoActivation and SaveControlsEnableDisable turn commands on again for the next window, so an
    // entry added here needs a place there that enables it.
    for (ui::Menu *entry : {&main.mnuSave, &main.mnuSaveAs, &main.mnuReplicate, &main.mnuClose, &main.mnuOptimise,
                            &main.mnuOptimiseRep, &main.mnuPrintOptimiseRep})
        entry->setEnabled(false);
    main.mnuReports.setVisible(false);
    for (const char *key : {"Save", "Replicate", "Optimise", "Print", "Report"})
        main.tlbTop.Buttons(QLatin1String(key)).setEnabled(false);
    // Form_Load starts this timer again when the next bound window loads.
    main.tmrHorrible.setEnabled(false);
}

void frmAcq::DestroyRecordsInOtherTablesIfNotSaved(qint32 lngAcqID)
{
    // Only whether a row comes back matters; its fields are not read. The recordset is closed
    // before the child rows are deleted.
    db::Recordset rs =
        objActiveDetails->dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = %1").arg(lngAcqID));
    const bool stored = !rs.EOF_();
    rs.Close();
    // The child rows of an acquisition never stored, which its dialogs may have written.
    if (!stored)
        modSetupGlobal::DeleteAcquisitionChildren(objActiveDetails->dbMain, lngAcqID);
}
