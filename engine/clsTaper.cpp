/*
 * Turns a gain into the taper relief due on it, using percentages read from rate tables chosen by
 * the acquisition and disposal dates. CalculateTaperRelief is the entry point: it takes the gain
 * in dblCurrentValue and leaves the relief there. A single asset status period uses one percentage
 * for the whole gain; two or more are treated as mixed, with both percentages looked up and the
 * gain shared out by days in CalculateMixedSplit. The results stay in the object, and
 * strAcquisitionType decides which of them the reading methods return, so those are meaningful
 * only after a calculation.
 */
#include "engine/clsTaper.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/RateTables.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Interaction.h"
#include "startup/modSetupGlobal.h"

#include <cmath>
#include <limits>

namespace {

// Day numbers of the dates the table choice turns on.
const vb::Date k01011900(2);          // the earliest acquisition date the lookups take
// The acquisition date is compared with this day by "before", but with 05/04/1998 by "up to and
// including".
const vb::Date k17031998(35871);
const vb::Date k05041998(35890);
const vb::Date k06041998(35891);
const vb::Date k05042000(36621);
const vb::Date k05042002(37351);

// The constants for business assets are chosen by disposal date and, up to 05/04/2002, by
// acquisition date as well; those for non-business assets by acquisition date alone.
const QString kBdispLatestacqLatest = QStringLiteral("tblTaperBdispLatestacqLatest");
const QString kBdisp05042002acq050498 = QStringLiteral("tblTaperBdisp05042002acq050498");
const QString kBdisp05042002acqLatest = QStringLiteral("tblTaperBdisp05042002acqLatest");
const QString kBdisp05042000acq050498 = QStringLiteral("tblTaperBdisp05042000acq050498");
const QString kBdisp05042000acqLatest = QStringLiteral("tblTaperBdisp05042000acqLatest");
const QString kNBacq170398 = QStringLiteral("tblTaperNBacq170398");
const QString kNBacq050498 = QStringLiteral("tblTaperNBacq050498");
const QString kNBacqLatest = QStringLiteral("tblTaperNBacqLatest");

// Drops the time of day, so that date comparisons and day counts work on calendar days.
qint32 dayNumber(vb::Date d)
{
    return static_cast<qint32>(std::floor(d.serial));
}

vb::Date wholeDay(vb::Date d)
{
    return vb::Date(std::floor(d.serial));
}

// Whole-day counts of the mixed split; the sum of a holding's days cannot leave 32 bits unnoticed.
qint32 addDays(qint32 total, qint64 days)
{
    // Added in 64 bits so that the range can be tested before narrowing to 32.
    const qint64 sum = total + days;
    if (sum > std::numeric_limits<qint32>::max() || sum < std::numeric_limits<qint32>::min())
        vb::RuntimeError::raise(vb::ErrOverflow);
    return static_cast<qint32>(sum);
}

// The database given to the object, else the program's open main database.
db::Database tablesDatabase(const db::Database &given)
{
    // With neither an open database nor an active details object, the unopened one is returned as
    // it is.
    if (given.IsOpen() || !modSetupGlobal::objActiveDetails)
        return given;
    return modSetupGlobal::objActiveDetails->dbMain;
}

float percentageOf(const RateTable &table, const std::vector<vb::Variant> &row)
{
    return vb::CSng(table.value(row, QStringLiteral("sngGainRelieved")));
}

} // namespace

// Slot 0 holds the business table and slot 1 the non-business table; a mixed holding returns both
// in that order.
QStringList clsTaper::TaperTableUsed() const
{
    if (strAcquisitionType == QLatin1String("Business"))
        return {strTableUsed[0]};
    if (strAcquisitionType == QLatin1String("Non-Business"))
        return {strTableUsed[1]};
    if (strAcquisitionType == QLatin1String("Mixed"))
        return {strTableUsed[0], strTableUsed[1]};
    return {};
}

QString clsTaper::MixedSplit(bool Business) const
{
    if (strAcquisitionType != QLatin1String("Mixed"))
        return QString();
    return vb::Format(Business ? sngBusinessSplit : sngNonBusinessSplit, QStringLiteral("#0.00"));
}

