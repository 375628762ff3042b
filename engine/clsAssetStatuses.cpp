/*
 * Loads the periods of one acquisition and guards the date from which its last business period
 * counts. The last element of the collection decides: while it is a business period the start date
 * can be stored and read, otherwise the getter gives day 0. initialise reads both tables into
 * locals first and touches the members only after the connection is closed, adding the rows behind
 * any periods already held.
 */
#include "engine/clsAssetStatuses.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatus.h"
#include "platform/basic/Conversions.h"
#include "platform/db/Database.h"
#include "startup/modSetupGlobal.h"

#include <cmath>

clsAssetStatuses::clsAssetStatuses() = default;
clsAssetStatuses::~clsAssetStatuses() = default;

void clsAssetStatuses::BusinessQualifyingStartDate(vb::Date Value)
{
    // The floor drops the time of day, so a bare time such as 0.75 counts as day 0 and is refused.
    if (std::floor(Value.serial) > 0 && BusinessQualifying())
        dtBusinessQualifyingStart = Value;
}

bool clsAssetStatuses::BusinessQualifying() const
{
    return !colAssets.isEmpty() && colAssets.last()->Business();
}

vb::Date clsAssetStatuses::BusinessQualifyingStartDate() const
{
    // The check is repeated on reading because the collection can be replaced after the date was
    // stored.
    return BusinessQualifying() ? dtBusinessQualifyingStart : vb::Date(0);
}

void clsAssetStatuses::initialise(qint32 AcquisitionID)
{
    // A connection of its own; the handles close it and the recordsets when they go, also when a
    // read fails.
    db::Database connection = modSetupGlobal::objActiveDetails->OpenOwnConnection();
    AssetStatusCollection loaded;
    db::Recordset rs = connection.OpenRecordset(
        QStringLiteral("Select * from tblAssetStatus where AcqID = %1 ORDER BY lngChngNo").arg(AcquisitionID));
    while (!rs.EOF_()) {
        auto period = std::make_shared<clsAssetStatus>();
        period->ChainNumber(vb::CInt(rs.Fields(QStringLiteral("lngChngNo")).Value()));
        period->DateMin(vb::CDate(rs.Fields(QStringLiteral("dtMin")).Value()));
        period->DateMax(vb::CDate(rs.Fields(QStringLiteral("dtMax")).Value()));
        period->Business(vb::CBool(rs.Fields(QStringLiteral("Business")).Value()));
        loaded.append(period);
        rs.MoveNext();
    }
    rs.Close();

    std::optional<vb::Date> qualifyingStart;
    rs = connection.OpenRecordset(
        QStringLiteral("SELECT dtBusinessQual FROM tblAcquisition WHERE ID = %1").arg(AcquisitionID));
    if (!rs.EOF_())
        qualifyingStart = vb::CDate(rs.Fields(QStringLiteral("dtBusinessQual")).Value());
    rs.Close();
    connection.Close();

    // Every read succeeded: take the periods, then the start date under the let's rule.
    colAssets.append(loaded);
    // The periods must be in place by now: the setter looks at the last one and would ignore the
    // date on an empty collection.
    if (qualifyingStart)
        BusinessQualifyingStartDate(*qualifyingStart);
}
