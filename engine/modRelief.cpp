/*
 * Splits a gain over a full band and a half band, adds up the relief of both and scales the sum by
 * the qualifying proportion. The proportion is worked first, from the disposal date and the
 * acquisition's asset statuses. The intermediate figures stay in the header's inline variables
 * until the next calculation overwrites them.
 */
#include "engine/modRelief.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"

#include <algorithm>
#include <cmath>

namespace modRelief {

namespace {

constexpr qint32 kFullBand = 200000;
constexpr qint32 kHalfBand = 600000;

// The share of the ten years from the business qualifying start date that has run by the disposal.
// Without a qualifying start date there is no qualifying period and so no relief.
float qualifyingProportion(vb::Date dtDisposal, const clsAssetStatuses *assets)
{
    const vb::Date dtStart = assets ? assets->BusinessQualifyingStartDate() : vb::Date();
    // The floor drops the time of day, so the differences below count whole days. A serial of 0 or
    // less counts as no start date.
    if (std::floor(dtStart.serial) <= 0)
        return 0;
    const double dblStart = std::floor(dtStart.serial);
    const double dblDisposal = std::floor(dtDisposal.serial);
    const double dblTenAfter = std::floor(vb::DateAdd(QStringLiteral("yyyy"), 10, dtStart).serial);
    if (dblTenAfter > dblDisposal)
        return static_cast<float>((dblDisposal - dblStart) / (dblTenAfter - dblStart));
    return 1;
}

} // namespace

qint32 RetirementReliefFixedBands(qint32 gain, const clsAcquisition &acquisition)
{
    const vb::Variant disposal = acquisition.DisposalDate();
    const vb::Variant acquired = acquisition.acquisitionDate();
    if (disposal.type() != vb::VarType::Date || acquired.type() != vb::VarType::Date)
        return 0;

    sngQualifyingProportion = qualifyingProportion(disposal.get<vb::Date>(), acquisition.assets().get());
    qint32 lngBandTotal;
    if (gain <= kFullBand) {
        lngFullGain = lngFullRelief = gain;
        lng50PercentGain = lng50PercentRelief = 0;
        lngBandTotal = gain;
    } else {
        lngFullGain = lngFullRelief = kFullBand;
        lng50PercentGain = std::min(gain - kFullBand, kHalfBand);
        // CLng rounds a half to the even number: 1 over the full band gives 0.5 and so 0, 3 over
        // gives 1.5 and so 2.
        lng50PercentRelief = vb::CLng(lng50PercentGain * 0.5);
        lngBandTotal = kFullBand + lng50PercentRelief;
    }
    return vb::CLng(static_cast<double>(sngQualifyingProportion) * lngBandTotal);
}

} // namespace modRelief
