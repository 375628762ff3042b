#pragma once

#include "platform/db/Parameters.h"
#include "platform/db/detail/FieldSchema.h"

#include <QString>
#include <memory>
#include <vector>

namespace db::detail {

struct DatabaseState;
class RecordsetState;
struct TableDefState;

/** A field handle: a column of a recordset, or a field definition of a table. */
struct FieldState {
    ColumnSpec spec;             // for a field definition
    int ordinal = 0;
    std::shared_ptr<RecordsetState> recordset;
    int column = -1;             // index in the recordset
    bool appended = false;       // part of a table definition
};

/** The Fields collection of a recordset or of a table definition. */
struct FieldListState {
    std::shared_ptr<RecordsetState> recordset;
    std::shared_ptr<TableDefState> table;
};

/** A table definition: a stored table by name, or a new one with its fields until appended. */
struct TableDefState {
    std::shared_ptr<DatabaseState> database;
    QString name;
    bool stored = false;
    std::vector<std::shared_ptr<FieldState>> pending;

    // The fields as they stand now (read from the file for a stored table).
    std::vector<std::shared_ptr<FieldState>> fields();
    void appendField(const std::shared_ptr<FieldState> &field);
    void rename(const QString &newName);
};

struct QueryDefState {
    std::shared_ptr<DatabaseState> database;
    QString name;   // empty: temporary
    QString sql;
    Parameters params;
    long recordsAffected = 0;
    bool isOpen = true;

    DatabaseState &db() const;
};

} // namespace db::detail
