/*
 * Computes a window's results at other disposal dates by changing its live calculation object and
 * the program-wide regime flags, then putting both back. The constructor takes the snapshot that
 * Restore writes back. Try moves the dates and calls ApplyRegime only when a candidate falls on
 * the other side of 6 April 2008 from the one before. EndTry returns just the acquisition's date
 * and display, so the rest stays at the last candidate until another Try or Restore.
 */
#include "activestate/DisposalDateSearch.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/UiConstants.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

namespace {

constexpr double kFlatRateStart = 39544; // 06/04/2008
constexpr double kMarch1998 = 35885;     // 31/03/1998

bool IsPost2008(vb::Date date)
{
    // The whole part of the serial is the day, so a time of day is ignored: 39543.9 is still 5
    // April 2008 and gives false, 39544 gives true.
    return std::floor(date.serial) >= kFlatRateStart;
}

// A result label's figure read back as a number, as the window passes it to the claims.
double LabelFigure(const QString &caption)
{
    // A caption that does not parse as a number counts as 0.
    const std::optional<double> number = vb::parseNumericText(caption);
    return number ? *number : 0.0;
}

} // namespace

DisposalDateSearch::DisposalDateSearch(frmAcq &window)
    : m_window(window)
{
    clsAcquisition &acq = *window.objAcq;
    m_ownDate = vb::CDate(acq.DisposalDate());
    m_ownPost2008 = IsPost2008(m_ownDate);
    m_appliedPost2008 = m_ownPost2008;
    m_ownRebase = acq.blnRebase;
    // The shared flags are kept as found, not worked out from the window's date, so Restore can
    // return exactly these values.
    m_flagPost2008 = modSetupGlobal::blnPost2008;
    m_flagNoTaper = modSetupGlobal::blnNoTaper;
    m_flagAcqPre1998 = modSetupGlobal::blnPost2008AcqPre1998;
    if (const auto &claims = acq.TheClaims()) {
        m_claimsDate = claims->DisposalDate();
        m_claimsIndexedGain = claims->IndexedGain();
        m_claimsExpenditureSub = claims->expenditureSub();
    }
    // Saved in list order, because Restore pairs dates and periods by index.
    if (const auto &periods = acq.assets())
        for (const auto &period : periods->assets())
            m_periods.append({period->DateMin(), period->DateMax()});
}

DisposalDateSearch::~DisposalDateSearch()
{
    if (m_restored)
        return;
    // An error of the search is on its way to the caller; put back what can be put back.
    try {
        // An exception leaving the destructor would end the program, so a failure here is dropped.
        Restore();
    } catch (...) {
    }
}

void DisposalDateSearch::Try(vb::Date candidate)
{
    clsAcquisition &acq = *m_window.objAcq;
    acq.blnDisplay = false;
    acq.DisposalDate(candidate);
    const auto &claims = acq.TheClaims();
    if (claims)
        claims->DisposalDate(candidate);
    // Only the last period's end follows the candidate; the earlier periods keep their dates.
    if (acq.assets() && !acq.assets()->assets().isEmpty())
        acq.assets()->assets().last()->DateMax(candidate);

    const bool post2008 = IsPost2008(candidate);
    // With an own date in 2007 and candidates in 2009, 2010 and 2006, the regime is applied for
    // the first and third; 2010 reuses what 2009 set.
    if (post2008 != m_appliedPost2008) {
        ApplyRegime(post2008, post2008 || m_window.chkRebasing.Value() == ui::vbChecked);
        m_appliedPost2008 = post2008;
        acq.DisplayIndexationAllowance();
        if (claims) {
            // The figures the window would pass to the claims under that regime.
            claims->IndexedGain(post2008 ? vb::Round(acq.GainBeforeIndexation(false), 0) : acq.IndexedGain());
            claims->expenditureSub(LabelFigure(m_window.lblAcqSubTotal[1].Caption()));
        }
    }
    acq.DisplayRelief();
    acq.DisplayTaperRelief();
}

