// Whether the acquisition window's mandatory data is complete, how that shows on the window, and
// whether what it shows still equals its stored tblAcquisition row.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatuses.h"
#include "entry/HostMainWindow.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

using modSetupGlobal::objActiveDetails;

// Dates must be real dates, while cost and proceeds need only be non-empty. This is not a pure
// test: it may also refresh the asset type shown on the window.
bool frmAcq::AllowSave()
{
    bool allowed = true;
    if (!IsActualDate(dtxAcquisition.Text()))
        allowed = false;
    if (!IsActualDate(dtxDisposal.Text()))
        allowed = false;
    if (txtAcqCost.Text().isEmpty())
        allowed = false;
    if (txtProceeds.Text().isEmpty())
        allowed = false;
    if (allowed) {
        // The caption is refreshed before it is read, as an old one could give the wrong answer.
        // The comparison depends on the exact text "(Unknown)", so the wording must match what
        // ShowAssetType writes.
        ShowAssetType();
        if (lblAssetGeneral.Caption() == QStringLiteral("(Unknown)"))
            allowed = false;
    }
    return allowed;
}

void frmAcq::SaveControlsEnableDisable()
{
    // One answer drives the notice and the save commands, keeping them in step. The notice is
    // updated even when there is no main window.
    const bool allowed = AllowSave();
    lblManatoryNotFinished.setVisible(!allowed);
    if (class frmMDI *main = HostMainWindow()) {
        main->mnuSaveAs.setEnabled(allowed);
        main->mnuSave.setEnabled(allowed);
        main->tlbTop.Buttons(QStringLiteral("Save")).setEnabled(allowed);
    }
}

// True means there is nothing to save, which includes incomplete data that could not be saved yet.
// False means that the row is absent or that some value differs.
bool frmAcq::HasAcquisitionDataBeenSaved()
{
    if (!AllowSave())
        return true;
    db::Recordset rs = objActiveDetails->dbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = %1").arg(objActiveDetails->ID()));
    if (rs.EOF_()) {
        rs.Close();
        return false;
    }
    // The checks below can only turn this to false, so their order does not matter.
    bool same = true;
    // A field that holds nothing never counts as a difference.
    const auto stored = [&rs](const char *field) { return rs.Fields(QLatin1String(field)).Value(); };
    // Both sides are formatted alike, so typing style and time of day do not count: "1/4/2005"
    // matches a stored 01/04/2005.
    const auto sameDate = [&](const QString &text, const char *field) {
        const vb::Variant value = stored(field);
        if (!value.isNull() && vb::Format(text, QStringLiteral("dd/mm/yyyy")) != vb::Format(value, QStringLiteral("dd/mm/yyyy")))
            same = false;
    };
    // Amounts are kept to the penny: compared in double precision.
    const auto sameNumber = [&](double number, const char *field) {
        const vb::Variant value = stored(field);
        if (!value.isNull() && number != vb::CDbl(value))
            same = false;
    };
    // For optional amounts, a blank box counts as 0 and so equals a stored 0.
    const auto amount = [](const ui::TextBox &box) { return vb::parseNumericText(box.Text()).value_or(0); };
    sameDate(DateText(dtxAcquisition), "dtDate");
    // Cost is converted directly, with no fallback for blanks, because AllowSave has already ruled
    // out an empty box; the same holds for the proceeds.
    sameNumber(vb::CDbl(txtAcqCost.Text()), "sngCost");
    sameNumber(amount(txtAcqIncidental), "sngIncidentalCosts");
    sameDate(DateText(dtxDisposal), "dtDisposal");
    sameNumber(vb::CDbl(txtProceeds.Text()), "sngDisposalValue");
    sameNumber(amount(txtDispIncidental), "sngIncidentalDisposalCosts");
    sameNumber(amount(txtAnnualExemption), "sngAnnualExemption");
    sameNumber(amount(txtLoses), "sngLoses");
    // The rate is compared as text, so the stored number must read exactly like the entry in the
    // list.
    const vb::Variant rate = stored("sngTaxRate");
    if (!rate.isNull() && vb::CStr(rate) != cmbTaxRate.Text())
        same = false;
    const vb::Variant description = stored("strDescription");
    if (!description.isNull() && vb::CStr(description) != txtDescription.Text())
        same = false;
    const vb::Variant qualifying = stored("dtBusinessQual");
    // The qualifying date comes from the active acquisition's periods, not from a box on this
    // window. Without an active acquisition or its periods the check is skipped.
    const frmAcq *active = objActiveDetails->ActiveAcquisition();
    if (!qualifying.isNull() && active && active->AssetStatuses()
        && active->AssetStatuses()->BusinessQualifyingStartDate() != vb::CDate(qualifying))
        same = false;
    rs.Close();
    return same;
}
