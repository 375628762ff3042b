/*
 * Moves values between variants and SQLite in both directions. On the way in, coerce turns a value
 * into what the field can hold, and bind hands a variant to a placeholder by the variant's own
 * type, without looking at the field. On the way out, read lets readsAsText choose between the
 * stored text and number(), which shapes a double by the field's type. Conversion failures leave
 * as ErrConversion, but an overflow keeps the runtime's own number.
 */
#include "platform/db/detail/ValueCodec.h"

#include "platform/db/DbError.h"

#include "platform/basic/Conversions.h"

#include <cmath>
#include <limits>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db::detail {

namespace {

double roundHalfEven(double d)
{
    // nearbyint follows the default rounding mode, round-half-to-even.
    return std::nearbyint(d);
}

// Runs a conversion of the runtime; a value of the wrong kind is the engine's conversion error.
template <class F> auto converted(F convert)
{
    try {
        return convert();
    } catch (const vb::RuntimeError &e) {
        // Overflow passes unchanged: 300 for a Byte field raises 6, while "abc" becomes
        // ErrConversion.
        if (e.number() == vb::ErrOverflow)
            throw;
        DbError::raise(ErrConversion);
    }
}

// The engine, not the runtime, converts a value for a Date/Time field: every failure is its own.
vb::Variant dateOf(const vb::Variant &value)
{
    vb::Date date;
    try {
        date = vb::CDate(value);
    } catch (const vb::RuntimeError &) {
        DbError::raise(ErrConversion);
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The upper bound is exclusive: 2958465.75, an evening on the last day, still passes.
    if (!(date.serial >= ValueCodec::kMinDate && date.serial < ValueCodec::kEndDate))
        DbError::raise(ErrConversion);
    return vb::Variant(date);
}

} // namespace

vb::Variant ValueCodec::coerce(const vb::Variant &value, const ColumnSpec &spec)
{
    // Tested before the type, so an unset value becomes Null in a Yes/No or number field too, not
    // False or 0.
    if (value.isEmpty() || value.isNull())
        return vb::Variant::null();
    switch (spec.type) {
    case dbBoolean: return vb::Variant(converted([&] { return vb::CBool(value); }));
    case dbByte: return vb::Variant(converted([&] { return vb::CByte(value); }));
    case dbInteger: return vb::Variant(converted([&] { return vb::CInt(value); }));
    case dbLong: return vb::Variant(converted([&] { return vb::CLng(value); }));
    case dbCurrency: return vb::Variant(converted([&] { return vb::CCur(value); }));
    case dbSingle: return vb::Variant(converted([&] { return vb::CSng(value); }));
    case dbDouble: return vb::Variant(converted([&] { return vb::CDbl(value); }));
    case dbDate: return dateOf(value);
    case dbText: {
        const QString text = converted([&] { return vb::CStr(value); });
        // Counts UTF-16 units, not stored bytes: "Café" counts 4 although its UTF-8 form takes 5.
        if (text.size() > FieldSchema::byteSize(spec))
            DbError::raise(ErrFieldTooSmall);
        return vb::Variant(text);
    }
    // Types without a case above, Memo among them, are held as text with no length check.
    default: return vb::Variant(converted([&] { return vb::CStr(value); }));
    }
}

vb::Variant ValueCodec::read(sqlite3_stmt *stmt, int col, int type)
{
    // Asked for first, because sqlite3_column_type is no longer dependable once another column
    // call has converted the value.
    const int kind = sqlite3_column_type(stmt, col);
    if (kind == SQLITE_NULL)
        return vb::Variant::null();
    if (readsAsText(kind, type))
        return vb::Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                             sqlite3_column_bytes(stmt, col)));
    return number(sqlite3_column_double(stmt, col), kind == SQLITE_INTEGER, type);
}

bool ValueCodec::readsAsText(int kind, int type)
{
    switch (type) {
    case dbText: case dbMemo: return true;
    case dbBoolean: case dbByte: case dbInteger: case dbLong: case dbCurrency: case dbSingle: case dbDouble:
    case dbDate: return false;
    // With no known field type, a stored number stays a number; text and blobs are read as text.
    default: return kind != SQLITE_INTEGER && kind != SQLITE_FLOAT;
    }
}

vb::Variant ValueCodec::number(double d, bool whole, int type)
{
    switch (type) {
    // A stored 1 counts as True just as -1 does.
    case dbBoolean: return vb::Variant(d != 0);
    case dbByte: return vb::Variant(static_cast<std::uint8_t>(roundHalfEven(d)));
    case dbInteger: return vb::Variant(static_cast<std::int16_t>(roundHalfEven(d)));
    case dbLong: {
        const double r = roundHalfEven(d);
        // The range is tested after rounding: 2147483647.4 becomes the Long 2147483647, but
        // 2147483647.5 rounds to 2147483648 and is returned as the unrounded Double instead of
        // overflowing the cast.
        if (r >= -2147483648.0 && r <= 2147483647.0)
            return vb::Variant(static_cast<std::int32_t>(r));
        return vb::Variant(d);
    }
    // Rounding the scaled amount, not truncating it, removes the small binary error of a double,
    // so 1.2346 comes back as exactly 1.2346.
    case dbCurrency: return vb::Variant(vb::Currency{static_cast<std::int64_t>(roundHalfEven(d * vb::Currency::kScale))});
    case dbSingle: return vb::Variant(static_cast<float>(d));
    case dbDouble: return vb::Variant(d);
    case dbDate: return vb::Variant(vb::Date(d));
    default: break;
    }
    // A whole number the field's type does not decide: the engine's whole numbers are 64 bits,
    // whose double is what a value past the Long range becomes.
    if (whole && d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
        return vb::Variant(static_cast<std::int32_t>(d));
    return vb::Variant(d);
}

void ValueCodec::bind(sqlite3_stmt *stmt, int index, const vb::Variant &value)
{
    switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(stmt, index); break;
    case vb::VarType::Boolean: sqlite3_bind_int(stmt, index, value.get<bool>() ? -1 : 0); break;
    case vb::VarType::Byte: sqlite3_bind_int(stmt, index, value.get<std::uint8_t>()); break;
    case vb::VarType::Integer: sqlite3_bind_int(stmt, index, value.get<std::int16_t>()); break;
    case vb::VarType::Long: sqlite3_bind_int(stmt, index, value.get<std::int32_t>()); break;
    case vb::VarType::Single: sqlite3_bind_double(stmt, index, value.get<float>()); break;
    case vb::VarType::Double: sqlite3_bind_double(stmt, index, value.get<double>()); break;
    // Stored as a double, not as the scaled integer; number() scales and rounds it again on
    // reading.
    case vb::VarType::Currency: sqlite3_bind_double(stmt, index, value.get<vb::Currency>().toDouble()); break;
    case vb::VarType::Date: sqlite3_bind_double(stmt, index, value.get<vb::Date>().serial); break;
    case vb::VarType::String: {
        const QByteArray utf8 = value.get<QString>().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is
        // destroyed at the end of this case, before the statement is stepped.
        sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        break;
    }
    default: DbError::raise(ErrConversion);
    }
}

} // namespace db::detail
