/*
 * Works out the reliefs claimed against the gain of one acquisition and adds them up. initialise
 * loads the stored claims; GetTotal then combines hold-over, roll-over, retirement and
 * entrepreneurs' relief from the indexed gain, proceeds, expenditure and dates held by the object,
 * which must be current before it is called. Retirement relief comes first in substance: it scales
 * the limits of the disposal date by QualifyingProportion, and both hold-over reliefs subtract it
 * from the gain. GetRetReliefRelief also leaves behind the two figures that Relief100Percent and
 * Relief50Percent report, so it has to run before them.
 */
#include "engine/clsClaims.h"

#include "activestate/clsActiveDetails.h"
#include "engine/EntrepreneursRelief.h"
#include "engine/RateTables.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"
#include "startup/modSetupGlobal.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The two limits of the retirement relief band of one disposal date.
struct RetirementBand {
    float sngFull = 0;    // the "100%" column
    // Gain between sngFull and this limit is relieved at half; gain above it gets nothing.
    float sngMaximum = 0; // toMaximum
};

// A further connection to the main database file, closed on every way out of the caller.
class OwnConnection {
public:
    OwnConnection()
    {
        // 91 is Basic's "object variable not set" error. Raised here, before the connection is
        // opened, it leaves nothing to close.
        if (!modSetupGlobal::objActiveDetails)
            vb::RuntimeError::raise(91);
        database = modSetupGlobal::objActiveDetails->OpenOwnConnection();
    }
    ~OwnConnection()
    {
        if (database.IsOpen())
            database.Close();
    }
    // A copy would run the closing destructor a second time on the same connection.
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    db::Database database;
};

// The tblRetirement row of the disposal date, if any: the first in stored order that holds it.
std::optional<RetirementBand> retirementBand(vb::Date dtDisposal)
{
    if (!modSetupGlobal::objActiveDetails)
        vb::RuntimeError::raise(91);
    // Whole days are compared, so a disposal at noon on the last day of a band, 36000.5 against
    // 36000, still falls inside it.
    const double n = std::floor(dtDisposal.serial);
    // The connection is passed as a function to call, not as an open handle, so the table reader
    // decides whether and when to connect.
    const RateTable &bands = RateTables::rows(modSetupGlobal::objActiveDetails->strDatabasePath, QStringLiteral("tblRetirement"),
                                              [] { return modSetupGlobal::objActiveDetails->OpenOwnConnection(); });
    for (const auto &row : bands.rows)
        if (RateTables::atMost(bands.value(row, QStringLiteral("fromDate")), n)
            && RateTables::atLeast(bands.value(row, QStringLiteral("toDate")), n))
            return RetirementBand{vb::CSng(bands.value(row, QStringLiteral("100%"))),
                                  vb::CSng(bands.value(row, QStringLiteral("toMaximum")))};
    // No band for the date is not an error: the callers turn it into a relief or a maximum of 0.
    return std::nullopt;
}

// The developer switch "Who" = "Test" traces the steps of the calculation in message boxes.
bool tracing()
{
    return settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Who")) ==
           QLatin1String("Test");
}

void trace(const QString &step)
{
    if (tracing())
        ui::MsgBox(step);
}

// A Yes/No column never holds Null in the engine the table was made for: a missing value is No.
bool yesNo(const vb::Variant &value)
{
    return value.isNull() ? false : vb::CBool(value);
}

// Serves the three entrepreneurs' relief amounts, where Null counts as 0. The other amounts go to
// their conversions unchecked for Null.
double amountOrZero(const vb::Variant &value)
{
    return value.isNull() ? 0 : vb::CDbl(value);
}

// The figures of one tblClaims row, converted before any of them is taken.
struct ClaimsRow {
    bool blnSelS165, blnSelS260, blnSelS152, blnSelRetRelief, blnSelEntRelief, blnOvrdGain;
    qint32 lngS165, lngS260, lngS152;
    double dblPreviousRetRelief, dblPreviousIndexedGain;
    quint8 bytHoldOver, bytRollOver, bytRetirement;
    double dblPreviousEntRelief, dblEntreGainToUse, dblEntreBalance;
};

