#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/**
 * The rows of a rate table (taper, retirement relief) as "SELECT * FROM <table>" gives them, in
 * stored order. The calculation looks values up on every keystroke; the tables change only when
 * the upgrade chain runs, so each is read once per file and kept until refresh().
 *
 *     const RateTable &bands = RateTables::rows(db.Name(), "tblRetirement", [&] { return db; });
 *     for (const auto &row : bands.rows) ... bands.value(row, "toDate") ...
 */
struct RateTable {
    QStringList columns;
    std::vector<std::vector<vb::Variant>> rows;

    // The value of the named column in the row; 3265 when the table has no such column.
    const vb::Variant &value(const std::vector<vb::Variant> &row, const QString &column) const;
};

namespace RateTables {

// The rows of the table in the file; the first use reads them through the connection that
// open() gives. Errors of the reading (a missing table) reach the caller and keep nothing.
const RateTable &rows(const QString &file, const QString &table, const std::function<db::Database()> &open);
// Forgets every table kept: the next use reads it again.
void refresh();

// Whether a value compares as SQL compares it with a number: Null never does.
bool atMost(const vb::Variant &value, double number);
bool atLeast(const vb::Variant &value, double number);

} // namespace RateTables
