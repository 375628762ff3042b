// The acquisition window's two date boxes: the dates reach objAcq, the disposal date chooses the tax
// regime (before 06/04/2008; 06/04/2008 to 22/06/2010; from 23/06/2010) and what it switches, the
// 31 March 1982 controls follow the acquisition date, and each box bounds the other.
#include "entry/frmAcq.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "entry/HostMainWindow.h"
#include "entry/TaxRegime.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/Format.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/UiConstants.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <algorithm>
#include <cmath>

namespace {

// The tests against this day use <, so an asset acquired on 31/03/1982 itself does not get the
// 1982 controls.
constexpr qint32 kMarch1982 = 30041;          // 31/03/1982
// Compared with <=, so 31/03/1998 still belongs to the earlier side.
constexpr qint32 kMarch1998 = 35885;          // 31/03/1998
// The floor for the disposal box's minimum, however early the acquisition is.
constexpr qint32 kEarliestDisposal = 35891;   // 06/04/1998
// The acquisition box's upper bound while no disposal date sets a nearer one.
constexpr qint32 kLatestAcquisition = 55518;  // 31/12/2051

// Turns a day serial into the text form the date boxes are written with; frmAcq::DateText goes the
// other way round, from a box to a text.
QString dateText(qint32 day)
{
    return vb::Format(vb::Date(day), QStringLiteral("dd/mm/yyyy"));
}

} // namespace

bool frmAcq::BindDateEvents()
{
    // The handlers capture this window, so it must still exist whenever a control calls one.
    dtxAcquisition.LostFocus = [this] { dtxAcquisition_LostFocus(); };
    dtxAcquisition.DateTooHighError = [this] { dtxAcquisition_DateTooHighError(); };
    dtxDisposal.DateTooLowError = [this] { dtxDisposal_DateTooLowError(); };
    cmbStatus.Click = [this] { cmbStatus_Click(); };
    return true;
}

// ---- The date boxes' view of their text ----

bool frmAcq::IsActualDate(const QString &DateString)
{
    // Works on a copy, since replace changes the string in place. Dots count as slashes, so
    // 31.03.1982 reads as 31/03/1982.
    QString text = DateString;
    return vb::readDateText(text.replace(QLatin1Char('.'), QLatin1Char('/'))).has_value();
}

// Raises a type mismatch on a text that is no date, so callers first test it with IsActualDate or
// take it from DateText.
qint32 frmAcq::CActualDateLong(const QString &DateString)
{
    QString text = DateString;
    const std::optional<vb::Date> date = vb::readDateText(text.replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!date)
        vb::RuntimeError::raise(vb::ErrTypeMismatch);
    // Drops a time of day, so that comparisons with the day constants are exact.
    return static_cast<qint32>(std::floor(date->serial));
}

// Gives either an empty string or a date in dd/mm/yyyy that CActualDateLong accepts. Callers
// therefore need no check beyond isEmpty, also while a date is half typed.
QString frmAcq::DateText(const prjDateTB::DateText &box)
{
    const QString text = box.Text();
    if (!IsActualDate(text))
        return QString();
    return dateText(CActualDateLong(text));
}

// ---- Disposal date ----