ClaimsRow readClaimsRow(const db::Recordset &rs)
{
    auto value = [&rs](const char *name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
    ClaimsRow row{};
    row.blnSelS165 = yesNo(value("sels165"));
    row.lngS165 = vb::CLng(value("s165"));
    row.blnSelS260 = yesNo(value("sels260"));
    row.lngS260 = vb::CLng(value("s260"));
    row.blnSelS152 = yesNo(value("sels152"));
    row.lngS152 = vb::CLng(value("s152"));
    row.blnSelRetRelief = yesNo(value("selretrelief"));
    row.dblPreviousRetRelief = vb::CDbl(value("retRelief"));
    row.dblPreviousIndexedGain = vb::CDbl(value("retreliefindexedgain"));
    row.bytHoldOver = vb::CByte(value("HoldOverBProp"));
    row.bytRollOver = vb::CByte(value("RollOverBProp"));
    row.bytRetirement = vb::CByte(value("RetirementBProp"));
    row.blnSelEntRelief = yesNo(value("selEntRelief"));
    row.dblPreviousEntRelief = amountOrZero(value("PreviousEntRelief"));
    row.dblEntreGainToUse = amountOrZero(value("EntreGainToUse"));
    row.dblEntreBalance = amountOrZero(value("EntreBalance"));
    row.blnOvrdGain = yesNo(value("SelOverrideGain"));
    return row;
}

// readClaimsRow asks for SelOverrideGain by name, so the column has to exist before a claims row
// is read. The name is compared without regard to case or surrounding spaces, which keeps the
// ALTER TABLE from running when the column is there in another spelling.
void addOverrideColumnIfMissing(db::Database &database)
{
    // Only the field list counts: no row is read.
    db::Recordset rs = database.OpenRecordset(QStringLiteral("Select * from tblClaims where 1 = 2"));
    const db::FieldList fields = rs.Fields();
    bool blnFound = false;
    for (int i = 0; i < fields.Count() && !blnFound; ++i)
        blnFound = fields.Item(i).Name().trimmed().compare(QLatin1String("SelOverrideGain"), Qt::CaseInsensitive) == 0;
    // Closed before the ALTER TABLE, which changes the very table this recordset was opened on.
    rs.Close();
    if (!blnFound)
        database.Execute(QStringLiteral("ALTER TABLE TBLCLAIMS ADD COLUMN SelOverrideGain Bit"));
}

} // namespace

// The pointer is borrowed from the linked acquisition and must not be kept or deleted. It is null
// without a link or when the acquisition has no periods, so callers test it before use.
const clsAssetStatuses *clsClaims::AssetStatuses() const
{
    return objLinkedAcquisition ? objLinkedAcquisition->assets().get() : nullptr;
}

double clsClaims::GetTotal()
{
    if (tracing())
        ui::MsgBox(vb::CStr(getS165Relief()));
    const double dblHoldOver = static_cast<double>(bytHoldOverBusinessPercent) / 100;
    // The hold-over percentage scales the finished relief: 50% of a relief of 10,000 adds 5,000.
    // The roll-over percentage is handed in instead, because it must reduce proceeds and gain
    // before the reinvested amount is compared. This sum runs ahead of the date check below, so
    // the retirement figures are refreshed even when the total comes back as 0.
    double dblTotal = dblHoldOver * getS165Relief() + dblHoldOver * getS260Relief() +
                      getS152Relief(static_cast<double>(bytRollOverBusinessPercent) / 100) + GetRetReliefRelief();

    vb::Date dtDisposal = dtDisposalDate;
    if (objLinkedAcquisition) {
        const vb::Variant disposal = objLinkedAcquisition->DisposalDate();
        // The acquisition gives an empty text instead of a date while its disposal date is not
        // valid; no relief is then given at all.
        if (disposal.type() != vb::VarType::Date)
            return 0;
        dtDisposal = disposal.get<vb::Date>();
    }
    // Entrepreneurs' relief reduces the gain only up to 22/06/2010; later it is the 10% tax line.
    if (blnSelEntRelief && EntrepreneursRelief::ReducesGain(dtDisposal))
        dblTotal += dblEntreGainToUse * 4 / 9;
    // Rounded up in double precision: a total beyond 32 bits stays a whole number, not an overflow.
    return std::ceil(dblTotal);
}

