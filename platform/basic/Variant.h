#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace vb {

/** A date as the runtime holds it: days counted from 30/12/1899 (01/01/1900 is day 2). */
struct Date {
    double serial = 0;
    constexpr Date() = default;
    constexpr explicit Date(double s) : serial(s) {}
    friend constexpr bool operator==(Date a, Date b) { return a.serial == b.serial; }
    friend constexpr auto operator<=>(Date a, Date b) { return a.serial <=> b.serial; }
};

/** Fixed-point money: a 64-bit integer scaled by 10,000 (four decimal places). */
struct Currency {
    std::int64_t scaled = 0;
    static constexpr std::int64_t kScale = 10000;
    double toDouble() const { return static_cast<double>(scaled) / kScale; }
    static constexpr Currency fromScaled(std::int64_t s) { Currency c; c.scaled = s; return c; }
    friend constexpr bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.scaled <=> b.scaled; }
};

/** The empty value of an uninitialised variant, and the database's Null. */
struct EmptyValue { friend constexpr bool operator==(EmptyValue, EmptyValue) { return true; } };
struct NullValue { friend constexpr bool operator==(NullValue, NullValue) { return true; } };

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Currency, Date, String, Array };

/**
 * The runtime's variant: empty, Null, a number of one of the value types, a date, a text or an array
 * of variants.
 * Conversions between kinds live in Conversions.h (CInt, CStr, ...), not here.
 */
class Variant {
public:
    Variant() = default;
    Variant(NullValue n) : m_value(n) {}
    Variant(bool b) : m_value(b) {}
    Variant(std::uint8_t b) : m_value(b) {}
    Variant(std::int16_t i) : m_value(i) {}
    Variant(std::int32_t l) : m_value(l) {}
    Variant(float f) : m_value(f) {}
    Variant(double d) : m_value(d) {}
    Variant(Currency c) : m_value(c) {}
    Variant(Date d) : m_value(d) {}
    Variant(QString s) : m_value(std::move(s)) {}
    Variant(const char *s) : m_value(QString::fromUtf8(s)) {}
    Variant(std::vector<Variant> a) : m_value(std::move(a)) {}

    static Variant null() { return Variant(NullValue{}); }

    VarType type() const { return static_cast<VarType>(m_value.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumber() const;
    bool isString() const { return type() == VarType::String; }
    bool isArray() const { return type() == VarType::Array; }

    // Raw access to the held value; the caller knows the kind (see type()).
    template <class T> const T &get() const { return std::get<T>(m_value); }

    friend bool operator==(const Variant &a, const Variant &b) { return a.m_value == b.m_value; }

private:
    std::variant<EmptyValue, NullValue, bool, std::uint8_t, std::int16_t, std::int32_t, float, double,
                 Currency, Date, QString, std::vector<Variant>>
        m_value;
};

inline bool Variant::isNumber() const
{
    switch (type()) {
    case VarType::Boolean: case VarType::Byte: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Currency:
        return true;
    default:
        return false;
    }
}

} // namespace vb
