#pragma once

#include "platform/db/Field.h"

#include <QString>
#include <memory>

namespace db {

namespace detail {
struct FieldListState;
}

/**
 * The Fields collection of a recordset or a table definition. Items by position from 0 or by
 * name (letter case ignored); a missing item raises 3265. Append adds a field made by
 * TableDef::CreateField to a table definition (to the stored table at once when the table exists).
 */
class FieldList {
public:
    FieldList();
    ~FieldList();
    FieldList(const FieldList &);
    FieldList &operator=(const FieldList &);

    int Count() const;
    Field Item(int index) const;
    Field Item(const QString &name) const;
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString &name) const { return Item(name); }
    Field operator()(int index) const { return Item(index); }
    Field operator()(const QString &name) const { return Item(name); }
    // Returns true when a field of that name exists (letter case ignored).
    bool Contains(const QString &name) const;

    // Appends a field to a table definition; raises 3191 when the name exists, 3027 on a recordset.
    void Append(const Field &field);

private:
    explicit FieldList(std::shared_ptr<detail::FieldListState> state);
    std::shared_ptr<detail::FieldListState> m_state;
    friend class TableDef;
    friend class Recordset;
};

} // namespace db
