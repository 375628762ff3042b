// The search for the disposal date that gives the active acquisition the lowest chargeable gain.
#include "activestate/clsActiveDetails.h"

#include "activestate/CollectionErrors.h"
#include "activestate/DisposalDateSearch.h"
#include "activestate/UserInputHold.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/ui/Interaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>

#include <cmath>

namespace {

// 05/04/1998: acquired after it, the candidates are anniversaries of the acquisition.
constexpr double kTaperStart = 35890;
// The last tax year whose start is a default candidate.
constexpr int kLastTaxYearCandidate = 2008;
constexpr int kDefaultSpan = 10;

double WholeDay(vb::Date date)
{
    return std::floor(date.serial);
}

// The day and month in another year; 29 February is 28 February in a year without it.
vb::Date InYear(int year, int month, int day)
{
    if (month == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return vb::DateSerial(year, month, day);
}

// The last candidate year of a set that begins in firstYear.
int LastYear(int firstYear, qint16 MaxYears, int defaultLast)
{
    return MaxYears == -1 ? defaultLast : firstYear + MaxYears - 1;
}

// Lets pending window events run while the search goes on; the user's input waits until it ends.
void HandlePendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The candidate disposal dates, in the order they are tried.
QList<vb::Date> CandidateDates(vb::Date acquired, vb::Date disposal, const AssetStatusCollection &periods, qint16 MaxYears)
{
    QList<vb::Date> dates;
    const int disposalYear = vb::Year(disposal);
    if (WholeDay(acquired) > kTaperStart) {
        int month = vb::Month(acquired);
        int day = vb::Day(acquired);
        // The anniversary is settled in the disposal's year: a 29 February it lacks stays 28 February.
        if (month == 2 && day == 29 && !QDate::isLeapYear(disposalYear))
            day = 28;
        const int first = WholeDay(InYear(disposalYear, month, day)) >= WholeDay(disposal) ? disposalYear : disposalYear + 1;
        for (int year = first; year <= LastYear(first, MaxYears, first + kDefaultSpan - 1); ++year)
            dates.append(InYear(year, month, day));
    } else {
        const int first = WholeDay(vb::DateSerial(disposalYear, 4, 6)) > WholeDay(disposal) ? disposalYear : disposalYear + 1;
        for (int year = first; year <= LastYear(first, MaxYears, kLastTaxYearCandidate); ++year)
            dates.append(vb::DateSerial(year, 4, 6));
    }
    if (periods.size() > 1) {
        const vb::Date start = periods.last()->DateMin();
        const int first = vb::Year(start) + 1;
        for (int year = first; year <= LastYear(first, MaxYears, first + kDefaultSpan - 1); ++year)
            dates.append(InYear(year, vb::Month(start), vb::Day(start)));
    }
    return dates;
}

} // namespace

vb::Date clsActiveDetails::OptimisedDisposalDate(qint16 MaxYears)
{
    if (!frmActiveAcquisition)
        CollectionErrors::raiseObjectNotSet();
    // The search stays on the window it began with, whatever becomes active meanwhile.
    const std::shared_ptr<frmAcq> window = EntryOf(frmActiveAcquisition);
    if (!window)
        CollectionErrors::raiseObjectNotSet();
    clsAcquisition &acq = *window->objAcq;
    const vb::Date current = vb::CDate(acq.DisposalDate());
    const vb::Date acquired = vb::CDate(acq.acquisitionDate());

    auto candidates = std::make_shared<OptimiseCollection>();
    auto first = std::make_shared<clsOptimise>();
    first->dtDate = vb::Date(WholeDay(current));
    first->dblValue = acq.ChargeableGain();
    candidates->append(first);
    {
        const AssetStatusCollection periods = acq.assets() ? acq.assets()->assets() : AssetStatusCollection();
        // The user's input waits until the window is back on its own disposal date.
        const UserInputHold hold;
        DisposalDateSearch search(*window);
        for (const vb::Date candidate : CandidateDates(acquired, current, periods, MaxYears))
            EvaluateDisposalDate(search, *candidates, candidate);
        search.Restore();
    }

    double bestValue = first->dblValue + 1;
    vb::Date bestDate = first->dtDate;
    for (const auto &entry : *candidates) {
        if (entry->dblValue < bestValue) {
            bestValue = entry->dblValue;
            bestDate = entry->dtDate;
        } else if (entry->dblValue == bestValue && WholeDay(entry->dtDate) < WholeDay(bestDate)) {
            bestDate = entry->dtDate;
        }
    }
    acq.colOptimised = candidates;

    if (WholeDay(vb::CDate(acq.DisposalDate())) != WholeDay(bestDate)) {
        window->CallDisposalDateChange();
        if (frmActiveAcquisition != window.get())
            AcquisitionFocusChange(window->FormsID.toInt());
        ReplicateAcquisition(vb::Format(bestDate, QStringLiteral("dd/mm/yyyy")));
    } else {
        ui::MsgBox(QStringLiteral("The current disposal date of; ") + vb::Format(current, QStringLiteral("dd/mm/yyyy")) +
                       QStringLiteral(" is the optimal disposal date"),
                   ui::vbOKOnly, QStringLiteral("Pelmar Almont"));
    }
    return bestDate;
}

void clsActiveDetails::EvaluateDisposalDate(DisposalDateSearch &search, OptimiseCollection &candidates, vb::Date candidate)
{
    search.Try(candidate);
    auto result = std::make_shared<clsOptimise>();
    result->dblValue = search.Window().objAcq->ChargeableGain();
    HandlePendingEvents();
    result->dtDate = vb::Date(WholeDay(candidate));
    HandlePendingEvents();

    qsizetype at = candidates.size();
    bool filed = true;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const double day = WholeDay(candidates[i]->dtDate);
        if (day == result->dtDate.serial) {
            filed = false;
            break;
        }
        if (day > result->dtDate.serial) {
            at = i;
            break;
        }
    }
    if (filed)
        candidates.insert(at, result);
    search.EndTry();
}