void frmAcq::dtxDisposal_Change()
{
    // Starts from the state of the earlier rules, and the later regimes below switch things off
    // again. Without this reset, going back from 2009 to 2005 would leave the "n/a" rows in place.
    blnPost2008Rules = false;
    cmdCalcIndex.setEnabled(true);
    cmdCalcTaper.setEnabled(true);
    const QString acquisition = DateText(dtxAcquisition);
    const bool pre1982 = !acquisition.isEmpty() && CActualDateLong(acquisition) < kMarch1982;
    lbl1982.setEnabled(pre1982);
    txt1982.setEnabled(pre1982);
    lblPound[6].setEnabled(pre1982);

    const QString disposal = DateText(dtxDisposal);
    // A half-typed date leaves the date in objAcq and in the global as it was;
    // dtxDisposal_LostFocus is what passes on an empty one.
    if (!disposal.isEmpty()) {
        const qint32 day = CActualDateLong(disposal);
        objAcq->DisposalDate(disposal);
        modSetupGlobal::dtDisposalDate = vb::Date(day);
        // -1 means no status chosen, 0 is Individual and 1 is Trust, in the order DesignDataEntry
        // adds them.
        const int status = cmbStatus.ListIndex();
        switch (TaxRegimeOf(day)) {
        case TaxRegime::SingleRate:
            // The 31 March 1982 value is always the base, nothing is indexed or tapered, one rate.
            blnPost2008Rules = true;
            cmd1982.setEnabled(false);
            chkRebasing.setEnabled(false);
            objAcq->blnRebase = true;
            WriteDisposalYearExemption();
            if (status >= 0)
                SetRateText(QStringLiteral("18"));
            cmbTaxRate.setEnabled(false);
            cmdCalcIndex.setEnabled(false);
            cmdCalcTaper.setEnabled(false);
            EnableOptimiseCommands(false);
            break;
        case TaxRegime::BeforeApril2008: {
            chkRebasing.setEnabled(pre1982);
            // The election is what the box shows, also after a date of the later regimes forced it.
            objAcq->blnRebase = chkRebasing.Value() == ui::vbChecked;
            cmd1982.setEnabled(true);
            cmbTaxRate.setEnabled(true);
            // The rate the user typed, chose or saved outlives the new year's list. One the window
            // set itself (a default, a rate of the later rules, also those of the dates passed
            // through while a date is typed key by key) gives way to the year's default.
            if (status >= 0) {
                // Taken before the list is refilled and put back after it, so that refilling
                // cannot lose the user's rate.
                const QString kept = strRateChosen;
                FillTaxRateList(status == 0, StandardFunctions::TaxYearOf(disposal));
                if (!kept.isEmpty())
                    SetRateText(kept);
            }
            EnableOptimiseReports(true);
            break;
        }
        case TaxRegime::TwoRates: {
            blnPost2008Rules = true;
            cmd1982.setEnabled(false);
            chkRebasing.setEnabled(false);
            objAcq->blnRebase = true;
            WriteDisposalYearExemption();
            cmbTaxRate.Clear();
            cmbTaxRate.AddItem(QStringLiteral("18"));
            cmbTaxRate.AddItem(QStringLiteral("28"));
            const std::optional<QString> saved = SavedTaxRate();
            // A saved rate wins over the default of 28, but not an empty one.
            SetRateText(saved && !saved->isEmpty() ? *saved : QStringLiteral("28"));
            // An individual may pick either rate and a trust may not. With no status chosen
            // neither branch runs, and the box keeps its state.
            if (status == 0)
                cmbTaxRate.setEnabled(true);
            else if (status == 1)
                cmbTaxRate.setEnabled(false);
            cmdCalcIndex.setEnabled(false);
            cmdCalcTaper.setEnabled(false);
            EnableOptimiseCommands(false);
            break;
        }
        }
    }
    // Has to come before RefreshResults: PassValuesToClaims tests this mark to decide whether the
    // claims' total replaces the relief in the box.
    if (objClaims)
        objClaims->GainChanged(true);
    SetDefaultAnnualExemption();
    // Also sets the global regime flags, through SetRegimeFlags, so it runs before the results are
    // worked out.
    ShowIndexationAndTaperRows();
    RefreshResults();
    EnableControlsAsDatesSet();
    SaveControlsEnableDisable();
}

