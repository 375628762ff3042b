// The acquisition window's date boxes as the calculation needs them: the dates reach objAcq, the
// regime of the disposal date sets the rebasing rule and the shared regime flags, the 31 March 1982
// controls follow the acquisition date, the tax rate box gives its rate, and the annual exemption
// default comes from tblAnnualExemption.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsClaims.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/Format.h"
#include "platform/db/Recordset.h"
#include "platform/ui/UiConstants.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

using modSetupGlobal::objActiveDetails;

namespace {

constexpr qint32 kMarch1982 = 30041;        // 31/03/1982
constexpr qint32 kMarch1998 = 35885;        // 31/03/1998
constexpr qint32 kFlatRateStart = 39544;    // 06/04/2008

// The columns of tblAnnualExemption by the list index of the taxpayer status.
const char *const kStatusColumns[] = {"Individual", "Trust"};

} // namespace

// ---- The date boxes' view of their text ----

bool frmAcq::IsActualDate(const QString &DateString)
{
    QString text = DateString;
    return vb::readDateText(text.replace(QLatin1Char('.'), QLatin1Char('/'))).has_value();
}

qint32 frmAcq::CActualDateLong(const QString &DateString)
{
    QString text = DateString;
    const std::optional<vb::Date> date = vb::readDateText(text.replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!date)
        vb::RuntimeError::raise(vb::ErrTypeMismatch);
    return static_cast<qint32>(std::floor(date->serial));
}

QString frmAcq::DateText(const prjDateTB::DateText &box)
{
    const QString text = box.Text();
    if (!IsActualDate(text))
        return QString();
    return vb::Format(vb::Date(CActualDateLong(text)), QStringLiteral("dd/mm/yyyy"));
}

// ---- Disposal date ----

void frmAcq::dtxDisposal_Change()
{
    blnPost2008Rules = false;
    cmdCalcIndex.setEnabled(true);
    cmdCalcTaper.setEnabled(true);
    const QString acquisition = DateText(dtxAcquisition);
    const bool pre1982 = !acquisition.isEmpty() && CActualDateLong(acquisition) < kMarch1982;
    lbl1982.setEnabled(pre1982);
    txt1982.setEnabled(pre1982);
    lblPound[6].setEnabled(pre1982);

    const QString disposal = DateText(dtxDisposal);
    if (!disposal.isEmpty()) {
        objAcq->DisposalDate(disposal);
        modSetupGlobal::dtDisposalDate = vb::Date(CActualDateLong(disposal));
        if (CActualDateLong(disposal) >= kFlatRateStart) {
            // From 06/04/2008 the 31 March 1982 value is always the base and nothing is indexed.
            blnPost2008Rules = true;
            cmd1982.setEnabled(false);
            chkRebasing.setEnabled(false);
            objAcq->blnRebase = true;
            cmdCalcIndex.setEnabled(false);
            cmdCalcTaper.setEnabled(false);
        } else {
            chkRebasing.setEnabled(pre1982);
            // The election is what the box shows.
            objAcq->blnRebase = chkRebasing.Value() == ui::vbChecked;
            cmd1982.setEnabled(true);
        }
    }
    if (objClaims)
        objClaims->GainChanged(true);
    SetDefaultAnnualExemption();
    ShowIndexationAndTaperRows();
    RefreshResults();
}

void frmAcq::dtxDisposal_LostFocus()
{
    SetDefaultAnnualExemption();
    const QString disposal = DateText(dtxDisposal);
    objAcq->DisposalDate(disposal);
    lblProceeds[1].setCaption(objAcq->Proceeds());
    objAcq->DueDate(disposal);
    lblDueDate[1].setCaption(objAcq->DueDate());
    lblPelmarDue.setCaption(QStringLiteral("Pelmar due ") + objAcq->DueDate());
    strDueDate = objAcq->DueDate();
    lblProceeds[0].setCaption(QStringLiteral("Proceeds (") + vb::CStr(objAcq->DisposalDate()) + QStringLiteral(") :"));
    if (!disposal.isEmpty())
        modSetupGlobal::dtDisposalDate = vb::Date(CActualDateLong(disposal));
    PassValuesToClaims();
    objAcq->DisplayRelief();
}

void frmAcq::CallDisposalDateChange()
{
    dtxDisposal_LostFocus();
}

// ---- Acquisition date ----

