#pragma once

#include <QtGlobal>

// The three sets of capital gains tax rules, chosen by the disposal date.
enum class TaxRegime {
    BeforeApril2008, // indexation, taper relief, rates by year and status
    SingleRate,      // 06/04/2008 to 22/06/2010: one rate of 18%
    TwoRates,        // from 23/06/2010: 18% and 28%
};

inline constexpr qint32 kFlatRateStartDay = 39544;  // 06/04/2008
inline constexpr qint32 kLastSingleRateDay = 40351; // 22/06/2010

// The regime of a disposal on the day number (days from 30/12/1899).
inline TaxRegime TaxRegimeOf(qint32 disposalDay)
{
    if (disposalDay < kFlatRateStartDay)
        return TaxRegime::BeforeApril2008;
    return disposalDay <= kLastSingleRateDay ? TaxRegime::SingleRate : TaxRegime::TwoRates;
}