void frmAcq::dtxDisposal_LostFocus()
{
    const QString disposal = DateText(dtxDisposal);
    // The periods follow a date that changed since they were last fitted; the focus also passes
    // through the box while the window is bound, before its dates are written.
    const bool changed = strDisposalFitted != disposal;
    if (changed) {
        // Without a disposal date the periods have no end to be fitted to, so the collection is
        // replaced by an empty one.
        if (disposal.isEmpty() && objAssetStatuses)
            objAssetStatuses->assets(AssetStatusCollection());
        FitAssetStatusesToDisposal();
        // Recorded after the fitting, so that leaving the box again with the same date does not
        // fit the periods twice.
        strDisposalFitted = disposal;
    }
    SetDefaultAnnualExemption();
    objAcq->DisposalDate(disposal);
    lblProceeds[1].setCaption(objAcq->Proceeds());
    objAcq->DueDate(disposal);
    // Without a disposal date there is no due date to show (the object's own reads as a bare time).
    const QString due = disposal.isEmpty() ? QString() : objAcq->DueDate();
    lblDueDate[1].setCaption(due);
    lblPelmarDue.setCaption(QStringLiteral("Pelmar due ") + due);
    strDueDate = objAcq->DueDate();
    lblProceeds[0].setCaption(QStringLiteral("Proceeds (") + vb::CStr(objAcq->DisposalDate()) + QStringLiteral(") :"));
    // The acquisition must fall at least a day before the disposal: a disposal on 10/05/2005 sets
    // the maximum to 09/05/2005.
    dtxAcquisition.setMaximumDate(vb::Date(disposal.isEmpty() ? kLatestAcquisition : CActualDateLong(disposal) - 1));
    if (!disposal.isEmpty())
        modSetupGlobal::dtDisposalDate = vb::Date(CActualDateLong(disposal));
    if (changed)
        CheckEnhancementDates();
    PassValuesToClaims();
    objAcq->DisplayRelief();
}

