// The acquisition window's amount boxes and results panel: every amount typed reaches objAcq at
// once, the second half of the chain is run from here, and the claims get the figures they need.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/OleColor.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

namespace {

// Day serials, compared with what CActualDateLong returns. The date handlers use >=, so 39544
// itself already falls under the later rules and 39543, 05/04/2008, is the last day of the earlier
// ones.
constexpr qint32 kFlatRateStart = 39544;     // 06/04/2008
// Inclusive: the limit check compares with <=, so 40351 still counts and 40352, 23/06/2010, does
// not.
constexpr qint32 kLastSingleRateDay = 40351; // 22/06/2010
// The largest amount the window takes: kept to the penny through its sums, its save and its load.
constexpr double kLargestAmount = 999999999999.0;

// Uses the parser AmountRefused uses, so both agree on what reads as a number.
bool isNumber(const QString &text)
{
    return vb::parseNumericText(text).has_value();
}

// True when the stored setting holds exactly this word. PassValuesToClaims then shows a message
// box before handing over a figure.
bool developerTrace()
{
    return settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Who")) ==
           QStringLiteral("Test");
}

} // namespace

// ---- Rules shared by the amount boxes ----

void frmAcq::AmountBox_GotFocus(ui::TextBox &box)
{
    // Selects as many characters as the box holds, so that with the caret at the start the next
    // key typed replaces the old amount.
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// Writing the masked text runs the box's change handler again, so a mask must give a text that
// still reads as a number; otherwise AmountRefused would empty the box. An empty box stays empty
// instead of turning into a formatted zero.
void frmAcq::AmountBox_LostFocus(ui::TextBox &box, const QString &mask)
{
    if (!box.Text().isEmpty())
        box.setText(vb::Format(box.Text(), mask));
}

// Empties a box whose text stopped reading as a number, and refuses an amount beyond what the
// window keeps to the penny, putting back the last amount taken; either write runs the box's change
// handler again, which does the work for the text then shown.
bool frmAcq::AmountRefused(ui::TextBox &box)
{
    const QString text = box.Text();
    const std::optional<double> amount = vb::parseNumericText(text);
    // The size test ignores the sign: -5 passes as 5 does, 999999999999 is taken and 1000000000000
    // is refused. An empty box is accepted too and remembered as such.
    if (text.isEmpty() || (amount && std::fabs(*amount) <= kLargestAmount)) {
        m_acceptedAmounts[&box] = text;
        return false;
    }
    // Returning true tells the handler to stop: the write has already run it again for the emptied
    // box, and going on would repeat that work.
    if (!amount) {
        box.setText(QString());
        return true;
    }
    ui::MsgBox(QStringLiteral("Please enter an amount of pounds up to 999,999,999,999."), ui::vbExclamation);
    // The text put back was accepted before, so the nested run passes the test and ends there. A
    // box with no accepted amount yet has no entry, and the look-up then gives an empty text.
    box.setText(m_acceptedAmounts[&box]);
    return true;
}

void frmAcq::txtProceeds_Change()
{
    if (AmountRefused(txtProceeds))
        return;
    objAcq->Proceeds(txtProceeds.Text());
    // The label must be written before RefreshResults, because PassValuesToClaims takes the
    // proceeds from this caption and not from the box or objAcq.
    lblProceeds[1].setCaption(objAcq->Proceeds());
    SaveControlsEnableDisable();
    RefreshResults();
}

void frmAcq::txtDispIncidental_Change()
{
    if (AmountRefused(txtDispIncidental))
        return;
    objAcq->IncidentalDisposalCost(txtDispIncidental.Text());
    // PassValuesToClaims converts this caption back to a number and takes it off the proceeds, so
    // the mask has to stay one that reads as an amount.
    lblIncidentalDisposalCosts[1].setCaption(vb::Format(objAcq->IncidentalDisposalCost(), QStringLiteral("£#,##0")));
    RefreshResults();
}

void frmAcq::txtAcqCost_Change()
{
    if (AmountRefused(txtAcqCost))
        return;
    // The cost is not handed over here: UpdateCostSubtotal, run by RefreshResults, reads this box
    // together with the incidental costs and the 1982 value, so the order in which the three are
    // typed does not matter.
    RefreshResults();
}

void frmAcq::txtAcqIncidental_Change()
{
    if (AmountRefused(txtAcqIncidental))
        return;
    RefreshResults();
}

void frmAcq::txt1982_Change()
{
    if (AmountRefused(txt1982))
        return;
    RefreshResults();
}

void frmAcq::txtLoses_Change()
{
    if (AmountRefused(txtLoses))
        return;
    objAcq->Losses(txtLoses.Text());
    lblLoses[1].setCaption(vb::Format(objAcq->Losses(), QStringLiteral("£#,##0")));
    // Losses change neither indexation nor the cost rows, so the chain restarts here at the claims
    // instead of running RefreshResults in full.
    PassValuesToClaims();
    objAcq->DisplayRelief();
    objAcq->DisplayTaperRelief();
    ShowRowsNotApplicable();
}

void frmAcq::txtAnnualExemption_Change()
{
    if (AmountRefused(txtAnnualExemption))
        return;
    // The exemption comes off after reliefs and taper, so none of those steps is rerun.
    objAcq->AnnualExemption(txtAnnualExemption.Text());
    // Reading the exemption back reruns the taxable gain and the tax.
    lblAnnualExemption[1].setCaption(objAcq->AnnualExemption());
}

// ---- The relief box ----

void frmAcq::txtRelief_KeyPress(int &KeyAscii)
{
    // Backspace arrives as a key press as well and has to be let through. Setting the key to 0
    // drops it, so no sign, point or separator can be typed; the separators shown come from
    // formatting.
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digit && KeyAscii != ui::vbKeyBack)
        KeyAscii = 0;
}

