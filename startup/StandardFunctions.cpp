/*
 * Converts and rounds numbers, dates and colours in independent functions. Both RoundUpCurrency
 * overloads share roundUpText, which cuts the decimal text instead of scaling the number, so a
 * binary fraction's tiny error does not push an exact figure up a unit.
 */
#include "startup/StandardFunctions.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/RuntimeError.h"

#include <cmath>

namespace StandardFunctions {

QString OrdinalText(std::int32_t number)
{
    std::int32_t test = number > 10 ? number % 100 : number;
    // The teens take "th", so 9 stands in to reach the default ending: 112 becomes 12, then 9,
    // giving "112th", while 121 becomes 21 and ends in "st".
    if (test >= 11 && test <= 13)
        test = 9;
    QString ending;
    switch (std::abs(test % 10)) {
    case 0: ending = number > 0 ? QStringLiteral("th") : QString(); break;
    case 1: ending = QStringLiteral("st"); break;
    case 2: ending = QStringLiteral("nd"); break;
    case 3: ending = QStringLiteral("rd"); break;
    default: ending = QStringLiteral("th"); break;
    }
    return QString::number(number) + ending;
}

std::int32_t RoundUpToLong(double value)
{
    // The ceiling is already whole, so CLng only narrows it and checks the range.
    return vb::CLng(std::ceil(value));
}

std::int32_t NumericToLong(const QString &text)
{
    return vb::IsNumeric(text) ? vb::CLng(text) : 0;
}

float NumericToSingle(const QString &text)
{
    return vb::IsNumeric(text) ? vb::CSng(text) : 0.0f;
}

std::int16_t TaxYearOf(const QString &dateText)
{
    const vb::Date date = vb::CDate(dateText);
    const int year = vb::Year(date);
    const bool beforeSixthApril = vb::Month(date) < 4 || (vb::Month(date) == 4 && vb::Day(date) < 6);
    return vb::CInt(beforeSixthApril ? year - 1 : year);
}

namespace {

// Cuts the figure's text after `places` decimals and adds one unit of the last place kept, when
// the text had more decimals than that.
vb::Currency roundUpText(const QString &text, double value, std::int16_t places)
{
    // Exponent text has no plain run of decimals to cut, so the value is converted without
    // rounding up.
    if (text.contains(u'E'))
        return vb::CCur(value);
    // Without a point this is 0; otherwise it counts the characters through the point. For "1.231"
    // and 2 places it is 2, and length 5 exceeds 4, so "1.23" gains 0.01 to give 1.24; "1.23"
    // itself passes unchanged.
    const qsizetype point = text.indexOf(u'.') + 1;
    if (point != 0 && text.size() > point + places) {
        // QString::left returns the whole text for a negative length, so a cut before its start
        // must be raised as an error.
        if (point + places < 0)
            vb::RuntimeError::raise(vb::ErrInvalidCall);
        const double cut = vb::CDbl(text.left(point + places));
        return vb::CCur(cut + 1.0 / std::pow(10.0, places));
    }
    return vb::CCur(value);
}

} // namespace

vb::Currency RoundUpCurrency(float value, std::int16_t places)
{
    // The text is taken from the single, since widening it first could bring out extra binary
    // digits. The argument is a copy, so the caller's value does not change.
    FixExponentForm(value);
    return roundUpText(vb::CStr(value), value, places);
}

vb::Currency RoundUpCurrency(double value, std::int16_t places)
{
    return roundUpText(vb::CStr(value), value, places);
}

void FixExponentForm(float &value)
{
    // The places fall one at a time and the loop stops once the text has no exponent, which keeps
    // as many decimals as possible.
    for (int places = 15; places >= 1 && vb::CStr(value).contains(u'E'); --places)
        value = static_cast<float>(vb::Round(value, places));
}

vb::Variant StandardColour()
{
    const std::int32_t red = 6, green = 70, blue = 141;
    // The factors place green in the second byte and blue in the third: 6 + 17920 + 9240576 =
    // 9258502.
    return vb::Variant(red + green * 256 + blue * 65536);
}

} // namespace StandardFunctions
