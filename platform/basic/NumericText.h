#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <optional>

namespace vb {

// The number symbols of the user's regional settings (British: ".", ",", "£").
struct NumberSymbols {
    QString decimalPoint;
    QString groupSeparator;
    QString currencySymbol;
};
const NumberSymbols &numberSymbols();

/**
 * Reads a text as a number the way the runtime's conversions and IsNumeric do under the user's
 * regional settings (British: "." decimal point, "," thousands separator, "£" currency symbol).
 * Accepted: blanks at either end; one sign before or after the number, or brackets for a negative;
 * the currency symbol before or after the number; thousands separators anywhere in the whole part
 * after its first digit; a decimal point; an exponent "E"/"D" with an optional sign; or "&H"/"&O"
 * followed by hexadecimal/octal digits. At least one digit is needed.
 * Examples: " 12 " 12, "1,234.5" 1234.5, "£5" 5, "(3)" -3, "3-" -3, "1E3" 1000, "&HFF" 255.
 * Returns nothing for a text that is not a number ("", "-", "1.2.3", "12abc", "5%").
 * A number too large for a double gives an infinity, which the conversions report as overflow.
 */
std::optional<double> parseNumericText(const QString &text);

/**
 * Returns the leading number of a text, as the runtime's Val does: blanks, tabs and line feeds are
 * ignored anywhere, "." is always the decimal point, no thousands separators or currency symbols are
 * read, "&H"/"&O" start a hexadecimal/octal number (up to &HFFFF it is a 16-bit value, so "&HFFFF"
 * gives -1). A text with no leading number gives 0: Val("12abc") 12, Val("1,234") 1, Val("x") 0.
 * Throws RuntimeError 6 when the number is too large.
 */
double Val(const QString &text);

// The runtime's shortest text of a Single: at most 7 significant digits, "E+nn" form from 1E+07 up
// and below 1E-04 ("1234567", "1.234568E+07", "0.1", "1E-05").
QString singleText(float value);
// The same for a Double with 15 significant digits ("0.3" for 0.1 + 0.2, "1E+15").
QString doubleText(double value);
// The text of a currency amount: up to four decimals, trailing zeros dropped ("1.5", "-0.0001").
QString currencyText(Currency value);

} // namespace vb
