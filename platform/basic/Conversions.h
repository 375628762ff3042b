#pragma once

#include "platform/basic/NumericText.h"
#include "platform/basic/Variant.h"

#include <QString>
#include <cstdint>

namespace vb {

using Byte = std::uint8_t;
using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;

/*
 * The runtime's conversion functions. Each takes a Variant, so plain values (a QString, a double, a
 * float, a bool, an int) convert through Variant's constructors and keep their kind: CStr(1.5f) is the
 * text of a Single, CStr(1.5) that of a Double.
 *
 * Shared rules: True is -1 and False 0 as a number; Empty is 0 or ""; a text is read with
 * parseNumericText (British settings, "£1,234.50" is 1234.5), and a text that is no number raises
 * RuntimeError 13 (type mismatch); Null raises 94 (invalid use of Null); an array raises 13.
 * Whole-number conversions round a half to the even number (CInt(2.5) is 2, CInt(3.5) is 4) and
 * raise 6 (overflow) when the rounded value lies outside the type's range.
 */

bool CBool(const Variant &value);   // a number is True unless 0; texts "True"/"False" in any case
Byte CByte(const Variant &value);   // 0 to 255
Integer CInt(const Variant &value); // -32,768 to 32,767
Long CLng(const Variant &value);    // 32-bit
Single CSng(const Variant &value);  // overflow beyond the single range
double CDbl(const Variant &value);
Currency CCur(const Variant &value); // rounded to four decimal places, a half to the even digit
// A text is read as a date (readDateText) or else as a day number; a number is a day number.
Date CDate(const Variant &value);
/*
 * Returns the runtime's text of a value: Single at most 7 and Double 15 significant digits (with the
 * "E+nn" form for large and tiny values), a date "dd/mm/yyyy" (day 0 "00:00:00", see
 * generalDateText), Boolean "True"/"False", Empty "".
 */
QString CStr(const Variant &value);

// True for numbers, Empty and texts that read as numbers; False for Null, dates, arrays, other texts.
bool IsNumeric(const Variant &value);
// True for dates and for texts that read as dates (readDateText); False for numbers.
bool IsDate(const Variant &value);
inline bool IsNull(const Variant &value) { return value.isNull(); }
inline bool IsEmpty(const Variant &value) { return value.isEmpty(); }

// Rounds to a number of decimal places, a half to the even digit, as the runtime's Round does
// (on the binary value: Round(2.5) is 2, Round(1.25, 1) is 1.2).
double Round(double value, int places = 0);
// Returns the whole part towards minus infinity (Int) and towards zero (Fix): Int(-2.5) -3, Fix -2.
double Int(double value);
double Fix(double value);

// Converts a double to currency, rounding to four places with a half to the even digit.
// Throws RuntimeError 6 outside the currency range.
Currency currencyFromDouble(double value);

} // namespace vb
