/*
 * Turns an acquisition's dates, cost and 1982 elections into the arguments of a single
 * clsIndexation::SetDetails call, and words the note shown when a disposal falls after indexation
 * ended. SetDetails starts from the plain case, original cost from the acquisition date, and
 * overrides it step by step. DisposalDate supplies callers and SetDetails alike, so both see the
 * same day 0 for a missing date.
 */
#include "reports/IndexationOfAcquisition.h"

#include "engine/clsAcquisition.h"
#include "engine/clsIndexation.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "reports/WorkingsFormat.h"
#include "shell/ActiveDetails.h"

namespace IndexationOfAcquisition {

namespace {

vb::Date DateOrDayZero(const vb::Variant &value)
{
    return value.isEmpty() ? vb::Date(0) : vb::CDate(value);
}

} // namespace

vb::Date DisposalDate(const clsAcquisition &acquisition)
{
    return DateOrDayZero(acquisition.DisposalDate());
}

void SetDetails(clsIndexation &indexation, const clsAcquisition &acquisition, const clsExpenditures *items)
{
    const vb::Date march1982 = vb::DateSerial(1982, 3, 31);
    double cost = acquisition.AcquisitionCostAndIncidental();
    vb::Date from = DateOrDayZero(acquisition.acquisitionDate());
    bool post82ItemsOnly = false;
    // With a cost of 5000 and a 1982 value of "8000", a rebased acquisition passes 8000,
    // 31/03/1982 and true; one neither rebased nor indexed on that value passes 5000, 31/03/1982
    // and false.
    if (acquisition.ShouldUse1982Calculation(false)) {
        from = march1982;
        if (acquisition.IndexationAllowanceBasedOn1982Value() || acquisition.blnRebase) {
            // A value that cannot be read as a number counts as 0; the original cost is not
            // brought back.
            cost = vb::parseNumericText(acquisition.Election1982Value()).value_or(0);
            post82ItemsOnly = true;
        }
    }
    indexation.SetDetails(ActiveDetails().dbMain, acquisition.Enhancement.get(), DisposalDate(acquisition), cost, from,
                          items, post82ItemsOnly);
}

QString EndDateNote(vb::Date disposal, const QString &lineBreak)
{
    const vb::Date lastIndexed = vb::DateSerial(1998, 4, 1);
    // The comparison is strict: a disposal on 01/04/1998 gets no note, one on 02/04/1998 does. Day
    // 0 lies earlier, so a missing disposal date gives no note either.
    if (!(disposal > lastIndexed))
        return QString();
    const QString day = WorkingsFormat::DayText(lastIndexed);
    return QStringLiteral("Note: Disposal date is after the final indexation calculation date of; ") + day +
           QStringLiteral(".") + lineBreak + QStringLiteral("Therefore the end date for purposes of this calculation is ") +
           day + QStringLiteral(".");
}

} // namespace IndexationOfAcquisition