// Gives the table percentage before the day split. ReliefPercentage differs for a mixed holding:
// it gives the relief of each side as a percentage of the whole gain.
double clsTaper::PriorToSplitRelief_MixedOnly(bool Business) const
{
    if (strAcquisitionType != QLatin1String("Mixed"))
        return 0;
    return vb::Round(Business ? sngBusinessPercentBeforeSplit : sngNonBusinessPercentBeforeSplit, 2);
}

QString clsTaper::MixedStartDateType() const
{
    // The codes are set by CalculateMixedSplit; 0 is the 06/04/1998 case.
    switch (lngMixedStartDateType) {
    case 1:
        return QStringLiteral("Acquisition Date");
    case 2:
        return QStringLiteral("Ten years before Disposal Date");
    default:
        return QStringLiteral("06/04/1998");
    }
}

qint32 clsTaper::StartingValue() const
{
    return vb::CLng(dblStartingValue);
}

QList<float> clsTaper::ReliefPercentage() const
{
    if (strAcquisitionType == QLatin1String("Business"))
        return {sngBusinessPercent};
    if (strAcquisitionType == QLatin1String("Non-Business"))
        return {sngNonBusinessPercent};
    if (strAcquisitionType == QLatin1String("Mixed"))
        return {sngBusinessPercent, sngNonBusinessPercent};
    return {};
}

double clsTaper::GainRelieved(quint8 bytBNB) const
{
    // 0 selects the business side; every other value gives the non-business side.
    return bytBNB == 0 ? dblGainRelievedBusiness : dblGainRelievedNonBusiness;
}

