// Fitting the acquisition window's dated child rows to changed dates: the asset status periods in
// memory are cut, stretched or dropped to lie between the two dates, and stored enhancement items
// before the acquisition date are deleted once the user agrees.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsEnhancement.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/basic/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QStringList>

#include <cmath>

using modSetupGlobal::objActiveDetails;

namespace {

// Drops the time of day from a date serial so that periods compare by whole days: 39000.75 becomes
// 39000, directly comparable with the whole numbers CActualDateLong gives.
qint32 day(vb::Date date)
{
    return static_cast<qint32>(std::floor(date.serial));
}

} // namespace

// ---- Asset status periods ----

void frmAcq::FitAssetStatusesToDisposal()
{
    // Works in two passes: the first cuts back or drops whatever runs past the disposal day, the
    // second stretches the final period up to it. With disposal on day 100, periods 10-60 and
    // 61-80 become 10-60 and 61-100; with disposal on day 50 they become 10-50 alone.
    const QString disposal = DateText(dtxDisposal);
    if (!objAssetStatuses || disposal.isEmpty())
        return;
    AssetStatusCollection &periods = objAssetStatuses->assets();
    const qint32 d = CActualDateLong(disposal);
    // The loop walks a copy because removeOne changes the live collection. The copy holds the same
    // shared periods, so the date changes below still reach the originals.
    const AssetStatusCollection visited = periods;
    for (const auto &period : visited) {
        if (day(period->DateMax()) > d) {
            period->DateMax(vb::Date(d));
            // A period starting after the disposal day now has its end before its start and is
            // dropped. One starting on that very day passes this test.
            if (day(period->DateMin()) > d)
                periods.removeOne(period);
        }
    }

    // The cut above needs only the disposal date, but the stretch also needs an acquisition date
    // to search from, so without one the periods stay merely cut.
    const QString acquisition = DateText(dtxAcquisition);
    if (acquisition.isEmpty())
        return;
    // The final period: the first of those with the latest last day after the acquisition date.
    qint32 latest = CActualDateLong(acquisition);
    std::shared_ptr<clsAssetStatus> last;
    for (const auto &period : periods) {
        if (day(period->DateMax()) > latest) {
            latest = day(period->DateMax());
            last = period;
        }
    }
    // Stays null when the collection is empty or when no period ends after the acquisition day.
    if (!last)
        return;
    // The comparison is strict: a final period starting on the disposal day is removed, not kept
    // as a single day.
    if (d > day(last->DateMin()))
        last->DateMax(vb::Date(d));
    else
        periods.removeOne(last);
}

void frmAcq::FitAssetStatusesToAcquisition()
{
    // Mirror image of FitAssetStatusesToDisposal, working on first days: it cuts from the front,
    // then pulls the earliest period back to the acquisition day.
    const QString acquisition = DateText(dtxAcquisition);
    if (!objAssetStatuses || acquisition.isEmpty())
        return;
    AssetStatusCollection &periods = objAssetStatuses->assets();
    const qint32 a = CActualDateLong(acquisition);
    const AssetStatusCollection visited = periods;
    for (const auto &period : visited) {
        if (day(period->DateMin()) < a) {
            period->DateMin(vb::Date(a));
            // With acquisition on day 50, a period 45-80 becomes 50-80, while 10-40 would now
            // start at 50 and end at 40, so it goes.
            if (day(period->DateMax()) < a)
                periods.removeOne(period);
        }
    }

    const QString disposal = DateText(dtxDisposal);
    if (disposal.isEmpty())
        return;
    // The first period: the first of those with the earliest first day before the disposal date.
    qint32 earliest = CActualDateLong(disposal);
    std::shared_ptr<clsAssetStatus> first;
    for (const auto &period : periods) {
        if (day(period->DateMin()) < earliest) {
            earliest = day(period->DateMin());
            first = period;
        }
    }
    if (!first)
        return;
    // An acquisition date moved earlier leaves a gap that this closes: acquisition on day 5 turns
    // a first period 10-60 into 5-60. A first period whose last day is the acquisition day or
    // earlier is removed.
    if (a < day(first->DateMax()))
        first->DateMin(vb::Date(a));
    else
        periods.removeOne(first);
}

// ---- Enhancement items ----

void frmAcq::CheckEnhancementDates()
{
    // False comes back only when the user refuses the deletion; the focus then returns to the
    // acquisition date so that it can be changed again.
    if (!DeleteEnhancementsOutsideDates(false))
        dtxAcquisition.SetFocus();
}

// The flag picks the side to clear: true for items after the disposal date, false for items before
// the acquisition date. The result is true when nothing lay outside or the deletion went through,
// and false when the user declined, in which case rows and memory are untouched.
bool frmAcq::DeleteEnhancementsOutsideDates(bool blnAfterDisposal)
{
    const QString acquisition = DateText(dtxAcquisition);
    const QString disposal = DateText(dtxDisposal);
    // Both dates must be present even though only one of them serves as the bound.
    if (acquisition.isEmpty() || disposal.isEmpty())
        return true;
    const qint32 bound = blnAfterDisposal ? CActualDateLong(disposal) : CActualDateLong(acquisition);
    const QString outside = blnAfterDisposal ? QStringLiteral(" AND [Date] > ?") : QStringLiteral(" AND [Date] < ?");

    db::Database &database = objActiveDetails->dbMain;
    const qint32 id = FormsID.toInt();
    db::Recordset rs = database.OpenRecordset(
        QStringLiteral("SELECT * FROM tblEnhancement WHERE AcqID = ?") + outside + QStringLiteral(" ORDER BY [Date]"),
        {id, vb::Date(bound)});
    if (rs.EOF_()) {
        rs.Close();
        return true;
    }
    // This first pass only collects the dates for the question. It leaves the recordset at its
    // end, hence the MoveFirst before deleting.
    QStringList dates;
    while (!rs.EOF_()) {
        dates << vb::CStr(rs.Fields(QStringLiteral("Date")).Value());
        rs.MoveNext();
    }
    const int answer = ui::MsgBox(QStringLiteral("By altering the acquisition date ") + QString::number(dates.size()) +
                                      QStringLiteral(" enhancement dates (") + dates.join(QStringLiteral(", ")) +
                                      QStringLiteral(") will be deleted.\r\nProceed?"),
                                  ui::vbYesNo, QStringLiteral("Asset status date change"));
    if (answer != ui::vbYes) {
        rs.Close();
        return false;
    }
    {
        // The deletions form one unit, taking effect together at Commit.
        db::Transaction unit(database, QStringLiteral("DeleteEnhancementsOutsideDates"));
        rs.MoveFirst();
        while (!rs.EOF_()) {
            rs.Delete();
            rs.MoveNext();
        }
        unit.Commit();
    }
    rs.Close();

    // The window's own items follow, or the next save would write them back.
    if (objExpenditures) {
        ExpenditureCollection &items = objExpenditures->expenditures();
        // The same strict bound as in the query, so an item dated on the bound itself is kept in
        // both places.
        items.removeIf([&](const std::shared_ptr<clsExpenditure> &item) {
            const qint32 when = day(item->expenditureDate());
            return blnAfterDisposal ? when > bound : when < bound;
        });
        // The sums are redone before anything is displayed, since the removed items still count in
        // the old totals.
        objAcq->Enhancement->PerformSumCalculation(*objExpenditures);
        objAcq->DisplayEnhancementExpenditure();
        PassValuesToClaims();
        objAcq->DisplayRelief();
        objAcq->DisplayIndexedGain();
    }
    return true;
}