void clsClaims::initialise(qint32 lngID)
{
    OwnConnection connection;
    // Has to come before the select, whose row is read with this column included.
    addOverrideColumnIfMissing(connection.database);

    db::Recordset rs = connection.database.OpenRecordset(QStringLiteral("Select * from tblClaims where acqID = ") +
                                                         QString::number(lngID));
    // An acquisition without a stored row starts with nothing claimed. The percentages start at
    // 100 rather than 0, so a relief selected later applies to the whole gain until a business
    // share is entered.
    if (rs.EOF_()) {
        rs.Close();
        lngAcqID = lngID;
        lngS165 = lngS260 = lngS152 = lngRetRelief = 0;
        blnSelS165 = blnSelS260 = blnSelS152 = blnSelRetRelief = blnOvrdGain = blnSelEntRelief = false;
        dblPreviousRetRelief = dblPreviousIndexedGain = dblEntreGainToUse = 0;
        bytHoldOverBusinessPercent = bytRollOverBusinessPercent = bytRetirementBusinessPercent = 100;
        return;
    }
    // All conversions happen in this call. If one raises, the assignments below are not reached
    // and the object keeps its earlier claims.
    const ClaimsRow row = readClaimsRow(rs);
    rs.Close();

    lngAcqID = lngID;
    blnSelS165 = row.blnSelS165;
    lngS165 = row.lngS165;
    blnSelS260 = row.blnSelS260;
    lngS260 = row.lngS260;
    blnSelS152 = row.blnSelS152;
    lngS152 = row.lngS152;
    blnSelRetRelief = row.blnSelRetRelief;
    dblPreviousRetRelief = row.dblPreviousRetRelief;
    dblPreviousIndexedGain = row.dblPreviousIndexedGain;
    bytHoldOverBusinessPercent = row.bytHoldOver;
    bytRollOverBusinessPercent = row.bytRollOver;
    bytRetirementBusinessPercent = row.bytRetirement;
    blnSelEntRelief = row.blnSelEntRelief;
    dblPreviousEntRelief = row.dblPreviousEntRelief;
    dblEntreGainToUse = row.dblEntreGainToUse;
    dblEntreBalance = row.dblEntreBalance;
    blnOvrdGain = row.blnOvrdGain;
}

// Adds the incidental disposal cost to the expenditure, which getS260Relief leaves out. The cost
// arrives as display text and so in whole pounds: with an expenditure of 10,000 and "£1,234" the
// result is 11,234. Without a linked acquisition the result is 0, expenditure included.
double clsClaims::AllowableForS165() const
{
    if (!objLinkedAcquisition)
        return 0;
    // The incidental costs of disposal as the calculation object shows them ("£1,234").
    const QString strCost = objLinkedAcquisition->IncidentalDisposalCost();
    // The text is tried as it stands, then without its pound sign. If neither reads as a number
    // the cost counts as 0.
    std::optional<double> cost = vb::parseNumericText(strCost);
    if (!cost && strCost.startsWith(QChar(0x00A3)))
        cost = vb::parseNumericText(strCost.mid(1));
    return dblExpenditureSub + cost.value_or(0);
}

