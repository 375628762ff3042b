#pragma once

#include "platform/basic/Variant.h"

#include <QList>
#include <QString>
#include <memory>

class frmAcq;

/**
 * The state of one acquisition window while the disposal-date search tries other disposal dates on
 * its calculation object. Each candidate is computed under the rules of its own date's regime: from
 * 06/04/2008 nothing is indexed, there is no taper relief and the 31 March 1982 value is the cost;
 * before it the window's own election holds and indexation stops at April 1998. Restore puts back
 * the window's disposal date, regime, claims dates and figures, asset status periods and every
 * result; the destructor does so when Restore was not reached (an error is on its way out).
 *
 *     DisposalDateSearch search(window);
 *     search.Try(candidate);   // then read window.objAcq->ChargeableGain()
 *     search.Restore();
 */
class DisposalDateSearch {
public:
    explicit DisposalDateSearch(frmAcq &window);
    ~DisposalDateSearch();
    DisposalDateSearch(const DisposalDateSearch &) = delete;
    DisposalDateSearch &operator=(const DisposalDateSearch &) = delete;

    frmAcq &Window() const { return m_window; }
    // The disposal date the window had when the search began.
    vb::Date OwnDate() const { return m_ownDate; }

    // Computes the chain from the relief step on for the candidate with the display off, from the
    // indexed gain on where the candidate's regime differs from the one applied last.
    void Try(vb::Date candidate);
    // Puts the window's disposal date back after a candidate, as each candidate ends.
    void EndTry();
    // Brings the window back to its own disposal date and shows its results again.
    void Restore();

private:
    struct PeriodDates {
        vb::Date from;
        vb::Date to;
    };

    // Sets the shared regime flags, the rebasing rule and the cost basis for a disposal regime.
    void ApplyRegime(bool post2008, bool rebase);

    frmAcq &m_window;
    vb::Date m_ownDate;
    bool m_ownPost2008 = false;
    bool m_appliedPost2008 = false;
    bool m_ownRebase = false;
    bool m_flagPost2008 = false;
    bool m_flagNoTaper = false;
    bool m_flagAcqPre1998 = false;
    vb::Date m_claimsDate;
    double m_claimsIndexedGain = 0;
    double m_claimsExpenditureSub = 0;
    QList<PeriodDates> m_periods;
    bool m_restored = false;
};
