#pragma once

#include <QtGlobal>

namespace db {
class Database;
}

/**
 * The one source of acquisition IDs that the database has not given yet: the predicted ID of a new
 * or replicated acquisition and the ID of a Save-As row. No two IDs it gives in a run are the same,
 * and none is the ID of a stored row, so the first save of a new window never meets another
 * acquisition's rows under its ID.
 *
 *     qint32 id = ids.PredictNewID(dbMain);   // 11 when IDs up to 10 are stored
 *
 * Database errors go to the caller; an ID beyond the 32-bit range raises error 6 (overflow).
 */
class AcquisitionIdAllocator {
public:
    // Raises the run's counter lngNewAcquisitionCount and returns the largest stored ID plus the
    // counter (the counter alone for an empty table), moved past every ID already given this run.
    // With IDs up to 10 stored: 11, then 12; once both are saved, 15.
    qint32 PredictNewID(db::Database &database);
    // Returns the ID of a new row written by Save As: past the largest stored ID and every ID given.
    qint32 NewRowID(db::Database &database);

private:
    qint32 Give(qint64 candidate);

    qint64 lngHighestGiven = 0;
};