// A stored amount of 0 holds over the whole gain, less any retirement relief. Otherwise the amount
// above the allowable expenditure stays chargeable: a gain of 50,000, an amount of 30,000 and an
// allowable 20,000 leave an excess of 10,000 and a relief of 40,000.
double clsClaims::getS165Relief()
{
    if (!blnSelS165)
        return 0;
    trace(QStringLiteral("S165 1"));
    const double dblAllowable = AllowableForS165();
    trace(QStringLiteral("S165 2"));
    double dblRelief;
    if (lngS165 == 0) {
        trace(QStringLiteral("S165 3"));
        if (WithRetirementRelief()) {
            trace(QStringLiteral("S165 4"));
            dblRelief = dblIndexedGain - GetRetReliefRelief();
        } else {
            trace(QStringLiteral("S165 5"));
            dblRelief = dblIndexedGain;
        }
    } else {
        trace(QStringLiteral("S165 6"));
        const double dblExcess = std::max(lngS165 - dblAllowable, 0.0);
        trace(QStringLiteral("S165 7"));
        if (WithRetirementRelief()) {
            trace(QStringLiteral("S165 8"));
            const double dblRetirement = GetRetReliefRelief();
            // Only the larger of excess and retirement relief is taken off, not both. With a gain
            // of 50,000, an excess of 10,000 and a retirement relief of 15,000 the result is
            // 35,000.
            dblRelief = dblIndexedGain - (dblExcess > dblRetirement ? dblExcess : dblRetirement);
        } else {
            trace(QStringLiteral("S165 9"));
            dblRelief = dblIndexedGain - dblExcess;
        }
    }
    trace(QStringLiteral("S165 End"));
    // A hold-over relief never charges more than the gain.
    return std::max(dblRelief, 0.0);
}

double clsClaims::getS260Relief()
{
    if (!blnSelS260)
        return 0;
    double dblRelief;
    if (lngS260 == 0) {
        dblRelief = WithRetirementRelief() ? dblIndexedGain - GetRetReliefRelief() : dblIndexedGain;
    } else {
        const double dblExcess = std::max(lngS260 - dblExpenditureSub, 0.0);
        // Unlike getS165Relief, this subtracts retirement relief and excess together: 50,000 less
        // 15,000 less 10,000 gives 25,000.
        dblRelief = WithRetirementRelief() ? dblIndexedGain - GetRetReliefRelief() - dblExcess
                                           : dblIndexedGain - dblExcess;
    }
    return std::max(dblRelief, 0.0);
}

// Takes the business share as a fraction, not a percentage. With proceeds of 200,000, a gain of
// 60,000, a share of 0.5 and 80,000 reinvested, the proceeds part is 100,000, of which 20,000 is
// not reinvested; the gain part of 30,000 less that gives 10,000. An amount of 0 means nothing was
// reinvested here, whereas in the hold-over reliefs it gives the fullest relief.
double clsClaims::getS152Relief(double dblBPercent) const
{
    if (!blnSelS152)
        return 0;
    const double dblProceedsPart = dblProceeds * dblBPercent;
    const double dblGainPart = dblIndexedGain * dblBPercent;
    const double dblNotReinvested = std::max(dblProceedsPart - lngS152, 0.0);
    return std::max(dblGainPart - dblNotReinvested, 0.0);
}

// Gives full relief up to a scaled limit and half relief on the gain above it. Take limits of
// 100,000 and 400,000, a proportion of 0.5 and a gain of 300,000: the first 50,000 is relieved in
// full, the other 250,000 is cut to 150,000 by the half cap, and the relief is 50,000 + 75,000 =
// 125,000.
double clsClaims::GetRetReliefRelief()
{
    if (!WithRetirementRelief()) {
        // Cleared so that the breakdown does not go on showing the figures of an earlier
        // calculation.
        dblRelief100Percent = dblRelief50Percent = 0;
        return 0;
    }
    // The earlier relieved disposals share the limits with this one.
    float sngGain = static_cast<float>(dblPreviousRetRelief != 0 ? dblIndexedGain + dblPreviousIndexedGain
                                                                  : dblIndexedGain);
    // The business share applies to the combined gain, earlier disposals included, before any
    // limit is tested.
    sngGain = sngGain * bytRetirementBusinessPercent / 100;
    const float sngProportion = QualifyingProportion();
    const std::optional<RetirementBand> band = retirementBand(dtDisposalDate);
    if (!band) {
        dblRelief100Percent = dblRelief50Percent = 0;
        return 0;
    }

    const float sngLimit = band->sngFull * sngProportion;
    float sngFullPart;
    float sngHalfBandGain;
    if (sngGain > sngLimit) {
        sngFullPart = sngLimit;
        sngHalfBandGain = sngGain > band->sngMaximum ? band->sngMaximum - sngLimit : sngGain - sngLimit;
    } else {
        sngFullPart = sngGain;
        sngHalfBandGain = 0;
    }
    // The upper limit itself is not scaled when the gain is split above, so the proportion reaches
    // the half-relief band only through this cap. In the example it is 300,000 / 2 * 0.5 = 75,000.
    const float sngHalfCap = (band->sngMaximum - band->sngFull) / 2 * sngProportion;
    if (sngHalfBandGain / 2 > sngHalfCap)
        sngHalfBandGain = 2 * sngHalfCap;

    double dblRelief = static_cast<double>(sngFullPart) + static_cast<double>(sngHalfBandGain) / 2;
    // The relief was worked on the combined gain, so what the earlier disposals already used comes
    // off again: 125,000 less 20,000 leaves 105,000.
    if (dblPreviousRetRelief != 0)
        dblRelief = std::max(dblRelief - dblPreviousRetRelief, 0.0);
    // This is the scaled limit, not the part of it the gain filled; Relief100Percent cuts it down
    // to the gain on request. The second figure is the gain in the half band before halving.
    dblRelief100Percent = sngLimit;
    dblRelief50Percent = sngHalfBandGain;
    return dblRelief;
}

