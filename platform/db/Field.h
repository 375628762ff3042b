#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/DataType.h"

#include <QString>
#include <memory>

namespace db {

namespace detail {
struct FieldState;
}

/**
 * One field: a column of a recordset (its value is that of the current row) or the definition of a
 * table's column (from TableDef::Fields or TableDef::CreateField). A cheap handle: copies share the
 * same field.
 *
 *     rs.Fields("sngCost").SetValue(1500.0f);   // written at Update
 *     double cost = rs["sngCost"].Value().get<float>();
 *
 * Value() is Null where the row holds nothing; a Yes/No field reads as a Boolean (True is -1),
 * Byte/Integer/Long as 8/16/32-bit integers, Single as float, Currency as vb::Currency, Date/Time as
 * vb::Date, Text and Memo as text. SetValue() converts to the field's type: a whole-number field
 * raises Overflow (6) outside its range, a Date/Time field raises 3421 outside -657434 .. 2958465,
 * a Text field raises 3163 beyond its size, and 3021 with no current row.
 */
class Field {
public:
    Field();
    ~Field();
    Field(const Field &);
    Field &operator=(const Field &);

    QString Name() const;
    // Renames a field that is not yet appended to a table.
    void SetName(const QString &name);
    // The DAO type number (DataType).
    int Type() const;
    // The size in bytes of the type, or the maximum length of a Text field.
    int Size() const;
    // FieldAttribute flags; dbAutoIncrField for an AutoNumber.
    int Attributes() const;
    // Sets the attributes of a field that is not yet appended (dbAutoIncrField makes a Long an AutoNumber).
    void SetAttributes(int attributes);
    // Position in its table or recordset, from 0.
    int OrdinalPosition() const;

    vb::Variant Value() const;
    void SetValue(const vb::Variant &value);

    // True for a handle that refers to a field (false for a default-constructed one).
    bool IsSet() const { return m_state != nullptr; }

private:
    explicit Field(std::shared_ptr<detail::FieldState> state);
    std::shared_ptr<detail::FieldState> m_state;
    friend struct detail::FieldState;
    friend class FieldList;
    friend class TableDef;
    friend class Recordset;
};

} // namespace db