void frmAcq::txtRelief_Change()
{
    // Only digits are typed; a figure too long for the window is refused as the other amounts are.
    if (isNumber(txtRelief.Text()) && AmountRefused(txtRelief))
        return;
    // A text that is no number also gets here, as this box is not emptied while it has the focus;
    // leaving the box turns such a text into 0. PassValuesToClaims writes this box, so the handler
    // must not call it in return.
    objAcq->Relief(txtRelief.Text());
    objAcq->DisplayTaperRelief();
    ShowRowsNotApplicable();
}

void frmAcq::txtRelief_GotFocus()
{
    txtRelief.setSelLength(static_cast<int>(txtRelief.Text().size()));
}

void frmAcq::txtRelief_LostFocus()
{
    // The check warns and sends the focus back but leaves the figure alone, so the formatting
    // below still takes place.
    CheckEntrepreneursReliefLimit();
    const QString text = txtRelief.Text();
    if (text.isEmpty() || !isNumber(text)) {
        // A pasted text that is no number counts as no relief typed, as an empty box does.
        txtRelief.setText(QStringLiteral("0"));
        return;
    }
    // In double precision: a relief of hundreds of millions keeps its pounds.
    const vb::Currency up = StandardFunctions::RoundUpCurrency(vb::CDbl(text), 2);
    txtRelief.setText(vb::Format(up, QStringLiteral("###,###,##0")));
}

void frmAcq::CheckEntrepreneursReliefLimit()
{
    // Without a disposal date the variant is not of type Date and there is no rule to test
    // against.
    const vb::Variant disposal = objAcq->DisposalDate();
    if (disposal.type() != vb::VarType::Date)
        return;
    // There is no lower bound, so this also holds for disposals before 06/04/2008. The check is
    // skipped for one case: a later disposal of an asset whose periods are all business.
    const bool singleRate = std::floor(disposal.get<vb::Date>().serial) <= kLastSingleRateDay;
    if (!singleRate && modSetupGlobal::intAllBusiness != 0)
        return;
    if (!isNumber(txtRelief.Text()))
        return;
    // An eligible gain of 900,000 gives a limit of 400,000: a relief of 400,000 passes and 400,001
    // brings up the message. A limit of zero or less is not tested.
    const double limit = vb::Round(objClaims->EntreGainToUse() * 4 / 9, 0);
    const double entered = vb::CDbl(txtRelief.Text());
    if (limit > 0 && entered > limit) {
        ui::MsgBox(QStringLiteral("Entered relief exceeds 4/9th of the eligible gain of £") + vb::CStr(objClaims->EntreGainToUse()),
                   ui::vbInformation);
        txtRelief.SetFocus();
    }
}

// ---- Result labels ----

