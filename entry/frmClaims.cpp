// The claims dialog's opening from the claims object, its OK with the entrepreneurs' relief check,
// and the copying of the boxes into the claims object.
#include "entry/frmClaims.h"

#include "activestate/clsActiveDetails.h"
#include "engine/EntrepreneursRelief.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

namespace {

constexpr double kEntrepreneursStart = 39544; // 06/04/2008
// The # placeholder shows no digit for zero, so an amount of 0 appears as an empty box, while
// 1234567 appears as 1,234,567.
const QString kAmountMask = QStringLiteral("#,###");

// Null when no details object exists, and callers must also expect null when no acquisition is
// active.
frmAcq *activeWindow()
{
    return modSetupGlobal::objActiveDetails ? modSetupGlobal::objActiveDetails->ActiveAcquisition() : nullptr;
}

// The disposal date of the active acquisition; day 0 when it has none.
vb::Date activeDisposal()
{
    const frmAcq *window = activeWindow();
    if (!window || !window->objAcq)
        return vb::Date(0);
    // The date comes as a variant; anything in it other than a date is treated like a missing
    // disposal.
    const vb::Variant disposal = window->objAcq->DisposalDate();
    return disposal.type() == vb::VarType::Date ? disposal.get<vb::Date>() : vb::Date(0);
}

int checked(bool value)
{
    return value ? ui::vbChecked : ui::vbUnchecked;
}

// Any state other than fully checked counts as not ticked.
bool ticked(const ui::CheckBox &box)
{
    return box.Value() == ui::vbChecked;
}

// The amount boxes only ever hold numbers within 32 bits (larger texts are refused as typed); a
// conversion that fails all the same counts as nothing entered rather than stopping the dialog.
qint32 wholePounds(const QString &text)
{
    try {
        return StandardFunctions::NumericToLong(text);
    } catch (const vb::RuntimeError &) {
        return 0;
    }
}

// An amount in double precision, 0 when the text is no number: gains of hundreds of millions keep
// their pounds.
double amountIn(const QString &text)
{
    return vb::parseNumericText(text).value_or(0);
}

// Text that does not convert to a byte counts as 100 per cent. The conversion only enforces what a
// byte can hold; keeping within 0 to 100 is left to the percentage boxes.
quint8 percentOf(const QString &text)
{
    try {
        return vb::CByte(text);
    } catch (const vb::RuntimeError &) {
        return 100;
    }
}

// What the user can claim, in one list, to tell whether the dialog changed any of it.
std::vector<double> claimsFigures(const clsClaims &c)
{
    // The two lists are compared element by element, so the order only has to stay the same
    // between calls. A claim left out of this list can change without Form_Unload noticing it.
    return {double(c.selS165()),         double(c.selS260()),         double(c.selS152()),
            double(c.selRetRelief()),     double(c.selEntRelief()),     double(c.ovrdgain()),
            double(c.s165()),             double(c.s260()),             double(c.s152()),
            c.PreviousRetRelief(),        c.PreviousIndexedGain(),      c.PreviousEntRelief(),
            c.EntreGainToUse(),           c.EntreBalance(),             double(c.HoldOverBusinessPercent()),
            double(c.RollOverBusinessPercent()), double(c.RetirementBusinessPercent())};
}

} // namespace

// The function hides the class of the same name, so the type has to be written with the class
// keyword wherever both are visible.
class frmClaims &frmClaims()
{
    return ui::FormRegistry::instance<class frmClaims>();
}

frmClaims::frmClaims() : Form(QStringLiteral("frmClaims"))
{
    // A failing handler shows the error box; the dialog and the window behind it stay.
    setGuardsHandlers(true);
    // The controls are members and already exist here, so their handlers are in place before
    // Form_Load sets ticks and texts.
    BindEvents();
}

frmClaims::~frmClaims() = default;

