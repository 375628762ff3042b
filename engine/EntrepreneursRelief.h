#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <QtGlobal>

/**
 * The rules of entrepreneurs' relief by disposal date, shared by the claims total and the claims dialog:
 * which disposals it reduces the gain of, the lifetime limit and its wording, and the eligible gain left.
 */
namespace EntrepreneursRelief {

// True for a disposal from 06/04/2008 to 22/06/2010, both included: the relief reduces the gain by four
// ninths. From 23/06/2010 it is given only as the 10% tax line.
bool ReducesGain(vb::Date dtDisposal);

// The lifetime limit for the disposal date: 1,000,000 before 06/04/2010, 2,000,000 to 22/06/2010,
// 5,000,000 to 05/04/2011, 10,000,000 from 06/04/2011.
qint32 LifetimeLimit(vb::Date dtDisposal);

// The limit as the messages name it: "£1M for Disposals prior to 06/04/2010", "£2M", "£5M" or "£10M".
QString LimitText(vb::Date dtDisposal);

// The gain that may still be claimed: the indexed gain, limited to what the lifetime limit leaves after
// the previous eligible gains. Previous gains below 1 leave the whole gain; previous gains at or above
// the limit leave 0, never a negative gain.
double EligibleGain(double dblIndexedGain, double dblPreviousGains, qint32 lngLimit);

} // namespace EntrepreneursRelief