void frmAcq::dtxDisposal_DateTooLowError()
{
    // The bound that dtxAcquisition_Change set from the acquisition date.
    const vb::Date minimum = dtxDisposal.MinimumDate();
    const int answer = ui::MsgBox(QStringLiteral("Disposal date is too low, minimum date is; ") + vb::CStr(minimum) +
                                      QStringLiteral(".\r\nDo you wish to use this date?"),
                                  ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Date entry error"));
    if (answer == ui::vbYes) {
        dtxDisposal.setText(dateText(static_cast<qint32>(std::floor(minimum.serial))));
        // Writing the text moves no focus, so the work of leaving the box is called here.
        dtxDisposal_LostFocus();
    } else {
        dtxDisposal.SetFocus();
    }
}

void frmAcq::CallDisposalDateChange()
{
    // An optional without a value differs from any text, even an empty one, so the call below
    // counts the date as changed and fits the periods again.
    strDisposalFitted.reset();
    dtxDisposal_LostFocus();
}

// ---- Acquisition date ----

void frmAcq::dtxAcquisition_Change()
{
    EnableControlsAsDatesSet();
    SaveControlsEnableDisable();
    const QString acquisition = DateText(dtxAcquisition);
    // An unreadable date is passed as an empty text and not as day 0, which would be a real date.
    objAcq->acquisitionDate(acquisition.isEmpty() ? vb::Variant(QString())
                                                  : vb::Variant(vb::Date(CActualDateLong(acquisition))));
    if (txt1982.Enabled())
        lblAcquisitionCost[0].setCaption(objAcq->blnRebase ? QStringLiteral("Acquisition cost (31/03/1982) :")
                                                           : QStringLiteral("Acquisition cost :"));
    else
        lblAcquisitionCost[0].setCaption(QStringLiteral("Acquisition cost (") + vb::CStr(objAcq->acquisitionDate()) +
                                         QStringLiteral(") :"));
    // Acquired on 10/05/2001, the earliest disposal is 11/05/2001. Acquired in 1990, it is
    // 06/04/1998, the later of the two bounds.
    const qint32 earliest = acquisition.isEmpty() ? kEarliestDisposal : std::max(CActualDateLong(acquisition) + 1, kEarliestDisposal);
    dtxDisposal.setMinimumDate(vb::Date(earliest));
    ShowIndexationAndTaperRows();
    Show1982Controls();
    PassValuesToClaims();
    objAcq->DisplayRelief();
    SaveControlsEnableDisable();
    ShowAssetType();
    PassValuesToClaims();
    objAcq->DisplayTaperRelief();
    // The main window may not be there, in which case there are no report commands to adjust.
    if (class frmMDI *main = HostMainWindow())
        main->EnableDisableReportDependingOnAssetStatus();
}

void frmAcq::dtxAcquisition_DateTooHighError()
{
    const QString disposal = DateText(dtxDisposal);
    qint32 offered = 0;
    QString word = QStringLiteral("maximum");
    if (disposal.isEmpty()) {
        // No disposal date to offer: the box's own bound.
        offered = static_cast<qint32>(std::floor(dtxAcquisition.MaximumDate().serial));
    } else {
        const qint32 disposalDay = CActualDateLong(disposal);
        const qint32 disposalMaximum = static_cast<qint32>(std::floor(dtxDisposal.MaximumDate().serial));
        // If the disposal box's own maximum lies before the disposal date, that maximum is
        // offered. Otherwise it is the day before the disposal: 09/05/2005 for 10/05/2005.
        if (disposalMaximum < disposalDay) {
            offered = disposalMaximum;
        } else {
            offered = disposalDay - 1;
            word = QStringLiteral("disposal");
        }
    }
    const int answer = ui::MsgBox(QStringLiteral("Acquisition date is past ") + word + QStringLiteral(" date (") +
                                      dateText(offered) + QStringLiteral(").\r\nDo you wish to use this date?"),
                                  ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Date entry error"));
    if (answer == ui::vbYes)
        dtxAcquisition.setText(dateText(offered));
    else
        dtxAcquisition.SetFocus();
}

void frmAcq::dtxAcquisition_LostFocus()
{
    const QString acquisition = DateText(dtxAcquisition);
    // An unchanged date needs no fitting, so moving through the box leaves the periods alone.
    if (strAcquisitionFitted == acquisition)
        return;
    if (acquisition.isEmpty() && objAssetStatuses)
        objAssetStatuses->assets(AssetStatusCollection());
    FitAssetStatusesToAcquisition();
    strAcquisitionFitted = acquisition;
    // Moving the acquisition date on is what leaves stored items before it.
    CheckEnhancementDates();
}

// ---- Regime flags and the 31 March 1982 controls ----

bool frmAcq::SetRegimeFlags()
{
    // All three flags are cleared first, so without a disposal date they read as the earlier
    // rules. The return value tells the caller whether there was a date to judge by.
    modSetupGlobal::blnPost2008AcqPre1998 = false;
    modSetupGlobal::blnPost2008 = false;
    modSetupGlobal::blnNoTaper = false;
    const QString disposal = DateText(dtxDisposal);
    if (disposal.isEmpty())
        return false;
    if (CActualDateLong(disposal) >= kFlatRateStartDay) {
        const QString acquisition = DateText(dtxAcquisition);
        // Disposed of in 2009, an asset acquired on 31/03/1998 sets this flag and one acquired on
        // 01/04/1998 does not.
        modSetupGlobal::blnPost2008AcqPre1998 = !acquisition.isEmpty() && CActualDateLong(acquisition) <= kMarch1998;
        modSetupGlobal::blnPost2008 = true;
        modSetupGlobal::blnNoTaper = true;
    }
    return true;
}

void frmAcq::EnableOptimiseCommands(bool enabled)
{
    if (class frmMDI *main = HostMainWindow()) {
        main->tlbTop.Buttons(QStringLiteral("Optimise")).setEnabled(enabled);
        main->mnuOptimise.setEnabled(enabled);
    }
    EnableOptimiseReports(enabled);
}

void frmAcq::EnableOptimiseReports(bool enabled)
{
    if (class frmMDI *main = HostMainWindow()) {
        main->mnuOptimiseRep.setEnabled(enabled);
        main->mnuPrintOptimiseRep.setEnabled(enabled);
    }
}

void frmAcq::ShowIndexationAndTaperRows()
{
    // Without a disposal date the indexation row keeps its state.
    if (!SetRegimeFlags())
        return;
    // Only the indexation row is hidden; the taper row stays visible and shows "n/a" under the
    // later rules.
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
    // A value left in the disabled box would still read as a number, and UpdateCostSubtotal would
    // take it as the cost under the later rules.
    if (!txt1982.Enabled())
        txt1982.setText(QString());
    // The button shows for an asset acquired before 31/03/1982 as long as the election is not
    // ticked.
    cmd1982.setVisible(chkRebasing.Value() == ui::vbChecked ? false : pre1982);
    chkRebasing.setEnabled(pre1982);
}

void frmAcq::chkRebasing_Click()
{
    // Set before RefreshResults, because UpdateCostSubtotal reads the flag to choose which cost to
    // show.
    objAcq->blnRebase = chkRebasing.Value() == ui::vbChecked;
    Show1982Controls();
    RefreshResults();
}
