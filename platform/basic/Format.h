#pragma once

#include "platform/basic/Variant.h"

#include <QString>

namespace vb {

/**
 * Formats a value with a mask, as the runtime's Format does under British settings.
 *
 * Number masks: "0" a digit always shown, "#" a digit shown only when significant, "." the decimal
 * point, "," between digit places groups thousands ("#,##0" gives 1,234), "," right after the last
 * whole digit place divides by 1,000, "%" multiplies by 100; any other character ("£", " ") and
 * quoted or "\"-escaped text is shown as it stands. Up to four sections separated by ";" serve
 * positive values, negative values (shown without their sign), zero and Null. Rounding is a half
 * away from zero on the value's 15 significant digits (7 for a Single): Format(2.5, "0") is "3",
 * Format(0, "#,###") is "", Format(0, "£###,###,###") is "£", Format(-1234.5, "£#,##0") "-£1,235".
 *
 * Date masks (letter case ignored): d dd ddd dddd ddddd (dd/mm/yyyy) dddddd (d mmmm yyyy), w ww,
 * m mm mmm mmmm (minutes after h), q, y yy yyyy, h hh, n nn, s ss, AM/PM, "/" and ":".
 * A number used with a date mask is a day number.
 *
 * A text is formatted as the number or date it reads as; a text that reads as neither is returned
 * unchanged (Format("abc", "#,##0") is "abc"). Null gives "" (or the fourth section's text); an
 * empty mask gives CStr of the value.
 */
QString Format(const Variant &value, const QString &mask = QString());

} // namespace vb