void clsTaper::CalculateTaperRelief(double &dblCurrentValue, double dblLosses, vb::Date dtAcq, vb::Date dtdisp,
                                    clsAssetStatuses &assets)
{
    AssetStatusCollection &periods = assets.assets();
    // This changes the caller's period: the last one is made to end on the disposal date, so the
    // day count in CalculateMixedSplit runs up to the disposal.
    if (!periods.isEmpty() && periods.last()->DateMax() != dtdisp)
        periods.last()->DateMax(dtdisp);
    if (dtAcq < k01011900)
        dtAcq = k01011900;
    // A loss gets no relief and leaves dblCurrentValue and the stored results untouched. A gain of
    // 0 goes on through the calculation.
    if (dblCurrentValue < 0)
        return;

    // Kept now because dblCurrentValue is overwritten with the relief further down.
    dblStartingValue = dblCurrentValue;
    if (periods.isEmpty()) {
        dblCurrentValue = 0;
        dblLossesBusiness = 0;
        dblLossesNonBusiness = 0;
        return;
    }

    // With one period its own dates play no part: the percentage comes from the acquisition and
    // disposal dates. A gain of 10,000 at 25% leaves 2,500 in dblCurrentValue. The losses are only
    // recorded, since the gain passed in is already net of them.
    if (periods.size() == 1) {
        if (periods.first()->Business()) {
            strAcquisitionType = QStringLiteral("Business");
            sngBusinessPercent = BusinessTaperPercentage(dtAcq, dtdisp);
            dblGainRelievedBusiness = static_cast<double>(sngBusinessPercent) / 100 * dblCurrentValue;
            dblGainRelievedNonBusiness = 0;
            dblLossesBusiness = dblLosses;
            dblLossesNonBusiness = 0;
            dblCurrentValue = dblGainRelievedBusiness;
        } else {
            strAcquisitionType = QStringLiteral("Non-Business");
            sngNonBusinessPercent = NonBusinessTaperPercentage(dtAcq, dtdisp);
            dblGainRelievedNonBusiness = static_cast<double>(sngNonBusinessPercent) / 100 * dblCurrentValue;
            dblGainRelievedBusiness = 0;
            dblLossesNonBusiness = dblLosses;
            dblLossesBusiness = 0;
            dblCurrentValue = dblGainRelievedNonBusiness;
        }
        return;
    }

    // Both sides are looked up as if the whole holding had been of that kind, then split by days.
    sngBusinessPercent = BusinessTaperPercentage(dtAcq, dtdisp);
    // Both look-ups must come before CalculateMixedSplit, which reads these two fields and then
    // replaces them.
    sngNonBusinessPercent = NonBusinessTaperPercentage(dtAcq, dtdisp);
    // The losses are added back so that the gain before losses is split by days and the losses can
    // then be placed on a chosen side.
    const double dblGross = dblLosses + dblCurrentValue;
    CalculateMixedSplit(dtAcq, dtdisp, assets);

    // Traced with a gain of 10,000 after losses of 2,000, a 75/25 split and table percentages of
    // 50 and 20: the gross 12,000 splits into 9,000 and 3,000. The losses reduce the non-business
    // part to 1,000, so the relief is 4,500 plus 200, or 4,700 in all.
    double dblBusinessPart = dblGross * static_cast<float>(vb::Round(sngBusinessSplit, 2) / 100);
    double dblNonBusinessPart = dblGross * static_cast<float>(vb::Round(sngNonBusinessSplit, 2) / 100);

    // The losses go first against the part relieved at the lower percentage.
    const bool blnNonBusinessFirst = sngBusinessPercentBeforeSplit > sngNonBusinessPercentBeforeSplit;
    // On equal percentages the business part takes the losses first.
    const double dblFirstPart = blnNonBusinessFirst ? dblNonBusinessPart : dblBusinessPart;
    // These are references, so the assignments below write straight into the members for the
    // business and non-business losses.
    double &dblFirstLosses = blnNonBusinessFirst ? dblLossesNonBusiness : dblLossesBusiness;
    double &dblOtherLosses = blnNonBusinessFirst ? dblLossesBusiness : dblLossesNonBusiness;
    if (dblLosses <= dblFirstPart) {
        dblFirstLosses = dblLosses;
        dblOtherLosses = 0;
    } else {
        // Losses beyond the first part spill over to the other: 4,000 against a first part of
        // 3,000 leaves 1,000 for the other side.
        dblFirstLosses = dblFirstPart;
        dblOtherLosses = dblLosses - dblFirstPart;
    }
    dblBusinessPart -= dblLossesBusiness;
    dblNonBusinessPart -= dblLossesNonBusiness;

    // Each part is rounded to a whole number before its percentage is applied. The percentages
    // from before the split are used because the days are already reflected in the parts; the
    // weighted ones would count them twice.
    dblGainRelievedBusiness =
        vb::Round(dblBusinessPart) * static_cast<float>(sngBusinessPercentBeforeSplit / 100);
    dblGainRelievedNonBusiness =
        vb::Round(dblNonBusinessPart) * static_cast<float>(sngNonBusinessPercentBeforeSplit / 100);
    // Restates each relief as a percentage of the net gain, 45 and 2 in the example above. With a
    // gain of 0 there is nothing to divide by, and the weighted percentages from
    // CalculateMixedSplit remain.
    if (dblCurrentValue > 0) {
        sngBusinessPercent = static_cast<float>(dblGainRelievedBusiness / dblCurrentValue * 100);
        sngNonBusinessPercent = static_cast<float>(dblGainRelievedNonBusiness / dblCurrentValue * 100);
    }
    dblCurrentValue = dblGainRelievedNonBusiness + dblGainRelievedBusiness;
    strAcquisitionType = QStringLiteral("Mixed");
}