// Reports the figure left by the last GetRetReliefRelief. With Real the limit is cut to the
// indexed gain, so a limit of 50,000 and a gain of 30,000 give 30,000; without it the limit of
// 50,000 is returned.
qint32 clsClaims::Relief100Percent(bool Real)
{
    double dblValue = dblRelief100Percent;
    if (Real && dblValue > dblIndexedGain)
        dblValue = dblIndexedGain;
    qint32 lngValue = vb::CLng(dblValue);
    // The maximum is worked out afresh from the present dates and claims, so it also holds back a
    // stored figure that is older than they are.
    const float sngMaximum = get100Maximum(true);
    if (sngMaximum < lngValue)
        lngValue = vb::CLng(sngMaximum);
    // The box only reports; a negative value still goes back to the caller.
    if (lngValue < 0)
        ui::MsgBox(QStringLiteral("The 100% retirement relief figure property has not been set."), ui::vbCritical,
                   QStringLiteral("Internal Error"));
    return lngValue;
}

// Gives the gain that falls in the half-relief band, not the relief on it, which is half as much.
// The cap is the scaled width of the band: 300,000 * 0.5 = 150,000 in the example at
// GetRetReliefRelief.
qint32 clsClaims::Relief50Percent(bool Real)
{
    double dblValue = dblRelief50Percent;
    if (Real && dblValue > dblIndexedGain)
        dblValue = dblIndexedGain;
    qint32 lngValue = vb::CLng(dblValue);
    const float sngMaximum = get50Maximum(true);
    if (sngMaximum < lngValue)
        lngValue = vb::CLng(sngMaximum);
    if (lngValue < 0)
        ui::MsgBox(QStringLiteral("The 50% retirement relief figure property has not been set."), ui::vbCritical,
                   QStringLiteral("Internal Error"));
    return lngValue;
}

float clsClaims::get100Maximum(bool Proportional)
{
    const std::optional<RetirementBand> band = retirementBand(dtDisposalDate);
    if (!band)
        return 0;
    const double dblValue = Proportional ? static_cast<double>(band->sngFull * QualifyingProportion())
                                         : static_cast<double>(band->sngFull);
    // Rounded to whole pounds, with halves going to the even number as Basic's CLng does.
    // get50Maximum returns its figure unrounded.
    return static_cast<float>(vb::CLng(dblValue));
}

float clsClaims::get50Maximum(bool Proportional)
{
    const std::optional<RetirementBand> band = retirementBand(dtDisposalDate);
    const float sngWidth = band ? band->sngMaximum - band->sngFull : 0;
    return Proportional ? sngWidth * QualifyingProportion() : sngWidth;
}

