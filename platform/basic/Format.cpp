#include "platform/basic/Format.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/DateMask.h"
#include "platform/basic/DateParsing.h"
#include "platform/basic/NumericMask.h"

#include <QHash>
#include <cmath>
#include <cstring>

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

QString formatWithMask(const Variant &value, const QString &mask)
{
    if (!numericmask::hasDigitPlaces(mask) && datemask::hasDateParts(mask))
        return formatAsDate(value, mask);
    return formatAsNumber(value, mask);
}

// A value as Format sees it: its kind, and its number (as a double, which is all Format reads of
// a number or a date) or its text.
struct Formatted {
    QString mask;
    VarType type;
    quint64 bits = 0;
    QString text;
    bool operator==(const Formatted &) const = default;
};

size_t qHash(const Formatted &key, size_t seed)
{
    return qHashMulti(seed, key.mask, int(key.type), key.bits, key.text);
}

// A window formats the same few amounts and dates again on every keystroke. The results are
// kept by thread (masks and regional settings stay as they are for the run), up to a bound.
constexpr qsizetype kRemembered = 4096;
thread_local QHash<Formatted, QString> remembered;

} // namespace

QString Format(const Variant &value, const QString &mask)
{
    if (mask.isEmpty())
        return value.isNull() ? QString() : CStr(value);
    Formatted key{mask, value.type()};
    switch (value.type()) {
    case VarType::Array: return formatWithMask(value, mask);
    case VarType::String: key.text = value.get<QString>(); break;
    case VarType::Empty:
    case VarType::Null: break;
    default: {
        const double number = CDbl(value);
        std::memcpy(&key.bits, &number, sizeof number);
        break;
    }
    }
    if (const auto found = remembered.constFind(key); found != remembered.constEnd())
        return *found;
    QString text = formatWithMask(value, mask);
    if (remembered.size() >= kRemembered)
        remembered.clear();
    remembered.insert(std::move(key), text);
    return text;
}

} // namespace vb
