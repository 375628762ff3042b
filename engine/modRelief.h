#pragma once

#include <QtGlobal>

class clsAcquisition;

/**
 * Retirement relief of fixed bands: the first 200000 of the gain in full and the next 600000 at half,
 * scaled by the share of the ten years from the business qualifying start date that has run by the
 * disposal. The figures of the last calculation stay in the module's variables for the workings window
 * and the reports.
 */
namespace modRelief {

// Part of the gain in the full-relief band (at most 200000) and the relief on it (the same amount).
inline qint32 lngFullGain = 0;
inline qint32 lngFullRelief = 0;
// Part of the gain in the half-relief band (at most 600000) and half of it.
inline qint32 lng50PercentGain = 0;
inline qint32 lng50PercentRelief = 0;
// The qualifying proportion used, 0 to 1.
inline float sngQualifyingProportion = 0;

// Returns the relief on gain for the acquisition's dates and business qualifying start date, and sets
// the five variables. Without both dates of the acquisition the result is 0 and the variables stay.
qint32 RetirementReliefFixedBands(qint32 gain, const clsAcquisition &acquisition);

} // namespace modRelief
