// The claims dialog's amount boxes, the reliefs the claims object derives from them, the total, and
// entrepreneurs' relief within its lifetime limit.
#include "entry/frmClaims.h"

#include "engine/EntrepreneursRelief.h"
#include "engine/clsClaims.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kAmountMask = QStringLiteral("#,###");
const QString kLimitMask = QStringLiteral("###,###,##0");

std::optional<double> numberIn(const ui::TextBox &box)
{
    return vb::parseNumericText(box.Text());
}

bool ticked(const ui::CheckBox &box)
{
    return box.Value() == ui::vbChecked;
}

} // namespace

// ---- Typing ----

bool frmClaims::RefusedAmount(ui::TextBox &box)
{
    const QString text = box.Text();
    const std::optional<double> amount = vb::parseNumericText(text);
    const bool fits = amount && std::fabs(vb::Round(*amount)) <= std::numeric_limits<qint32>::max();
    if (text.trimmed().isEmpty() || fits) {
        m_accepted[&box] = text;
        return false;
    }
    ui::MsgBox(QStringLiteral("Please enter the amount in whole pounds, up to 2,147,483,647."), ui::vbExclamation);
    box.setText(m_accepted[&box]);
    return true;
}

void frmClaims::AmountBox_Change(ui::TextBox &box)
{
    if (RefusedAmount(box))
        return;
    UpdateClaimsFromForm();
    CalculateTotalRelief();
}

void frmClaims::AmountBox_GotFocus(ui::TextBox &box)
{
    // Typing replaces the entry.
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void frmClaims::AmountBox_LostFocus(ui::TextBox &box)
{
    if (numberIn(box))
        box.setText(vb::Format(box.Text(), kAmountMask));
}

void frmClaims::DigitBox_KeyPress(ui::TextBox &box, int &KeyAscii, int maxLength)
{
    if (KeyAscii == ui::vbKeyBack)
        return;
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    // The length limit is kept here rather than on the box, so that the formatted figures the
    // dialog writes itself ("10,000,000") are never cut short.
    const bool full = maxLength > 0 && box.Text().size() - box.SelLength() >= maxLength;
    if (!digit || full)
        KeyAscii = 0;
}

void frmClaims::EntrepreneursBox_Validate(ui::TextBox &box, bool &Cancel)
{
    // The limits are checked as the box is left; previous gains above the limit keep the focus in
    // their box, which is then left as typed.
    blnLeavingPrevious = &box == &txtPrevReli;
    blnKeepPreviousFocus = false;
    CheckEntrepreneursLimits();
    blnLeavingPrevious = false;
    Cancel = blnKeepPreviousFocus;
}

void frmClaims::EntrepreneursBox_LostFocus(ui::TextBox &box)
{
    box.setText(vb::Format(box.Text(), kLimitMask));
}

void frmClaims::txtPrevReli_Change()
{
    if (RefusedAmount(txtPrevReli))
        return;
    CalculateEligibleGain(true);
    // The eligible gain just computed is the one claimed, so that the total and the checks that
    // follow use it rather than the gain the claims held before.
    UpdateClaimsFromForm();
    CheckEntrepreneursLimits();
}

void frmClaims::txtGain_Change()
{
    RefusedAmount(txtGain);
}

void frmClaims::dtxBusinessQualify_Changed()
{
    BQEnableDisableOK();
    CalculateTotalRelief();
}

void frmClaims::dtxBusinessQualify_DateTooHighError()
{
    ui::MsgBox(QStringLiteral("The business qualifying period date that you have entered exceeds the disposal date, please "
                              "enter another"),
               ui::vbInformation, QStringLiteral("Invalid Date"));
}

// ---- Reliefs and total ----

void frmClaims::DisplayReliefAmounts()
{
    const double rollOver = numberIn(txtBprop[1]).value_or(100) / 100;
    txtS165R.setText(vb::Format(objAcqClaims->getS165Relief(), kAmountMask));
    txtS152R.setText(vb::Format(objAcqClaims->getS152Relief(rollOver), kAmountMask));
    txtS260R.setText(vb::Format(objAcqClaims->getS260Relief(), kAmountMask));
    txtRetReliefR.setText(vb::Format(objAcqClaims->GetRetReliefRelief(), kAmountMask));
}

void frmClaims::CalculateTotalRelief()
{
    if (!objAcqClaims)
        return;
    DisplayReliefAmounts();
    // Whole pounds after each addition, halves to the even pound; held as a double, so that the
    // largest amounts the boxes take add up without overflow.
    const double holdOver = numberIn(txtBprop[0]).value_or(100);
    double total = 0;
    if (const auto relief = numberIn(txtS152R))
        total = vb::Round(total + *relief);
    if (const auto relief = numberIn(txtS165R))
        total = vb::Round(total + *relief * holdOver / 100);
    if (const auto relief = numberIn(txtS260R))
        total = vb::Round(total + *relief * holdOver / 100);
    if (const auto relief = numberIn(txtRetReliefR))
        total = vb::Round(total + *relief);
    if (chkOverrideGain.Value() == ui::vbUnchecked && ticked(chkEntre)) {
        if (objAcqClaims->EntreGainToUse() != 0)
            txtGain.setText(vb::Format(objAcqClaims->EntreGainToUse(), kAmountMask));
        else
            CalculateEligibleGain(true);
    }
    // The whole eligible gain counts, not the relief on it.
    if (const auto gain = numberIn(txtGain))
        total = vb::Round(total + *gain);
    lblTotal.setCaption(vb::Format(total, QStringLiteral("£###,###,##0")));
    blnClaimsEdited = true;
}

// ---- Entrepreneurs' relief ----

void frmClaims::CalculateEligibleGain(bool blnFillGain)
{
    const double gain = vb::Round(objAcqClaims->IndexedGain());
    double eligible = gain;
    if (!txtPrevReli.Text().trimmed().isEmpty()) {
        if (const auto previous = numberIn(txtPrevReli))
            eligible = EntrepreneursRelief::EligibleGain(gain, *previous, lMaxEntreRelief);
        else
            txtPrevReli.setText(QString());
    }
    dblMaxEligibleGain = eligible;
    if (blnFillGain)
        txtGain.setText(vb::Format(eligible, kAmountMask));
}

void frmClaims::CheckEntrepreneursLimits()
{
    double previous = 0;
    if (!txtPrevReli.Text().isEmpty()) {
        if (const auto value = numberIn(txtPrevReli))
            previous = vb::Round(*value);
        else
            txtPrevReli.setText(QString());
    }
    const double claimed = txtGain.Text().isEmpty() ? 0 : vb::Round(numberIn(txtGain).value_or(0));
    if (previous > lMaxEntreRelief) {
        ui::MsgBox(QStringLiteral("Previous Relief exceeds the maximum value of ") + strReliefTxt, ui::vbInformation);
        if (blnLeavingPrevious)
            blnKeepPreviousFocus = true;
        else if (Visible() && txtPrevReli.Enabled() && txtPrevReli.Visible()) // out of reach while opening
            txtPrevReli.SetFocus();
        return;
    }
    if (claimed > lMaxEntreRelief) {
        ui::MsgBox(QStringLiteral("This Gain exceeds the maximum value of ") + strReliefTxt, ui::vbInformation);
        return;
    }
    const double balance = claimed + previous > lMaxEntreRelief ? 0 : lMaxEntreRelief - (claimed + previous);
    txtBalance.setText(vb::Format(balance, kLimitMask));
    CalculateTotalRelief();
}
