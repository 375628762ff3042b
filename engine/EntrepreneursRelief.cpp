/*
 * Works out the relief's rules from the whole-day number of the disposal date and keeps no state.
 * The wording is chosen from the limit rather than from the date, so the date boundaries of the
 * limit stand in one place.
 */
#include "engine/EntrepreneursRelief.h"

#include "platform/basic/Conversions.h"

#include <algorithm>
#include <cmath>

namespace EntrepreneursRelief {

namespace {

// Day numbers of the dates the relief changed on.
constexpr double k06042008 = 39544;
constexpr double k05042010 = 40273;
constexpr double k22062010 = 40351;
constexpr double k05042011 = 40638;

double dayOf(vb::Date d)
{
    // Drops the time of day, so a disposal at noon on 22/06/2010 still counts as that day.
    return std::floor(d.serial);
}

} // namespace

bool ReducesGain(vb::Date dtDisposal)
{
    const double d = dayOf(dtDisposal);
    return d >= k06042008 && d <= k22062010;
}

qint32 LifetimeLimit(vb::Date dtDisposal)
{
    const double d = dayOf(dtDisposal);
    if (d <= k05042010)
        return 1000000;
    if (d <= k22062010)
        return 2000000;
    if (d <= k05042011)
        return 5000000;
    return 10000000;
}

QString LimitText(vb::Date dtDisposal)
{
    // A limit without a case of its own would be worded as £10M.
    switch (LifetimeLimit(dtDisposal)) {
    case 1000000:
        return QStringLiteral("£1M for Disposals prior to 06/04/2010");
    case 2000000:
        return QStringLiteral("£2M");
    case 5000000:
        return QStringLiteral("£5M");
    default:
        return QStringLiteral("£10M");
    }
}

double EligibleGain(double dblIndexedGain, double dblPreviousGains, qint32 lngLimit)
{
    // With a limit of 1,000,000, previous gains of 900,000 and a gain of 250,000, 100,000 is left.
    const double dblGain = vb::Round(dblIndexedGain);
    const double dblPrevious = vb::Round(dblPreviousGains);
    if (dblPrevious < 1)
        return dblGain;
    // Previous gains that use up the limit leave nothing to claim, not a negative gain.
    return std::max(std::min(lngLimit - dblPrevious, dblGain), 0.0);
}

} // namespace EntrepreneursRelief
