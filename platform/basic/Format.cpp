#include "platform/basic/Format.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/DateMask.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/NumericMask.h"

#include <cmath>

namespace vb {

namespace {

QString formatAsDate(const Variant &value, const QString &mask)
{
    if (value.isNull())
        return QString();
    if (value.isString()) {
        const QString &text = value.get<QString>();
        if (const auto date = readDateText(text))
            return datemask::formatDate(*date, mask);
        if (!IsNumeric(value))
            return text;
    }
    return datemask::formatDate(CDate(value), mask);
}

QString formatAsNumber(const Variant &value, const QString &mask)
{
    double number = 0;
    int significant = 15;
    switch (value.type()) {
    case VarType::Null: return numericmask::nullText(mask);
    case VarType::String:
        if (!IsNumeric(value))
            return value.get<QString>();
        number = CDbl(value);
        break;
    case VarType::Single:
        number = value.get<float>();
        significant = 7;
        break;
    default: number = CDbl(value); break;
    }
    if (!std::isfinite(number))
        return CStr(value);
    return numericmask::formatNumber(number, significant, mask);
}

} // namespace

QString Format(const Variant &value, const QString &mask)
{
    if (mask.isEmpty())
        return value.isNull() ? QString() : CStr(value);
    if (!numericmask::hasDigitPlaces(mask) && datemask::hasDateParts(mask))
        return formatAsDate(value, mask);
    return formatAsNumber(value, mask);
}

} // namespace vb