void frmAcq::dtxAcquisition_Change()
{
    const QString acquisition = DateText(dtxAcquisition);
    objAcq->acquisitionDate(acquisition.isEmpty() ? vb::Variant(QString()) : vb::Variant(vb::Date(CActualDateLong(acquisition))));
    if (txt1982.Enabled())
        lblAcquisitionCost[0].setCaption(objAcq->blnRebase ? QStringLiteral("Acquisition cost (31/03/1982) :")
                                                           : QStringLiteral("Acquisition cost :"));
    else
        lblAcquisitionCost[0].setCaption(QStringLiteral("Acquisition cost (") + vb::CStr(objAcq->acquisitionDate())
                                         + QStringLiteral(") :"));
    ShowIndexationAndTaperRows();
    Show1982Controls();
    PassValuesToClaims();
    objAcq->DisplayRelief();
    ShowAssetType();
    PassValuesToClaims();
    objAcq->DisplayTaperRelief();
}

// ---- Regime flags and the 31 March 1982 controls ----

bool frmAcq::SetRegimeFlags()
{
    modSetupGlobal::blnPost2008AcqPre1998 = false;
    modSetupGlobal::blnPost2008 = false;
    modSetupGlobal::blnNoTaper = false;
    const QString disposal = DateText(dtxDisposal);
    if (disposal.isEmpty())
        return false;
    if (CActualDateLong(disposal) >= kFlatRateStart) {
        const QString acquisition = DateText(dtxAcquisition);
        modSetupGlobal::blnPost2008AcqPre1998 = !acquisition.isEmpty() && CActualDateLong(acquisition) <= kMarch1998;
        modSetupGlobal::blnPost2008 = true;
        modSetupGlobal::blnNoTaper = true;
    }
    return true;
}

void frmAcq::ShowIndexationAndTaperRows()
{
    // Without a disposal date the indexation row keeps its state.
    if (!SetRegimeFlags())
        return;
    const bool indexation = !modSetupGlobal::blnPost2008;
    cmdCalcIndex.setVisible(indexation);
    lblIndexationAllowance[0].setVisible(indexation);
    lblIndexationAllowance[1].setVisible(indexation);
}

void frmAcq::Show1982Controls()
{
    const QString acquisition = DateText(dtxAcquisition);
    const bool pre1982 = !acquisition.isEmpty() && CActualDateLong(acquisition) < kMarch1982;
    lbl1982.setEnabled(pre1982);
    lblPound[6].setEnabled(pre1982);
    txt1982.setEnabled(pre1982);
    if (!txt1982.Enabled())
        txt1982.setText(QString());
    cmd1982.setVisible(chkRebasing.Value() == ui::vbChecked ? false : pre1982);
    chkRebasing.setEnabled(pre1982);
}

void frmAcq::chkRebasing_Click()
{
    objAcq->blnRebase = chkRebasing.Value() == ui::vbChecked;
    Show1982Controls();
    RefreshResults();
}

// ---- Tax rate ----

void frmAcq::cmbTaxRate_Change()
{
    const QString text = cmbTaxRate.Text();
    if (vb::parseNumericText(text)) {
        objAcq->Tax(vb::CSng(text));
        lblPelmar[0].setCaption(QStringLiteral("Pelmar at ") + text + QStringLiteral("%"));
    } else {
        objAcq->Tax(0);
        lblPelmar[0].setCaption(QStringLiteral("Pelmar at _%"));
    }
}

// ---- Annual exemption ----

qint32 frmAcq::DefaultAnnualExemption()
{
    // The column is chosen by the list position, never by the typed text.
    const int status = cmbStatus.ListIndex();
    if (status < 0 || status > 1)
        return 0;
    const QString column = QLatin1String(kStatusColumns[status]);
    const QString disposal = DateText(dtxDisposal);
    const QString dateText = disposal.isEmpty() ? vb::Format(vb::Today(), QStringLiteral("dd/mm/yyyy")) : disposal;
    const qint16 taxYear = StandardFunctions::TaxYearOf(dateText);

    db::Database &database = objActiveDetails->dbMain;
    db::Recordset rs = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM tblAnnualExemption WHERE Year = %2").arg(column).arg(taxYear));
    if (rs.EOF_()) {
        rs.Close();
        rs = database.OpenRecordset(QStringLiteral("SELECT %1 FROM tblAnnualExemption ORDER BY Year").arg(column));
        if (!rs.EOF_())
            rs.MoveLast();
    }
    qint32 amount = 0;
    if (!rs.EOF_() && !rs.Fields(0).Value().isNull())
        amount = vb::CLng(rs.Fields(0).Value());
    rs.Close();
    return amount;
}

void frmAcq::SetDefaultAnnualExemption()
{
    if (!blnLoaded || cmbStatus.ListIndex() < 0)
        return;
    txtAnnualExemption.setText(vb::Format(DefaultAnnualExemption(), QStringLiteral("#,###")));
}