// Measures how much of the holding was business and non-business by counting the days of each
// period from the start date of the split. Expects the full table percentages in
// sngBusinessPercent and sngNonBusinessPercent; keeps them in the BeforeSplit fields and leaves
// the weighted ones in their place.
void clsTaper::CalculateMixedSplit(vb::Date dtAcq, vb::Date dtDisp, const clsAssetStatuses &assets)
{
    dtAcq = wholeDay(dtAcq);
    dtDisp = wholeDay(dtDisp);
    const vb::Date dtTenYears = vb::DateAdd(QStringLiteral("yyyy"), -10, dtDisp);

    // The latest of the three; on a tie the acquisition date, then 06/04/1998.
    dtMixedStartDate = dtAcq;
    lngMixedStartDateType = 1;
    if (k06041998 > dtMixedStartDate) {
        dtMixedStartDate = k06041998;
        lngMixedStartDateType = 0;
    }
    // Being strictly later is required here and above, which gives the tie order. For a disposal
    // on 01/05/2009 the date ten years back, 01/05/1999, replaces 06/04/1998 unless the asset was
    // acquired on or after it.
    if (dtTenYears > dtMixedStartDate) {
        dtMixedStartDate = dtTenYears;
        lngMixedStartDateType = 2;
    }

    const qint32 lngStart = dayNumber(dtMixedStartDate);
    // Both end days count, so a start on day 100 and a disposal on day 109 make 10 days. The
    // periods below are counted in the same way, otherwise the shares would not add up to 1.
    const qint64 lngTotalDays = static_cast<qint64>(dayNumber(dtDisp)) - lngStart + 1;
    qint32 lngBusinessDays = 0;
    qint32 lngNonBusinessDays = 0;
    for (const auto &period : assets.assets()) {
        const qint32 lngMax = dayNumber(period->DateMax());
        if (lngMax < lngStart)
            continue;
        // A period that began before the start is cut to it: days 35800 to 35900 with a start of
        // 35891 count as 10 days.
        const qint32 lngMin = std::max(dayNumber(period->DateMin()), lngStart);
        const qint64 lngDays = static_cast<qint64>(lngMax) - lngMin + 1;
        if (period->Business())
            lngBusinessDays = addDays(lngBusinessDays, lngDays);
        else
            lngNonBusinessDays = addDays(lngNonBusinessDays, lngDays);
    }

    float sngBusinessShare = 0;
    float sngNonBusinessShare = 0;
    // No day of the holding after the start of the split: nothing is relieved on either side.
    if (lngTotalDays > 0 && (lngBusinessDays != 0 || lngNonBusinessDays != 0)) {
        sngBusinessShare = static_cast<float>(static_cast<double>(lngBusinessDays) / lngTotalDays);
        sngNonBusinessShare = static_cast<float>(static_cast<double>(lngNonBusinessDays) / lngTotalDays);
        const float sngTotal = sngBusinessShare + sngNonBusinessShare;
        // Four decimals absorb the float error of the two divisions. Periods with a gap or an
        // overlap show up here: 990 counted days out of 1,000 report 99. The calculation goes on
        // with the shares as they are after the message.
        if (vb::Round(sngTotal, 4) != 1) {
            ui::MsgBox(QStringLiteral("Relief split doesn't total to 100% (") +
                           vb::doubleText(vb::Round(static_cast<double>(sngTotal) * 100, 2)) + QLatin1Char(')'),
                       ui::vbCritical, QStringLiteral("Internal Error"));
        }
    }

    // Saved before the next two lines overwrite the fields; the loss order and the relief in
    // CalculateTaperRelief depend on these values.
    sngBusinessPercentBeforeSplit = sngBusinessPercent;
    sngNonBusinessPercentBeforeSplit = sngNonBusinessPercent;
    sngBusinessPercent = sngBusinessShare * sngBusinessPercentBeforeSplit;
    sngNonBusinessPercent = sngNonBusinessShare * sngNonBusinessPercentBeforeSplit;
    sngBusinessSplit = sngBusinessShare * 100;
    sngNonBusinessSplit = sngNonBusinessShare * 100;
}

// Picks the table by disposal date first and records its name for TaperTableUsed before the
// look-up. Each limit day belongs to the earlier group, so a disposal on 05/04/2002 still takes
// the second branch and one on 06/04/2002 the first.
float clsTaper::BusinessTaperPercentage(vb::Date dtAcq, vb::Date dtDisp)
{
    const qint32 lngAcq = dayNumber(dtAcq);
    const qint32 lngDisp = dayNumber(dtDisp);
    if (lngDisp > dayNumber(k05042002)) {
        strTableUsed[0] = kBdispLatestacqLatest;
        return LookupByYearsHeld(strTableUsed[0], dtAcq, lngDisp);
    }
    if (lngDisp > dayNumber(k05042000)) {
        // Assets held by 05/04/1998 are looked up by disposal date alone in this group; later
        // acquisitions go by whole years held.
        if (lngAcq <= dayNumber(k05041998)) {
            strTableUsed[0] = kBdisp05042002acq050498;
            return LookupByDateBand(strTableUsed[0], dtDisp);
        }
        strTableUsed[0] = kBdisp05042002acqLatest;
        return LookupByYearsHeld(strTableUsed[0], dtAcq, lngDisp);
    }
    if (lngAcq <= dayNumber(k05041998)) {
        strTableUsed[0] = kBdisp05042000acq050498;
        // This table is banded on both dates, so both are passed.
        return LookupByDateRanges(strTableUsed[0], lngAcq, lngDisp);
    }
    strTableUsed[0] = kBdisp05042000acqLatest;
    return LookupByYearsHeld(strTableUsed[0], dtAcq, lngDisp);
}

