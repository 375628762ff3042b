#pragma once

#include "platform/db/DataType.h"

#include <QString>

namespace db::detail {

/** What the layer knows of one column: its DAO type, size and attributes. */
struct ColumnSpec {
    QString name;
    int type = dbText;
    int size = 0;          // maximum length of Text; 0 elsewhere
    int attributes = 0;    // FieldAttribute flags
    bool required = false;
    bool primaryKey = false;

    bool isAutoNumber() const { return (attributes & dbAutoIncrField) != 0; }
};

/**
 * Declares DAO field types in the file's schema and reads them back. The declared type of each
 * column carries its DAO type ("SMALLINT", "SINGLE", "TEXT(50)"...), and CHECK constraints named
 * dao_range, dao_date and dao_size keep statements from storing values the field cannot hold, so
 * the schema itself is the one record of field types.
 */
class FieldSchema {
public:
    // Returns the column definition for CREATE TABLE or ALTER TABLE ADD COLUMN.
    static QString columnDefinition(const ColumnSpec &spec);
    // Reads a column's spec from its declared type (PRAGMA table_info); pk is its key position.
    static ColumnSpec fromDeclared(const QString &name, const QString &declaredType, bool primaryKey);
    // Maps a Jet SQL type name ("Bit", "Long", "Counter", "Text") to a spec's type and attributes;
    // false when the name is no type.
    static bool fromJetTypeName(const QString &jetName, ColumnSpec &spec);
    // The size in bytes of a type (Text: its length).
    static int byteSize(const ColumnSpec &spec);
    // Quotes a name for SQLite ("tbl ""x""").
    static QString quoted(const QString &name);

    static constexpr int kDefaultTextSize = 255;
};

} // namespace db::detail
