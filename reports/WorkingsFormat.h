#pragma once

#include "platform/basic/Format.h"
#include "platform/basic/Variant.h"

#include <QString>

// The forms in which the workings windows show amounts and dates.
namespace WorkingsFormat {

// Whole pounds with thousands separators: "£12,345", "-£1,000", "£0".
inline QString Pounds(double value)
{
    return vb::Format(value, QStringLiteral("£#,##0"));
}

// A date as dd/mm/yyyy.
inline QString DayText(vb::Date date)
{
    return vb::Format(date, QStringLiteral("dd/mm/yyyy"));
}

// A date of the calculation object as dd/mm/yyyy; the empty text where it holds none.
inline QString DayText(const vb::Variant &date)
{
    return date.isEmpty() ? QString() : vb::Format(date, QStringLiteral("dd/mm/yyyy"));
}

} // namespace WorkingsFormat