// Gives 0 below one year of qualifying time, 1 from ten years on, and between them the days held
// divided by the days in the ten-year span. A last period that is a business period is measured by
// its start date; otherwise the acquisition date counts. The anniversaries come from DateAdd, so
// leap days do not shift the one-year and ten-year boundaries.
float clsClaims::QualifyingProportion() const
{
    if (!WithRetirementRelief())
        return 0;
    const double dblDisposal = std::floor(dtDisposalDate.serial);
    const clsAssetStatuses *assets = AssetStatuses();
    if (assets && assets->BusinessQualifying()) {
        // Back from the disposal date to the start of the business qualifying period.
        const double dblStart = std::floor(assets->BusinessQualifyingStartDate().serial);
        const double dblYearBefore = std::floor(vb::DateAdd(QStringLiteral("yyyy"), -1, dtDisposalDate).serial);
        const double dblTenBefore = std::floor(vb::DateAdd(QStringLiteral("yyyy"), -10, dtDisposalDate).serial);
        // Strictly less: a period that began exactly one year before disposal already qualifies,
        // with roughly a tenth, and one of exactly ten years gets the full 1.
        if (dblYearBefore < dblStart)
            return 0;
        if (dblTenBefore < dblStart)
            return static_cast<float>((dblDisposal - dblStart) / (dblDisposal - dblTenBefore));
        return 1;
    }
    // Forward from the acquisition date.
    const double dblAcquired = std::floor(dtAcquisitionDate.serial);
    const double dblYearAfter = std::floor(vb::DateAdd(QStringLiteral("yyyy"), 1, dtAcquisitionDate).serial);
    const double dblTenAfter = std::floor(vb::DateAdd(QStringLiteral("yyyy"), 10, dtAcquisitionDate).serial);
    if (dblDisposal >= dblTenAfter)
        return 1;
    // Five years held give about 1,826 of 3,652 days, or 0.5.
    if (dblDisposal >= dblYearAfter)
        return static_cast<float>((dblDisposal - dblAcquired) / (dblTenAfter - dblAcquired));
    return 0;
}

QString clsClaims::ExplanationOfBreakdown()
{
    if (!blnRetirementReliefAllowed)
        return QStringLiteral("No retirement relief available for current disposal date");
    const float sngProportion = QualifyingProportion();
    const clsAssetStatuses *assets = AssetStatuses();
    const bool blnBusinessQualifying = assets && assets->BusinessQualifying();
    // A proportion of 0 has two causes. The missing selection is tested first, so that the texts
    // below blame a short period only when the relief was really selected.
    if (sngProportion == 0 && !blnSelRetRelief)
        return QStringLiteral("No retirement relief has been selected.");
    if (sngProportion == 0) {
        return blnBusinessQualifying
                   ? QStringLiteral("Business qualifying period is less than a year before present date. No relief "
                                    "is applicable for such cases.")
                   : QStringLiteral("Disposal is less than a year after acquisition date. No relief is applicable "
                                    "for such cases.");
    }
    // Comparing a float for equality works here because QualifyingProportion returns the constants
    // 0 and 1 at its ends.
    if (sngProportion == 1) {
        return blnBusinessQualifying
                   ? QStringLiteral("Business qualifying status is over 10 years before present date. Full relief "
                                    "will be used (providing this is less than the indexed gain).")
                   : QStringLiteral("Disposal is over 10 years after acquisition date. Full relief will be used "
                                    "(providing this is less than the indexed gain).");
    }
    // The proportion is read as a share of ten years, so 0.456 appears as 4.6 years and 46%. The
    // maximums are fetched without the proportion, since the sentence states the percentage of
    // them separately.
    const QString strYears = vb::doubleText(vb::Round(static_cast<float>(sngProportion * 10), 1));
    const QString strPercent = vb::doubleText(vb::Round(static_cast<float>(sngProportion * 100), 0));
    const QString strMaximums = vb::Format(get100Maximum(false), QStringLiteral("£#,##0")) + QStringLiteral(" and  ") +
                                vb::Format(get50Maximum(false), QStringLiteral("£#,##0")) + QLatin1Char('.');
    const QString strStart = blnBusinessQualifying
                                 ? QStringLiteral("Business qualifying status is less than 10 years before present date (")
                                 : QStringLiteral("Disposal is less than 10 years after acquisition date (");
    return strStart + strYears + QStringLiteral(" years). As such the relief is ") + strPercent +
           QStringLiteral("% of the theoretical maximums of ") + strMaximums;
}
