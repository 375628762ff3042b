#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/detail/FieldSchema.h"

struct sqlite3_stmt;

namespace db::detail {

/**
 * Converts values between the runtime's variants and the stored form, by the DAO meaning of the
 * field: Yes/No stored as -1/0, whole numbers range-checked, Single rounded through float,
 * Currency to four places, Date/Time as day numbers.
 */
class ValueCodec {
public:
    // Converts a value written to a field into the variant the field holds.
    // Raises Overflow (6) outside a whole-number, Single or Currency range, 3421 for a value that is
    // no number or date, or a date outside the engine's range, 3163 for text longer than the field.
    static vb::Variant coerce(const vb::Variant &value, const ColumnSpec &spec);
    // Reads column col of the current row as a value of the field's type. type 0 means unknown:
    // the stored kind decides (whole number, double, text).
    static vb::Variant read(sqlite3_stmt *stmt, int col, int type);
    // Whether read takes a stored value of this kind (SQLITE_INTEGER...) in a field of this type as
    // its text; otherwise it takes it as number() of its number.
    static bool readsAsText(int kind, int type);
    // The value read from a stored number (whole: stored as a whole number) in a field of this type.
    static vb::Variant number(double d, bool whole, int type);
    // Binds a value to placeholder index (from 1).
    static void bind(sqlite3_stmt *stmt, int index, const vb::Variant &value);

    static constexpr double kMinDate = -657434.0;
    static constexpr double kEndDate = 2958466.0;  // first day number past 31/12/9999
};

} // namespace db::detail
