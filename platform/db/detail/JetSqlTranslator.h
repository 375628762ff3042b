#pragma once

#include <QString>
#include <vector>

namespace db::detail {

/** A statement in the engine's dialect, with what the layer needs to know of it. */
struct TranslatedStatement {
    enum class Kind { Select, Delete, Insert, Update, CreateTable, AlterTable, Drop, Other };
    Kind kind = Kind::Other;
    QString sql;
    // The one table a SELECT reads, when it reads one table without DISTINCT, grouping or totals
    // (then the rowid travels as the last column, "__dao_rowid").
    QString updatableTable;
    // For each item of the select list: the column of a MAX(col) or MIN(col), else empty.
    // Empty when the list holds "*".
    std::vector<QString> aggregateColumns;
    // The table named first after FROM (also when the statement is not updatable).
    QString firstTable;
};

/**
 * Translates Jet SQL, as the system writes it, into SQLite SQL in one place: DELETE * FROM,
 * "..." and '...' string literals, [bracketed names], True/False as -1/0, #m/d/yyyy# dates as
 * day numbers, & as concatenation, names that are SQLite keywords (Default) quoted, and the Jet
 * column types of CREATE TABLE and ALTER TABLE ... ADD COLUMN (Bit, Counter, Long, Text(n)...)
 * declared as the layer's field types. "?" placeholders pass through. Raises 3075 for text it
 * cannot read (an unterminated string or bracket).
 */
class JetSqlTranslator {
public:
    static TranslatedStatement translate(const QString &jetSql);

    static constexpr const char *kRowidColumn = "__dao_rowid";
};

} // namespace db::detail
