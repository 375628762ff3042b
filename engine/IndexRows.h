#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <array>
#include <optional>

/**
 * The rows of the retail prices index (tblIndexation) read so far, by year: the twelve monthly
 * values, 0 where a month has no figure. Calculations that share one read each year once; the
 * index is rate data that only the start-up upgrade chain writes, before any acquisition is open.
 */
class IndexRows {
public:
    using Months = std::array<float, 12>;

    // Returns the months of the year, or nothing when the table has no row for it. The first
    // request for a year reads its row; database errors go to the caller.
    std::optional<Months> year(db::Database &database, int year);

private:
    QHash<int, std::optional<Months>> m_years;
};