void frmAcq::lblAssetGeneral_Change()
{
    // ShowAssetType writes this text when there are no periods; the wording in both places must
    // stay the same for the grey to appear.
    lblAssetGeneral.setForeColor(static_cast<std::int32_t>(
        lblAssetGeneral.Caption() == QStringLiteral("(Unknown)") ? ui::vbGrayText : ui::vbButtonText));
}

void frmAcq::lblLoses_Change(int Index)
{
    // Index 1 is the figure; index 0 holds the row's caption, which must not be formatted as an
    // amount.
    if (Index == 1)
        lblLoses[1].setCaption(vb::Format(lblLoses[1].Caption(), QStringLiteral("£#,##0")));
}

void frmAcq::lblIndexationAllowance_Change(int Index)
{
    (void)Index;
    // From 06/04/2008 the row reads "n/a", which is neither empty nor "£0" and would switch the
    // button on. Leaving early keeps it disabled, as dtxDisposal_Change set it.
    const QString disposal = DateText(dtxDisposal);
    if (disposal.isEmpty() || CActualDateLong(disposal) >= kFlatRateStart)
        return;
    const QString figure = lblIndexationAllowance[1].Caption();
    cmdCalcIndex.setEnabled(!figure.isEmpty() && figure != QStringLiteral("£0"));
}

void frmAcq::lblTaperRelief_Change(int Index)
{
    (void)Index;
    // Same rule as for indexation: the button follows the figure under the earlier rules, and the
    // "n/a" of the later ones must not enable it.
    const QString disposal = DateText(dtxDisposal);
    if (disposal.isEmpty() || CActualDateLong(disposal) >= kFlatRateStart)
        return;
    const QString figure = lblTaperRelief[1].Caption();
    cmdCalcTaper.setEnabled(!figure.isEmpty() && figure != QStringLiteral("£0"));
}

// ---- Recomputation ----

void frmAcq::RefreshResults()
{
    // The chain reads the developer setting "Who" at many of its steps: one look at the file.
    const settings::OneLookPerFile once;
    objAcq->DisplayIndexationAllowance();
    UpdateCostSubtotal();
    if (blnPost2008Rules)
        lblIndexGain[1].setCaption(vb::Format(objAcq->GainBeforeIndexation(false), QStringLiteral("£###,###,##0")));
    // Has to follow the gain row, as the claims are fed from the captions. It may write a new
    // relief into txtRelief, so the relief and taper steps come after it.
    PassValuesToClaims();
    objAcq->DisplayRelief();
    objAcq->DisplayTaperRelief();
    ShowRowsNotApplicable();
}

void frmAcq::ShowRowsNotApplicable()
{
    // From 06/04/2008 there is neither indexation nor taper, whichever step wrote the rows last.
    if (blnPost2008Rules) {
        lblIndexationAllowance[1].setCaption(QStringLiteral("n/a"));
        lblTaperRelief[1].setCaption(QStringLiteral("n/a"));
    }
}

void frmAcq::UpdateCostSubtotal()
{
    // The typed amounts go in first and the branches below override them, so a run never starts
    // from the overrides of the run before.
    objAcq->Election1982Value(txt1982.Text());
    objAcq->AcquisitionCost(txtAcqCost.Text());
    objAcq->IncidentalAcquisitionCost(txtAcqIncidental.Text());
    if (isNumber(txt1982.Text()) && blnPost2008Rules) {
        // From 06/04/2008 the 31 March 1982 value stands as the cost.
        lblAcquisitionCost[1].setCaption(vb::Format(objAcq->Election1982Value(), QStringLiteral("£#,##0")));
        // With 50,000 as the 1982 value, a cost of 20,000 and incidental costs of 500, objAcq ends
        // with 50,000 and 0 while the boxes keep what was typed.
        objAcq->AcquisitionCost(txt1982.Text());
        objAcq->IncidentalAcquisitionCost(QStringLiteral("0"));
    } else if (txt1982.Enabled()) {
        // Without the election the cost row is not written in this branch.
        if (objAcq->blnRebase) {
            lblAcquisitionCost[1].setCaption(vb::Format(objAcq->Election1982Value(), QStringLiteral("£#,##0")));
            objAcq->IncidentalAcquisitionCost(QStringLiteral("0"));
        }
    } else {
        lblAcquisitionCost[1].setCaption(vb::Format(objAcq->AcquisitionCost(), QStringLiteral("£#,##0")));
    }
    // Read back from objAcq and not from the box, so that the zero set by an override shows.
    lblIncidentalAcquisitionCosts[1].setCaption(vb::Format(objAcq->IncidentalAcquisitionCost(), QStringLiteral("£#,##0")));
    SaveControlsEnableDisable();
}

