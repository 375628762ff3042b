// The acquisition window's taxpayer status, tax rate list and annual exemption default: the rates
// come from tblTaxRates before 06/04/2008 and are fixed after it; the exemption comes from
// tblAnnualExemption for the disposal's tax year and the status.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "entry/TaxRegime.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/OleColor.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <cmath>
#include <limits>

using modSetupGlobal::objActiveDetails;

namespace {

// The columns of tblAnnualExemption by the list index of the taxpayer status: the column is chosen
// by the list position, never by a typed text.
const char *const kStatusColumns[] = {"Individual", "Trust"};
// These values index kStatusColumns and are compared with cmbStatus.ListIndex(), so the array, the
// constants and the order of the list must change together.
constexpr int kIndividual = 0;
constexpr int kTrust = 1;

// The exemption of the tax year of the date for the status column; the latest year held when the
// tax year has no row.
qint32 ExemptionFor(db::Database &database, const QString &column, const QString &dateText)
{
    const qint16 taxYear = StandardFunctions::TaxYearOf(dateText);
    db::Recordset rs = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM tblAnnualExemption WHERE Year = %2").arg(column).arg(taxYear));
    // The fallback takes the highest Year on whichever side the missing one lies: with rows for
    // 2006 to 2008, both 2004 and 2010 get the 2008 amount.
    if (rs.EOF_()) {
        rs.Close();
        rs = database.OpenRecordset(QStringLiteral("SELECT %1 FROM tblAnnualExemption ORDER BY Year").arg(column));
        if (!rs.EOF_())
            rs.MoveLast();
    }
    // An empty table or a null amount gives 0.
    qint32 amount = 0;
    if (!rs.EOF_() && !rs.Fields(0).Value().isNull())
        amount = vb::CLng(rs.Fields(0).Value());
    rs.Close();
    return amount;
}

QString sqlBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// ---- Taxpayer status ----

void frmAcq::cmbStatus_Click()
{
    cmbTaxRate.Clear();
    const QString disposal = DateText(dtxDisposal);
    // Year 0 stands for no disposal date; FillTaxRateList then drops its year limit.
    const qint16 taxYear = disposal.isEmpty() ? 0 : StandardFunctions::TaxYearOf(disposal);
    const bool dated = !disposal.isEmpty();
    // Without a date the regime is only a placeholder: both flags below also require a date, so no
    // fixed rate is applied.
    const TaxRegime regime = dated ? TaxRegimeOf(CActualDateLong(disposal)) : TaxRegime::BeforeApril2008;
    const bool singleRate = dated && regime == TaxRegime::SingleRate;
    const bool twoRates = dated && regime == TaxRegime::TwoRates;
    const std::optional<QString> savedRate = SavedTaxRate();

    const int status = cmbStatus.ListIndex();
    if (status == kTrust) {
        cmbStatus.setBackColor(ui::RGB(255, 192, 128));
        txtDescription.setBackColor(ui::RGB(255, 224, 192));
        // FillTaxRateList clears the list and may select a default, so the fixed rate has to be
        // set after it. Before April 2008 neither flag holds and the table's default stays.
        FillTaxRateList(false, taxYear);
        if (dated) {
            if (singleRate)
                SetRateText(QStringLiteral("18"));
            else if (twoRates)
                SetRateText(QStringLiteral("28"));
            // A dated trust disposal locks the rate under every regime.
            cmbTaxRate.setEnabled(false);
        }
    } else if (status == kIndividual) {
        cmbStatus.setBackColor(ui::RGB(255, 255, 128));
        txtDescription.setBackColor(ui::RGB(255, 255, 192));
        // A value here means the acquisition already has a row in tblAcquisition, even if its rate
        // is null.
        if (savedRate) {
            if (singleRate) {
                SetRateText(QStringLiteral("18"));
                cmbTaxRate.setEnabled(false);
            } else if (twoRates) {
                cmbTaxRate.AddItem(QStringLiteral("28"));
                cmbTaxRate.AddItem(QStringLiteral("18"));
                // Under two rates the stored rate wins over the 28 that a new acquisition starts
                // with; under the single rate 18 replaces whatever was stored.
                SetRateText(*savedRate);
                cmbTaxRate.setEnabled(true);
            }
        } else {
            FillTaxRateList(true, taxYear);
            if (singleRate) {
                SetRateText(QStringLiteral("18"));
                cmbTaxRate.setEnabled(false);
            } else if (twoRates) {
                SetRateText(QStringLiteral("28"));
                cmbTaxRate.setEnabled(true);
            }
        }
        if (dated)
            dtxDisposal_Change();
    }
    SetDefaultAnnualExemption();
}

// Keeps three cases apart: no value when the acquisition has no row, a null string when the row
// holds no rate, otherwise the rate as text. cmbStatus_Click branches on the first case alone.
std::optional<QString> frmAcq::SavedTaxRate()
{
    db::Recordset rs = objActiveDetails->dbMain.OpenRecordset(
        QStringLiteral("SELECT sngTaxRate FROM tblAcquisition WHERE ID = %1").arg(objActiveDetails->ID()));
    std::optional<QString> rate;
    if (!rs.EOF_()) {
        const vb::Variant value = rs.Fields(0).Value();
        rate = value.isNull() ? QString() : vb::CStr(value);
    }
    rs.Close();
    return rate;
}

// ---- Tax rate list ----

void frmAcq::FillTaxRateList(bool blnIndividual, qint16 intTaxYear)
{
    cmbTaxRate.Clear();
    db::Database &database = objActiveDetails->dbMain;
    // Rates are held as sets by starting year, so the set in force is the latest one starting no
    // later than the tax year. With sets from 2000 and 2004, 2006 uses 2004, 2003 uses 2000 and
    // 1999 finds none.
    QString latestSql = QStringLiteral("SELECT MAX(tarYearFrom) FROM tblTaxRates WHERE Individual = ") + sqlBoolean(blnIndividual);
    if (intTaxYear > 0)
        latestSql += QStringLiteral(" AND tarYearFrom <= ") + QString::number(intTaxYear);
    db::Recordset latest = database.OpenRecordset(latestSql);
    // MAX over no matching rows still returns one row holding null, so the null test below is what
    // catches a status without rates.
    const vb::Variant year = latest.EOF_() ? vb::Variant() : latest.Fields(0).Value();
    latest.Close();
    // No rates held for the status up to that year: the list stays empty.
    if (year.isNull() || year.isEmpty())
        return;

    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT sngTaxRate, [Default] FROM tblTaxRates WHERE Individual = ") +
                                              sqlBoolean(blnIndividual) + QStringLiteral(" AND tarYearFrom = ") +
                                              QString::number(vb::CLng(year)) + QStringLiteral(" ORDER BY sngTaxRate"));
    // Position of the first row flagged as default, or -1. With 20, 34 and 40 where 34 is flagged,
    // it becomes 1; each further flagged row shows the error box and leaves it unchanged.
    int defaultPosition = -1;
    while (!rs.EOF_()) {
        cmbTaxRate.AddItem(vb::CStr(rs.Fields(0).Value()));
        const vb::Variant isDefault = rs.Fields(1).Value();
        if (!isDefault.isNull() && vb::CBool(isDefault)) {
            if (defaultPosition < 0)
                defaultPosition = cmbTaxRate.ListCount() - 1;
            else
                ui::MsgBox(QStringLiteral("Multiple default tax rates in the database"), ui::vbCritical + ui::vbOKOnly,
                           QStringLiteral("Internal Error"));
        }
        rs.MoveNext();
    }
    rs.Close();
    if (defaultPosition >= 0) {
        blnWindowSetsRate = true;
        cmbTaxRate.setListIndex(defaultPosition);
        blnWindowSetsRate = false;
    }
}