// The disposal date does not affect the choice of table here, only the row. Acquisitions up to
// 05/04/1998 find the row by disposal date, later ones by whole years held.
float clsTaper::NonBusinessTaperPercentage(vb::Date dtAcq, vb::Date dtDisp)
{
    const qint32 lngAcq = dayNumber(dtAcq);
    // The bonus year belongs to assets held before 17 March 1998; one acquired that day takes the
    // table of acquisitions from then to 5 April 1998.
    if (lngAcq < dayNumber(k17031998)) {
        strTableUsed[1] = kNBacq170398;
        return LookupByDateBand(strTableUsed[1], dtDisp);
    }
    if (lngAcq <= dayNumber(k05041998)) {
        strTableUsed[1] = kNBacq050498;
        return LookupByDateBand(strTableUsed[1], dtDisp);
    }
    strTableUsed[1] = kNBacqLatest;
    return LookupByYearsHeld(strTableUsed[1], dtAcq, dayNumber(dtDisp));
}

float clsTaper::LookupByDateRanges(const QString &strTable, qint32 lngAcq, qint32 lngDisp)
{
    // The first row, in stored order, whose ranges hold both dates; none relieves nothing.
    const RateTable &table = rateTable(strTable);
    // All four limits are inclusive.
    for (const auto &row : table.rows) {
        if (RateTables::atMost(table.value(row, QStringLiteral("AcquisitionLow")), lngAcq)
            && RateTables::atLeast(table.value(row, QStringLiteral("AcquisitionHigh")), lngAcq)
            && RateTables::atMost(table.value(row, QStringLiteral("DisposalLow")), lngDisp)
            && RateTables::atLeast(table.value(row, QStringLiteral("DisposalHigh")), lngDisp))
            return percentageOf(table, row);
    }
    return 0;
}

float clsTaper::LookupByYearsHeld(const QString &strTable, vb::Date dtAcq, qint32 lngDisp)
{
    const RateTable &table = rateTable(strTable);
    // A row covers holdings from the previous row's whole years to fewer than its own; an
    // anniversary on the disposal date counts as a completed year.
    vb::Date dtAnniversary = wholeDay(dtAcq);
    // With rows for 1, 2 and 3 years, an acquisition on 01/06/2000 and a disposal on 01/06/2002,
    // the loop passes the acquisition date and the anniversaries of 2001 and 2002, then stops at
    // 2003 with next at 3, so the row for 3 years applies. The rows must be in ascending order of
    // years.
    size_t next = 0;
    while (next < table.rows.size() && lngDisp >= dayNumber(dtAnniversary)) {
        // Each anniversary is counted from the acquisition date, not from the previous one, so a
        // 29 February start does not drift.
        dtAnniversary = vb::DateAdd(QStringLiteral("yyyy"), vb::CInt(table.rows[next].front()), wholeDay(dtAcq));
        ++next;
    }
    // A disposal before the acquisition steps back before the first row and fails there (3021).
    if (next == 0)
        db::DbError::raise(db::ErrNoCurrentRecord);
    // The row before next is the last one reached; holdings longer than the table covers therefore
    // take its last row. An empty table never enters the loop and fails above as well.
    return percentageOf(table, table.rows[next - 1]);
}

// Takes the first row whose inclusive dtLow to dtHigh band holds the date. Unlike
// LookupByDateRanges, which gives 0 when no row fits, this raises an error that ends the
// calculation.
float clsTaper::LookupByDateBand(const QString &strTable, vb::Date dtDate)
{
    const qint32 n = dayNumber(dtDate);
    const RateTable &table = rateTable(strTable);
    for (const auto &row : table.rows)
        if (RateTables::atMost(table.value(row, QStringLiteral("dtLow")), n)
            && RateTables::atLeast(table.value(row, QStringLiteral("dtHigh")), n))
            return percentageOf(table, row);
    // No band for the date fails as reading a missing record does.
    db::DbError::raise(db::ErrNoCurrentRecord);
}

const RateTable &clsTaper::rateTable(const QString &strTable) const
{
    // Chosen anew on each look-up, so a main database opened after this object was made is still
    // found.
    db::Database database = tablesDatabase(dbTaper);
    return RateTables::rows(database.Name(), strTable, [&] { return database; });
}
