// The rules of the claims dialog's check boxes and business percentages. Unticking a box from code
// runs that box's own rule, as a click does, so the exclusions cascade: s165 and s260 exclude each
// other; s152 excludes s165, s260 and retirement relief; retirement relief excludes s152.
#include "entry/frmClaims.h"

#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/UiConstants.h"

#include <cmath>

namespace {

bool ticked(const ui::CheckBox &box)
{
    return box.Value() != ui::vbUnchecked;
}

void setGrey(ui::Label &label, bool grey)
{
    label.setForeColor(grey ? static_cast<std::int32_t>(ui::vbGrayText) : ui::vbBlack);
}

} // namespace

void frmClaims::SetPoundEnabled(ui::Label &pound, ui::TextBox &box, bool enabled)
{
    pound.setEnabled(enabled);
    box.setEnabled(enabled);
    setGrey(pound, !enabled);
}

void frmClaims::SetPercentageEnabled(int index, bool enabled)
{
    udAcqList[index].setEnabled(enabled);
    txtBprop[index].setEnabled(enabled);
    lblPercent[index].setEnabled(enabled);
    lblBusiness[index].setEnabled(enabled);
}

// ---- Hold-over and roll-over ----

void frmClaims::chkS165_Click()
{
    if (ticked(chkS165)) {
        SetPoundEnabled(lblPoundS165, txtS165, true);
        chks260.setValue(ui::vbUnchecked);
        chks152.setValue(ui::vbUnchecked);
        SetPercentageEnabled(0, true);
    } else {
        SetPoundEnabled(lblPoundS165, txtS165, false);
        txtS165.setText(QString());
        SetPercentageEnabled(0, false);
    }
    UpdateClaimsFromForm();
    CalculateTotalRelief();
}

void frmClaims::chks260_Click()
{
    if (ticked(chks260)) {
        // Gifts of other assets are relieved whole: the shared hold-over percentage reads 100.
        SetPercentageEnabled(0, false);
        udAcqList[0].setValue(100);
        SetPoundEnabled(lblPoundS260, txtS260, true);
        chkS165.setValue(ui::vbUnchecked);
        chks152.setValue(ui::vbUnchecked);
    } else {
        SetPoundEnabled(lblPoundS260, txtS260, false);
        txtS260.setText(QString());
    }
    UpdateClaimsFromForm();
    CalculateTotalRelief();
}

void frmClaims::chks152_Click()
{
    const bool on = ticked(chks152);
    SetPercentageEnabled(1, on);
    SetPoundEnabled(lblPoundS152, txtS152, on);
    if (on) {
        chks260.setValue(ui::vbUnchecked);
        chkS165.setValue(ui::vbUnchecked);
        chkRetRelief.setValue(ui::vbUnchecked);
        if (txtS152.Text().isEmpty())
            txtS152.setText(QStringLiteral("0"));
    } else {
        txtS152.setText(QString());
    }
    UpdateClaimsFromForm();
    CalculateTotalRelief();
}

// ---- Retirement relief ----

void frmClaims::chkRetRelief_Click()
{
    const bool on = ticked(chkRetRelief) && objAcqClaims && objAcqClaims->RetirementReliefAllowed();
    for (int i = 0; i < 2; ++i) {
        txtRetRelief[i].setEnabled(on);
        lblPoundRetRelief[i].setEnabled(on);
        lblRetRel[i].setEnabled(on);
        setGrey(lblRetRel[i], !on);
        setGrey(lblPoundRetRelief[i], !on);
        if (!on)
            txtRetRelief[i].setText(QString());
    }
    SetPercentageEnabled(2, on);
    if (on) {
        chks152.setValue(ui::vbUnchecked);
        // The qualifying date is asked for only when the asset ends as a business asset.
        const std::shared_ptr<clsAssetStatuses> assets = ActiveAssetStatuses();
        const bool qualifying = assets && assets->BusinessQualifying();
        lblBQual[0].setEnabled(qualifying);
        dtxBusinessQualify.setEnabled(qualifying);
        lblRedAst.setEnabled(qualifying);
        lblBQual[1].setEnabled(qualifying);
        if (qualifying && std::floor(assets->BusinessQualifyingStartDate().serial) > 0)
            dtxBusinessQualify.setText(vb::Format(assets->BusinessQualifyingStartDate(), QStringLiteral("dd/mm/yyyy")));
    } else {
        // The date box keeps its text.
        dtxBusinessQualify.setEnabled(false);
        lblRedAst.setEnabled(false);
        lblBQual[0].setEnabled(false);
        lblBQual[1].setEnabled(false);
    }
    UpdateClaimsFromForm();
    CalculateTotalRelief();
    BQEnableDisableOK();
}

// ---- Entrepreneurs' relief ----

void frmClaims::chkEntre_Click()
{
    if (ticked(chkEntre)) {
        txtPrevReli.setEnabled(true);
    } else {
        txtPrevReli.setEnabled(false);
        txtPrevReli.setText(QString());
        txtGain.setText(QString());
        txtBalance.setText(QString());
    }
    UpdateClaimsFromForm();
    CalculateTotalRelief();
    CheckEntrepreneursLimits();
}

void frmClaims::chkOverrideGain_Click()
{
    txtGain.setEnabled(chkOverrideGain.Value() == ui::vbChecked);
    if (chkOverrideGain.Value() == ui::vbUnchecked) {
        CalculateTotalRelief();
        CheckEntrepreneursLimits();
    }
}

// ---- Business percentages ----

void frmClaims::txtBprop_Change(int Index)
{
    ui::TextBox &box = txtBprop[Index];
    const QString text = box.Text();
    const std::optional<double> percent = vb::parseNumericText(text);
    // A box left empty reads as the whole; any other text must be a percentage. The reset to 100
    // runs this handler again, which does the rest.
    if (!percent || *percent < 0 || *percent > 100) {
        if (percent || !text.trimmed().isEmpty())
            ui::MsgBox(QStringLiteral("The business proportion must be a percentage from 0 to 100."), ui::vbExclamation);
        box.setText(QStringLiteral("100"));
        return;
    }
    if (Index == 2 && objAcqClaims)
        objAcqClaims->RetirementBusinessPercent(vb::CByte(text));
    UpdateClaimsFromForm();
    CalculateTotalRelief();
}