// Sets the rate on the window's behalf: while blnWindowSetsRate is raised, cmbTaxRate_Change still
// updates the calculation but leaves strRateChosen alone. The flag is cleared outright, not
// restored, so these sections must not be nested.
void frmAcq::SetRateText(const QString &text)
{
    blnWindowSetsRate = true;
    cmbTaxRate.setText(text);
    blnWindowSetsRate = false;
}

void frmAcq::cmbTaxRate_Change()
{
    const QString text = cmbTaxRate.Text();
    // A rate is held in single precision: one beyond it is refused where it is typed.
    const std::optional<double> rate = vb::parseNumericText(text);
    // The negated comparison also refuses NaN, which fails every ordering test; a plain
    // greater-than would let it through.
    if (rate && !(std::fabs(*rate) <= std::numeric_limits<float>::max())) {
        ui::MsgBox(QStringLiteral("Please enter the tax rate as a percentage, such as 40."), ui::vbExclamation);
        // The restored text was accepted before, so it passes the test if this raises the event
        // again.
        cmbTaxRate.setText(m_acceptedRate);
        return;
    }
    m_acceptedRate = text;
    // strRateChosen records only what came from the user, not defaults or fixed rates.
    if (!blnWindowSetsRate)
        strRateChosen = text.trimmed();
    // Empty or non-numeric text counts as a rate of 0 and shows an underscore in the caption; 17.5
    // gives "Pelmar at 17.5%".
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
    const int status = cmbStatus.ListIndex();
    // No status chosen yet: no column to read.
    if (status != kIndividual && status != kTrust)
        return 0;
    const QString disposal = DateText(dtxDisposal);
    // Today stands in for a missing disposal date, so a default can be offered before one is
    // entered.
    const QString dateText = disposal.isEmpty() ? vb::Format(vb::Today(), QStringLiteral("dd/mm/yyyy")) : disposal;
    return ExemptionFor(objActiveDetails->dbMain, QLatin1String(kStatusColumns[status]), dateText);
}

// Does nothing until blnLoaded is set or while no status is chosen. The format has no compulsory
// digit, so 7500 shows as 7,500 and zero as blank.
void frmAcq::SetDefaultAnnualExemption()
{
    const int status = cmbStatus.ListIndex();
    if (!blnLoaded || (status != kIndividual && status != kTrust))
        return;
    txtAnnualExemption.setText(vb::Format(DefaultAnnualExemption(), QStringLiteral("#,###")));
}

// Unlike SetDefaultAnnualExemption, this requires a disposal date, does not wait for blnLoaded and
// shows a zero exemption as 0.
void frmAcq::WriteDisposalYearExemption()
{
    const int status = cmbStatus.ListIndex();
    const QString disposal = DateText(dtxDisposal);
    if ((status != kIndividual && status != kTrust) || disposal.isEmpty())
        return;
    const qint32 amount = ExemptionFor(objActiveDetails->dbMain, QLatin1String(kStatusColumns[status]), disposal);
    txtAnnualExemption.setText(vb::Format(amount, QStringLiteral("#,##0")));
}
