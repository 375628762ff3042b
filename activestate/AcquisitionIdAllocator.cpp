#include "activestate/AcquisitionIdAllocator.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/Database.h"
#include "startup/modSetupGlobal.h"

#include <algorithm>
#include <limits>

namespace {

// The largest ID stored in tblAcquisition, 0 for an empty table.
qint64 StoredMaximum(db::Database &database)
{
    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT MAX(ID) FROM tblAcquisition"));
    const vb::Variant maximum = rs.Fields(0).Value();
    rs.Close();
    return maximum.isNull() ? 0 : vb::CLng(maximum);
}

} // namespace

qint32 AcquisitionIdAllocator::PredictNewID(db::Database &database)
{
    const qint64 maximum = StoredMaximum(database);
    if (modSetupGlobal::lngNewAcquisitionCount == std::numeric_limits<qint32>::max())
        vb::RuntimeError::raise(vb::ErrOverflow);
    ++modSetupGlobal::lngNewAcquisitionCount;
    return Give(maximum + modSetupGlobal::lngNewAcquisitionCount);
}

qint32 AcquisitionIdAllocator::NewRowID(db::Database &database)
{
    return Give(StoredMaximum(database) + 1);
}

qint32 AcquisitionIdAllocator::Give(qint64 candidate)
{
    // A window may still hold an ID above the stored maximum (unsaved, or the last row deleted).
    candidate = std::max(candidate, lngHighestGiven + 1);
    if (candidate > std::numeric_limits<qint32>::max())
        vb::RuntimeError::raise(vb::ErrOverflow);
    lngHighestGiven = candidate;
    return static_cast<qint32>(candidate);
}
