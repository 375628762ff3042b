/*
 * Fills the window of acquisition 1 through its controls and stores a claims row for that same
 * acquisition.
 */
#include "reports/tests/WorkingsFixture.h"

namespace pelmartest {

frmAcq &WorkingsTest::typeIn(const Entry &entry)
{
    frmAcq &w = open(1);
    w.cmbStatus.setListIndex(0);
    enter(w.dtxAcquisition, QLatin1String(entry.acquired));
    // The bound has to move before the typing, or the box would hold a minimum later than the date
    // entered.
    if (date(entry.disposed) < w.dtxDisposal.MinimumDate())
        w.dtxDisposal.setMinimumDate(date(entry.disposed));
    enter(w.dtxDisposal, QLatin1String(entry.disposed));
    if (*entry.value1982)
        enter(w.txt1982, QLatin1String(entry.value1982));
    enter(w.txtAcqCost, QLatin1String(entry.cost));
    enter(w.txtProceeds, QLatin1String(entry.proceeds));
    if (*entry.disposalCosts)
        enter(w.txtDispIncidental, QLatin1String(entry.disposalCosts));
    if (*entry.losses)
        enter(w.txtLoses, QLatin1String(entry.losses));
    // Ends on a frame, where the workings links go back to black, so tests start with none lit.
    hover(w.frDataEntry);
    return w;
}

void WorkingsTest::storeRetirementClaim(int businessPercent)
{
    // The percentage goes to RetirementBProp; the hold-over and roll-over percentages stay at 100.
    database().Execute(
        QStringLiteral("INSERT INTO tblClaims (acqID, s165, sels165, s260, sels260, s152, sels152, selretrelief, retRelief, "
                       "retreliefindexedgain, HoldOverBProp, RollOverBProp, RetirementBProp, selEntRelief, "
                       "PreviousEntRelief, EntreGainToUse, EntreBalance) VALUES (1, 0, False, 0, False, 0, False, True, 0, "
                       "0, 100, 100, %1, False, 0, 0, 0)")
            .arg(businessPercent));
}

} // namespace pelmartest