void DisposalDateSearch::EndTry()
{
    clsAcquisition &acq = *m_window.objAcq;
    acq.DisposalDate(m_ownDate);
    acq.blnDisplay = true;
}

void DisposalDateSearch::ApplyRegime(bool post2008, bool rebase)
{
    clsAcquisition &acq = *m_window.objAcq;
    modSetupGlobal::blnPost2008 = post2008;
    modSetupGlobal::blnNoTaper = post2008;
    const vb::Variant acquired = acq.acquisitionDate();
    // The last day counts: acquired on 31/03/1998 gives true under the later regime, 01/04/1998
    // gives false.
    modSetupGlobal::blnPost2008AcqPre1998 = post2008 && acquired.type() == vb::VarType::Date
                                            && std::floor(acquired.get<vb::Date>().serial) <= kMarch1998;
    acq.blnRebase = rebase;
    // The cost basis as the window sets it for the regime: from 06/04/2008 a 31 March 1982 value
    // stands as the cost; before it an election to rebase drops the incidental costs.
    acq.Election1982Value(m_window.txt1982.Text());
    // The boxes' own figures go in first, undoing what the other regime put there. With cost
    // 20000, incidentals 500 and a 1982 value of 50000, the later regime ends at 50000 and 0; the
    // earlier one at 20000 and 500, or 20000 and 0 when rebasing with the 1982 box enabled.
    acq.AcquisitionCost(m_window.txtAcqCost.Text());
    acq.IncidentalAcquisitionCost(m_window.txtAcqIncidental.Text());
    if (post2008 && vb::parseNumericText(m_window.txt1982.Text())) {
        acq.AcquisitionCost(m_window.txt1982.Text());
        acq.IncidentalAcquisitionCost(QStringLiteral("0"));
    } else if (!post2008 && m_window.txt1982.Enabled() && rebase) {
        acq.IncidentalAcquisitionCost(QStringLiteral("0"));
    }
}

void DisposalDateSearch::Restore()
{
    // Set before any step that can throw, so the destructor does not run a failed restore again.
    m_restored = true;
    clsAcquisition &acq = *m_window.objAcq;
    acq.blnDisplay = false;
    acq.DisposalDate(m_ownDate);
    if (m_appliedPost2008 != m_ownPost2008)
        ApplyRegime(m_ownPost2008, m_ownRebase);
    acq.blnRebase = m_ownRebase;
    // ApplyRegime may just have derived these flags afresh, so the saved values go in after it and
    // before the results are recomputed.
    modSetupGlobal::blnPost2008 = m_flagPost2008;
    modSetupGlobal::blnNoTaper = m_flagNoTaper;
    modSetupGlobal::blnPost2008AcqPre1998 = m_flagAcqPre1998;
    if (const auto &claims = acq.TheClaims()) {
        claims->DisposalDate(m_claimsDate);
        claims->IndexedGain(m_claimsIndexedGain);
        claims->expenditureSub(m_claimsExpenditureSub);
    }
    if (const auto &periods = acq.assets()) {
        AssetStatusCollection &list = periods->assets();
        for (qsizetype i = 0; i < list.size() && i < m_periods.size(); ++i) {
            list[i]->DateMin(m_periods[i].from);
            list[i]->DateMax(m_periods[i].to);
        }
    }

    // Every result again for the window's own date, shown as the window shows them.
    acq.blnDisplay = true;
    acq.DisplayIndexationAllowance();
    acq.DisplayRelief();
    acq.DisplayTaperRelief();
    if (m_ownPost2008) {
        // Written after the recalculation, so that these captions are the ones left showing.
        m_window.lblIndexGain[1].setCaption(vb::Format(acq.GainBeforeIndexation(false), QStringLiteral("£###,###,##0")));
        m_window.lblIndexationAllowance[1].setCaption(QStringLiteral("n/a"));
        m_window.lblTaperRelief[1].setCaption(QStringLiteral("n/a"));
    }
}
