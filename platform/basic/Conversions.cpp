/*
 * Converts a Variant to one basic type each. Most conversions first bring the value to a double
 * through toNumber, which handles Null, texts and arrays in one place, and then check the range of
 * their target before casting. Values already of the target type are returned directly by the
 * single, currency and date conversions. Failures leave through RuntimeError::raise, so no
 * function returns an error value.
 */
#include "platform/basic/Conversions.h"

#include "platform/basic/DateParsing.h"
#include "platform/basic/RuntimeError.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// 2^63: the first double outside the 64-bit range of the scaled currency.
constexpr double kCurrencyLimit = 9223372036854775808.0;

// Being noreturn, it can stand in a switch case without a break or return after it.
[[noreturn]] void invalidNull()
{
    RuntimeError::raise(ErrInvalidUseOfNull);
}

double textToNumber(const QString &text)
{
    const auto number = parseNumericText(text);
    if (!number)
        RuntimeError::raise(ErrTypeMismatch);
    return *number;
}

double toNumber(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: invalidNull();
    case VarType::Boolean: return value.get<bool>() ? -1 : 0;
    case VarType::Byte: return value.get<std::uint8_t>();
    case VarType::Integer: return value.get<std::int16_t>();
    case VarType::Long: return value.get<std::int32_t>();
    case VarType::Single: return value.get<float>();
    case VarType::Double: return value.get<double>();
    case VarType::Currency: return value.get<Currency>().toDouble();
    case VarType::Date: return value.get<Date>().serial;
    case VarType::String: return textToNumber(value.get<QString>());
    case VarType::Array: break;
    }
    // Only an array gets here, as the other types listed return or raise above.
    RuntimeError::raise(ErrTypeMismatch);
}

// Rounds half to even and checks the range of the target whole-number type.
template <class T> T toWhole(const Variant &value)
{
    const double rounded = std::nearbyint(toNumber(value));
    // Rounding comes before the check, so for an Integer 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and overflows. The negated form also catches NaN, for which every
    // comparison is false. The check must precede the cast, which is undefined for values out of
    // range.
    if (!(rounded >= double(std::numeric_limits<T>::min()) && rounded <= double(std::numeric_limits<T>::max())))
        RuntimeError::raise(ErrOverflow);
    return static_cast<T>(rounded);
}

} // namespace

bool CBool(const Variant &value)
{
    // The two words are tried first because they are no numbers. Other text goes on to toNumber,
    // so "0" is False and a word raises a type mismatch.
    if (value.isString()) {
        const QString text = value.get<QString>().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
    }
    return toNumber(value) != 0;
}

Byte CByte(const Variant &value)
{
    return toWhole<Byte>(value);
}

Integer CInt(const Variant &value)
{
    return toWhole<Integer>(value);
}

Long CLng(const Variant &value)
{
    return toWhole<Long>(value);
}

Single CSng(const Variant &value)
{
    // A Single is passed on unchanged, even an infinity, which the check below would turn into an
    // overflow.
    if (value.type() == VarType::Single)
        return value.get<float>();
    const double number = toNumber(value);
    if (std::isnan(number))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(number) > double(FLT_MAX))
        RuntimeError::raise(ErrOverflow);
    return static_cast<float>(number);
}

double CDbl(const Variant &value)
{
    const double number = toNumber(value);
    // An infinity raises overflow, while NaN passes through.
    if (std::isinf(number))
        RuntimeError::raise(ErrOverflow);
    return number;
}

Currency CCur(const Variant &value)
{
    // Going through a double would lose digits: it holds 53 bits exactly, the scaled currency up
    // to 64.
    if (value.type() == VarType::Currency)
        return value.get<Currency>();
    return currencyFromDouble(toNumber(value));
}

Date CDate(const Variant &value)
{
    switch (value.type()) {
    case VarType::Date: return value.get<Date>();
    case VarType::Null: invalidNull();
    case VarType::String:
        if (const auto date = readDateText(value.get<QString>()))
            return *date;
        // Text that is no date leaves the switch and is tried as a day number below, which raises
        // a type mismatch if that fails too.
        break;
    default: break;
    }
    const double serial = toNumber(value);
    // The range runs from 1 January 100 to the end of 31 December 9999. The upper bound is
    // exclusive so that times on the last day pass: 2958465.75 is 18:00 that day. NaN is refused
    // as well.
    if (!(serial >= -657434.0 && serial < 2958466.0))
        RuntimeError::raise(ErrOverflow);
    return Date(serial);
}

QString CStr(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return QString();
    case VarType::Null: invalidNull();
    case VarType::Boolean: return value.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: return QString::number(value.get<std::uint8_t>());
    case VarType::Integer: return QString::number(value.get<std::int16_t>());
    case VarType::Long: return QString::number(value.get<std::int32_t>());
    case VarType::Single: return singleText(value.get<float>());
    case VarType::Double: return doubleText(value.get<double>());
    case VarType::Currency: return currencyText(value.get<Currency>());
    case VarType::Date: return generalDateText(value.get<Date>());
    case VarType::String: return value.get<QString>();
    case VarType::Array: break;
    }
    RuntimeError::raise(ErrTypeMismatch);
}

bool IsNumeric(const Variant &value)
{
    switch (value.type()) {
    case VarType::Null: case VarType::Date: case VarType::Array: return false;
    case VarType::String: {
        const auto number = parseNumericText(value.get<QString>());
        // Text whose number is infinite does not count as numeric.
        return number && std::isfinite(*number);
    }
    default: return true;
    }
}

bool IsDate(const Variant &value)
{
    if (value.type() == VarType::Date)
        return true;
    return value.isString() && readDateText(value.get<QString>()).has_value();
}

double Round(double value, int places)
{
    // Negative places are treated as 0 and not as rounding to tens or hundreds.
    if (places <= 0)
        return std::nearbyint(value);
    const double scale = std::pow(10.0, places);
    const double scaled = value * scale;
    // Scaling can overflow: 1e300 with 10 places would need 1e310. The value is then returned as
    // it is.
    if (!std::isfinite(scaled))
        return value;
    return std::nearbyint(scaled) / scale;
}

double Int(double value)
{
    return std::floor(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

Currency currencyFromDouble(double value)
{
    const double scaled = std::nearbyint(value * double(Currency::kScale));
    // The lower bound is included because -2^63 fits the 64-bit integer, the upper one is not
    // because 2^63 does not. NaN fails the test too, so the cast below only sees values it can
    // hold.
    if (!(scaled >= -kCurrencyLimit && scaled < kCurrencyLimit))
        RuntimeError::raise(ErrOverflow);
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

} // namespace vb