void frmAcq::PassValuesToClaims()
{
    if (!objClaims)
        return;
    // Holds the number and value of the step under way, so that the message in the catch block can
    // name what failed.
    QString step;
    try {
        const bool trace = developerTrace();
        const auto traced = [trace](const char *text) {
            if (trace)
                ui::MsgBox(QLatin1String(text));
        };
        // A caption that does not read as a number is passed over, and the claims keep the figure
        // they had.
        if (const auto sub = vb::parseNumericText(lblAcqSubTotal[1].Caption())) {
            traced("UP REL - expenditureSub");
            step = QStringLiteral("1 ") + vb::CStr(*sub);
            objClaims->expenditureSub(*sub);
        }
        if (const auto gain = vb::parseNumericText(lblIndexGain[1].Caption())) {
            traced("UP REL - IndexedGain");
            step = QStringLiteral("2 ") + vb::CStr(*gain);
            objClaims->IndexedGain(*gain);
        }
        if (const auto proceeds = vb::parseNumericText(lblProceeds[1].Caption())) {
            traced("UP REL - Proceeds");
            step = QStringLiteral("3 ") + vb::CStr(*proceeds);
            // The claims work on net proceeds: 300,000 less incidental costs of 2,000 is passed as
            // 298,000.
            objClaims->Proceeds(*proceeds - vb::CDbl(lblIncidentalDisposalCosts[1].Caption()));
        }
        const QString acquisition = DateText(dtxAcquisition);
        if (!acquisition.isEmpty()) {
            traced("UP REL - dtxacq");
            step = QStringLiteral("4 ") + acquisition;
            objClaims->acquisitionDate(vb::Date(CActualDateLong(acquisition)));
        }
        const QString disposal = DateText(dtxDisposal);
        if (!disposal.isEmpty()) {
            traced("UP REL - dtxDisp");
            step = QStringLiteral("5 ") + disposal;
            objClaims->DisposalDate(vb::Date(CActualDateLong(disposal)));
        }
        // A relief already in the box is kept unless the gain is marked as changed, as
        // dtxDisposal_Change does. A blank box is filled as soon as the claims have a total.
        if (objClaims->GainChanged() || (txtRelief.Text().trimmed().isEmpty() && objClaims->GetTotal() != 0)) {
            const vb::Currency total = StandardFunctions::RoundUpCurrency(objClaims->GetTotal(), 0);
            // This write runs txtRelief_Change, which hands the relief to objAcq before the
            // callers display it.
            txtRelief.setText(vb::Format(total, QStringLiteral("#,##0")));
            txtRelief.setEnabled(true);
        }
    } catch (const vb::RuntimeError &e) {
        ui::MsgBox(QString::number(e.number()) + QStringLiteral(" ") + e.description() + QStringLiteral("\r\nFailed on: ") + step,
                   ui::vbCritical, QStringLiteral("Internal Error"));
    }
}

void frmAcq::ShowAssetType()
{
    // Ends as 1 only if there is at least one period and all of them are business;
    // CheckEntrepreneursReliefLimit depends on that.
    modSetupGlobal::intAllBusiness = 0;
    int business = 0;
    int nonBusiness = 0;
    if (objAssetStatuses) {
        // Counts periods, not their length: two business and one non-business period give "Mixed",
        // however short the odd one is.
        for (const auto &period : objAssetStatuses->assets())
            ++(period->Business() ? business : nonBusiness);
    }
    if (business > 0 && nonBusiness > 0) {
        lblAssetGeneral.setCaption(QStringLiteral("Mixed"));
    } else if (business > 0) {
        lblAssetGeneral.setCaption(QStringLiteral("Business"));
        modSetupGlobal::intAllBusiness = 1;
    } else if (nonBusiness > 0) {
        lblAssetGeneral.setCaption(QStringLiteral("Non Business"));
    } else {
        lblAssetGeneral.setCaption(QStringLiteral("(Unknown)"));
    }
    modSetupGlobal::strAssetGeneral = lblAssetGeneral.Caption();
}
