#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/ColumnValues.h"
#include "platform/db/Parameters.h"
#include "platform/db/detail/FieldSchema.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace db::detail {

struct DatabaseState;
class Statement;
struct TranslatedStatement;

/** One column of a recordset: its field spec (with the name the recordset shows) and origin. */
struct RecordsetColumn {
    ColumnSpec spec;
    QString originTable, originColumn;
    bool writable = false;     // a column of the recordset's one table
    bool rowidAlias = false;   // the table's INTEGER PRIMARY KEY
};

struct RecordsetRow {
    std::vector<vb::Variant> values;
    std::int64_t rowid = 0;
    bool deleted = false;
    bool seen = false;
};

/**
 * The rows of one recordset, read in full when it opens, with the position, the counting of
 * visited rows and the edit buffer of AddNew and Edit. Writes go through RecordsetWriter.
 */
class RecordsetState {
public:
    enum class EditMode { None, Edit, AddNew };

    static std::shared_ptr<RecordsetState> open(const std::shared_ptr<DatabaseState> &database,
                                                const QString &sqlOrName, const Parameters &params);
    // Reads the rows of a statement column by column, in one pass, without a recordset.
    static ColumnValues readColumns(const std::shared_ptr<DatabaseState> &database, const QString &sqlOrName,
                                    const Parameters &params);

    void ensureOpen() const;
    bool bof() const;
    bool eof() const;
    bool onDeletedRow() const;
    long recordCount() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Index of a column by name (letter case ignored); raises 3265 when there is none.
    int columnIndex(const QString &name) const;
    int columnAt(int index) const;
    vb::Variant value(int column) const;
    void setValue(int column, const vb::Variant &value);
    // The current row; raises 3021 without one and 3167 when it was deleted.
    RecordsetRow &currentRow();
    // Leaves AddNew or Edit without writing.
    void cancelEdit();
    // Makes a row current and counts it as visited.
    void arrive(long index);

    std::shared_ptr<DatabaseState> database;
    std::vector<RecordsetColumn> columns;
    std::vector<RecordsetRow> rows;
    QString table;            // the table written through; empty when not updatable
    long position = 0;        // -1 before the first row, rows.size() after the last
    long seenCount = 0;       // live rows visited
    long liveCount = 0;       // rows not deleted
    bool isOpen = true;
    EditMode mode = EditMode::None;
    std::vector<vb::Variant> buffer;
    std::vector<bool> dirty;

private:
    // Prepares a SELECT statement with its values bound and describes its columns.
    std::pair<std::unique_ptr<Statement>, TranslatedStatement> prepare(const QString &jetSql, const Parameters &params);
    void load(const QString &sql, const Parameters &params);
    void nameColumns();
};

} // namespace db::detail