void frmClaims::BindEvents()
{
    chkS165.Click = [this] { chkS165_Click(); };
    chks260.Click = [this] { chks260_Click(); };
    chks152.Click = [this] { chks152_Click(); };
    chkRetRelief.Click = [this] { chkRetRelief_Click(); };
    chkEntre.Click = [this] { chkEntre_Click(); };
    chkOverrideGain.Click = [this] { chkOverrideGain_Click(); };
    // The lambdas copy the pointer, not the loop variable's address. It points at a member of the
    // form, so it stays valid as long as the handler does.
    for (ui::TextBox *box : {&txtS165, &txtS260, &txtS152}) {
        box->Change = [this, box] { AmountBox_Change(*box); };
        box->GotFocus = [this, box] { AmountBox_GotFocus(*box); };
        box->LostFocus = [this, box] { AmountBox_LostFocus(*box); };
    }
    txtRetRelief.On(&ui::TextBox::Change, [this](int Index) { AmountBox_Change(txtRetRelief[Index]); });
    txtRetRelief.On(&ui::Control::GotFocus, [this](int Index) { AmountBox_GotFocus(txtRetRelief[Index]); });
    txtRetRelief.On(&ui::Control::LostFocus, [this](int Index) { AmountBox_LostFocus(txtRetRelief[Index]); });
    txtRetRelief.On(&ui::Control::KeyPress,
                    [this](int Index, int &KeyAscii) { DigitBox_KeyPress(txtRetRelief[Index], KeyAscii, 0); });
    txtBprop.On(&ui::TextBox::Change, [this](int Index) { txtBprop_Change(Index); });
    txtPrevReli.Change = [this] { txtPrevReli_Change(); };
    txtPrevReli.KeyPress = [this](int &KeyAscii) { DigitBox_KeyPress(txtPrevReli, KeyAscii, 9); };
    txtPrevReli.Validate = [this](bool &Cancel) { EntrepreneursBox_Validate(txtPrevReli, Cancel); };
    txtPrevReli.LostFocus = [this] { EntrepreneursBox_LostFocus(txtPrevReli); };
    txtGain.Change = [this] { txtGain_Change(); };
    txtGain.KeyPress = [this](int &KeyAscii) { DigitBox_KeyPress(txtGain, KeyAscii, 9); };
    txtGain.Validate = [this](bool &Cancel) { EntrepreneursBox_Validate(txtGain, Cancel); };
    txtGain.LostFocus = [this] { EntrepreneursBox_LostFocus(txtGain); };
    // Typing and leaving the box run the same handler.
    dtxBusinessQualify.Change = [this] { dtxBusinessQualify_Changed(); };
    dtxBusinessQualify.LostFocus = [this] { dtxBusinessQualify_Changed(); };
    dtxBusinessQualify.DateTooHighError = [this] { dtxBusinessQualify_DateTooHighError(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

// ---- Public members ----

void frmClaims::showClaims(std::shared_ptr<clsClaims> acqClaims, bool Do_Not_Show)
{
    objAcqClaims = std::move(acqClaims);
    // The original gain and the list of figures are taken before the dialog loads, because the
    // controls write into this same claims object while the user works. Taken later, they could
    // already contain changes.
    dblOriginalGain = objAcqClaims ? objAcqClaims->EntreGainToUse() : 0;
    m_claimsAtOpening = objAcqClaims ? claimsFigures(*objAcqClaims) : std::vector<double>();
    if (!Do_Not_Show) {
        Show(ui::vbModal);
        return;
    }
    // The unseen run goes through the same OK as a click, so the entrepreneurs' relief check still
    // applies: if it refuses, its message appears and nothing is saved.
    Load();
    cmdOK_Click();
}

// Form_Activate reads the flag to decide on retirement relief, so this has to be called before
// showClaims.
void frmClaims::PassVariables(bool dtAcqSet)
{
    blnAcqDateSet = dtAcqSet;
}

void frmClaims::BQEnableDisableOK()
{
    const QString text = dtxBusinessQualify.Text();
    // A date is demanded only while the box is enabled. With the box disabled and empty, nothing
    // is stored and OK becomes available.
    if (dtxBusinessQualify.Enabled() && (text.isEmpty() || !dtxBusinessQualify.IsActualDate(text))) {
        cmdOK.setEnabled(false);
        return;
    }
    // The date goes to the active acquisition's asset statuses at once, without waiting for OK.
    // Without an active window it is not stored, yet OK is still enabled.
    if (!text.isEmpty())
        if (const std::shared_ptr<clsAssetStatuses> assets = ActiveAssetStatuses())
            assets->BusinessQualifyingStartDate(vb::Date(dtxBusinessQualify.CActualDateLong(text)));
    cmdOK.setEnabled(true);
}

// Needs claims to be present, as it does not test for them; cmdOK_Click does so before calling.
void frmClaims::SaveData()
{
    objAcqClaims->s165(wholePounds(txtS165.Text()));
    objAcqClaims->s260(wholePounds(txtS260.Text()));
    objAcqClaims->s152(wholePounds(txtS152.Text()));
    objAcqClaims->HoldOverBusinessPercent(percentOf(txtBprop[0].Text()));
    objAcqClaims->RollOverBusinessPercent(percentOf(txtBprop[1].Text()));
    objAcqClaims->RetirementBusinessPercent(percentOf(txtBprop[2].Text()));
    objAcqClaims->PreviousRetRelief(wholePounds(txtRetRelief[0].Text()));
    objAcqClaims->PreviousIndexedGain(wholePounds(txtRetRelief[1].Text()));
    objAcqClaims->PreviousEntRelief(amountIn(txtPrevReli.Text()));
    objAcqClaims->EntreGainToUse(amountIn(txtGain.Text()));
    objAcqClaims->EntreBalance(amountIn(txtBalance.Text()));
    // Must follow the storing of the new gain, which it compares with the one found at opening:
    // 50,000 then and 60,000 now gives true, an unchanged 50,000 gives false. Form_Unload may
    // still turn false into true.
    objAcqClaims->GainChanged(dblOriginalGain != objAcqClaims->EntreGainToUse());
    objAcqClaims->ovrdgain(ticked(chkOverrideGain));
    objAcqClaims->selEntRelief(ticked(chkEntre));
}

// ---- Opening ----

void frmClaims::Form_Load()
{
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    // While this is set UpdateClaimsFromForm returns at once. Otherwise a box filled early could
    // copy the still empty or stale boxes after it over the claims being loaded.
    blnLoading = true;
    // Texts accepted in an earlier opening must not come back when an entry is refused in this
    // one.
    m_accepted.clear();
    const vb::Date disposal = activeDisposal();
    lMaxEntreRelief = EntrepreneursRelief::LifetimeLimit(disposal);
    strReliefTxt = EntrepreneursRelief::LimitText(disposal);
    if (objAcqClaims)
        LoadFromClaims();
    // Emptied while loading is still flagged, so the claim keeps its stored gain.
    // ShowEntrepreneursAvailability puts that gain back if the relief is ticked.
    txtGain.setText(QString());
    // Reset only after the boxes are filled, so that nothing the filling triggered counts as an
    // edit by the user.
    blnClaimsEdited = false;
    blnLoading = false;
    // Also with Override Gain ticked; unticking and ticking it opens the box.
    txtGain.setEnabled(false);
    ShowEntrepreneursAvailability();
    CheckEntrepreneursLimits();
}

void frmClaims::LoadFromClaims()
{
    const clsClaims &claims = *objAcqClaims;
    // Each tick runs its box's rule, as a click does.
    chks152.setValue(checked(claims.selS152()));
    chkS165.setValue(checked(claims.selS165()));
    chks260.setValue(checked(claims.selS260()));
    chkRetRelief.setValue(checked(claims.selRetRelief()));
    chkOverrideGain.setValue(checked(claims.ovrdgain()));

    txtS152.setText(vb::Format(claims.s152(), kAmountMask));
    txtS165.setText(vb::Format(claims.s165(), kAmountMask));
    txtS260.setText(vb::Format(claims.s260(), kAmountMask));
    txtRetRelief[0].setText(vb::Format(claims.PreviousRetRelief(), kAmountMask));
    txtRetRelief[1].setText(vb::Format(claims.PreviousIndexedGain(), kAmountMask));
    txtBprop[0].setText(QString::number(claims.HoldOverBusinessPercent()));
    txtBprop[1].setText(QString::number(claims.RollOverBusinessPercent()));
    txtBprop[2].setText(QString::number(objAcqClaims->RetirementBusinessPercent()));

    // Dividing by 100.0 makes the percentage a fraction in floating point: 75 becomes 0.75. Of the
    // four reliefs shown here, only this one is passed its percentage.
    txtS152R.setText(vb::Format(objAcqClaims->getS152Relief(objAcqClaims->RollOverBusinessPercent() / 100.0), kAmountMask));
    txtS165R.setText(vb::Format(objAcqClaims->getS165Relief(), kAmountMask));
    txtS260R.setText(vb::Format(objAcqClaims->getS260Relief(), kAmountMask));
    txtRetReliefR.setText(vb::Format(objAcqClaims->GetRetReliefRelief(), kAmountMask));

    chkEntre.setValue(checked(objAcqClaims->selEntRelief()));
    txtPrevReli.setText(vb::Format(objAcqClaims->PreviousEntRelief(), kAmountMask));
    txtBalance.setText(vb::Format(objAcqClaims->EntreBalance(), kAmountMask));

    // The box is only disabled, so a tick already stored in the claims stays as it was loaded.
    if (!objAcqClaims->RetirementReliefAllowed()) {
        chkRetRelief.setEnabled(false);
        lblRetirementReliefAvailable.setVisible(true);
    }
}

void frmClaims::ShowEntrepreneursAvailability()
{
    // The test reads the program-wide disposal date, whereas the limit set in Form_Load comes from
    // the active acquisition. Day 39543 finds the relief unavailable, day 39544 does not.
    if (std::floor(modSetupGlobal::dtDisposalDate.serial) < kEntrepreneursStart) {
        lblEntrepreneurReliefAvailable.setVisible(true);
        Frame5.setEnabled(false);
        // Needs its own call because it is no child of Frame5. The gain box needs none here, as
        // Form_Load has just disabled it.
        txtPrevReli.setEnabled(false);
        chkEntre.setEnabled(false);
        lblBalance[4].setEnabled(false);
        for (int i = 2; i <= 4; ++i)
            lblRetRel[i].setEnabled(false);
        lblPoundRetRelief[2].setEnabled(false);
        lblPoundRetRelief[3].setEnabled(false);
        Label5.setEnabled(false);
        return;
    }
    const QString &assetType = modSetupGlobal::strAssetGeneral;
    // For other asset types nothing is switched here, and the controls keep the state they already
    // have.
    if (assetType == QStringLiteral("Mixed") || assetType == QStringLiteral("Business")) {
        Frame5.setEnabled(true);
        lblBalance[4].setEnabled(true);
        chkEntre.setEnabled(true);
        for (int i = 2; i <= 4; ++i)
            lblRetRel[i].setEnabled(true);
        lblPoundRetRelief[2].setEnabled(true);
        lblPoundRetRelief[3].setEnabled(true);
        Label5.setEnabled(true);
        lblEntrepreneurReliefAvailable.setVisible(false);
    }
    if (ticked(chkEntre)) {
        if (objAcqClaims && objAcqClaims->EntreGainToUse() != 0)
            txtGain.setText(vb::Format(objAcqClaims->EntreGainToUse(), kAmountMask));
        // Filling is asked for only when the box is still empty, so a stored gain stands: 50000
        // shows as 50,000 and passes false, a stored 0 leaves the box empty and passes true.
        CalculateEligibleGain(txtGain.Text().isEmpty());
    }
}

void frmClaims::Form_Activate()
{
    if (!blnAcqDateSet) {
        chkRetRelief.setEnabled(false);
        lblRetWarning.setVisible(true);
    }
    const vb::Date disposal = activeDisposal();
    // The qualifying period must start at least a day before the disposal. The time of day is
    // dropped first, so a disposal at 39544.75 allows dates up to 39543.
    dtxBusinessQualify.setMaximumDate(vb::Date(std::floor(disposal.serial) - 1));
    lblBQual[1].setCaption(QStringLiteral("to disposal date (") + vb::Format(disposal, QStringLiteral("dd/mm/yyyy")) +
                           QStringLiteral(")"));
    // Sets the state of OK for the date as it stands, before the user has touched anything.
    BQEnableDisableOK();
}

// ---- OK and closing ----

void frmClaims::cmdOK_Click()
{
    if (!objAcqClaims || !ValidateEntrepreneursRelief())
        return;
    // Both copies read the boxes, so they come before Unload. SaveData alone stores the
    // percentages and the override, UpdateClaimsFromForm alone the ticks for s165, s152, s260 and
    // retirement relief. Where both store a figure, the second one stands.
    SaveData();
    UpdateClaimsFromForm();
    Unload();
}

bool frmClaims::ValidateEntrepreneursRelief()
{
    // With neither amount entered there is nothing to measure against the limit.
    if (txtGain.Text().trimmed().isEmpty() && txtPrevReli.Text().trimmed().isEmpty())
        return true;
    double previous = 0;
    if (!txtPrevReli.Text().isEmpty()) {
        // Text that is no number is cleared from the box and counts as no earlier claim.
        if (const std::optional<double> value = vb::parseNumericText(txtPrevReli.Text()))
            previous = vb::Round(*value);
        else
            txtPrevReli.setText(QString());
    }
    const double claimed = vb::Round(vb::parseNumericText(txtGain.Text()).value_or(0));
    // Reaching the limit exactly is allowed: with a limit of 1,000,000, a claim of 600,000 passes
    // beside an earlier 400,000, and one pound more is refused.
    if (claimed + previous > lMaxEntreRelief) {
        ui::MsgBox(QStringLiteral("Total Entrepreneur Relief exceeds the maximum value of ") + strReliefTxt, ui::vbCritical);
        return false;
    }
    // An overridden gain is held to the eligible gain only when that is above zero; at zero the
    // test is skipped. With 80,000 eligible, 80,000 passes and 80,001 does not.
    if (ticked(chkOverrideGain) && dblMaxEligibleGain > 0 && claimed > dblMaxEligibleGain) {
        ui::MsgBox(QStringLiteral("The amount entered in 'Eligible Gain claiming this year' is in excess of ") +
                       QStringLiteral("the gain amount. Please amend."),
                   ui::vbCritical);
        return false;
    }
    return true;
}

// The flag is only ever raised here, never cleared. If just the s152 amount changed, SaveData
// stored false because the gain was the same, and the comparison here makes it true.
void frmClaims::Form_Unload(bool &Cancel)
{
    (void)Cancel;
    // Any claim changed, however the dialog closes, and the window's relief box follows the total.
    if (objAcqClaims && claimsFigures(*objAcqClaims) != m_claimsAtOpening)
        objAcqClaims->GainChanged(true);
    // Written whether or not anything was edited, so closing an untouched dialog sets the window's
    // flag to false.
    if (frmAcq *window = activeWindow(); window && window->objAcq)
        window->objAcq->blnClaimsChanged = blnClaimsEdited;
}

void frmClaims::UpdateClaimsFromForm()
{
    // Handlers may call this at any moment; it does nothing while the boxes are being filled or
    // when there are no claims to write to.
    if (blnLoading || !objAcqClaims)
        return;
    objAcqClaims->selS165(ticked(chkS165));
    objAcqClaims->selS152(ticked(chks152));
    objAcqClaims->selS260(ticked(chks260));
    objAcqClaims->selRetRelief(ticked(chkRetRelief));
    objAcqClaims->s152(wholePounds(txtS152.Text()));
    objAcqClaims->s165(wholePounds(txtS165.Text()));
    objAcqClaims->s260(wholePounds(txtS260.Text()));
    // The earlier retirement figures are kept in double precision here, replacing the 32-bit whole
    // pounds SaveData wrote just before at OK.
    objAcqClaims->PreviousRetRelief(amountIn(txtRetRelief[0].Text()));
    objAcqClaims->PreviousIndexedGain(amountIn(txtRetRelief[1].Text()));
    objAcqClaims->selEntRelief(ticked(chkEntre));
    objAcqClaims->PreviousEntRelief(amountIn(txtPrevReli.Text()));
    objAcqClaims->EntreGainToUse(amountIn(txtGain.Text()));
    objAcqClaims->EntreBalance(amountIn(txtBalance.Text()));
}

std::shared_ptr<clsAssetStatuses> frmClaims::ActiveAssetStatuses() const
{
    // Looked up afresh on each call rather than kept, so it follows the active acquisition.
    // Callers must test for null.
    const frmAcq *window = activeWindow();
    return window ? window->AssetStatuses() : nullptr;
}
