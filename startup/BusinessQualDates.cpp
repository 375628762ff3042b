#include "startup/modSetupGlobal.h"

#include "platform/db/Database.h"

namespace modSetupGlobal {

bool AnyBusinessQualMissing(db::Database &dbMain)
{
    db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE dtBusinessQual IS Null"));
    const bool missing = !rs.EOF_();
    rs.Close();
    return missing;
}

void FillBusinessQualDates(db::Database &dbMain)
{
    db::Recordset acquisitions = dbMain.OpenRecordset(QStringLiteral("SELECT ID, dtBusinessQual FROM tblAcquisition"));
    while (!acquisitions.EOF_()) {
        const vb::Variant id = acquisitions["ID"].Value();
        db::Recordset periods = dbMain.OpenRecordset(
            QStringLiteral("SELECT AcqID, Business, dtMin FROM tblAssetStatus WHERE AcqID = ")
            + QString::number(id.get<std::int32_t>()) + QStringLiteral(" ORDER BY lngChngNo"));
        acquisitions.Edit();
        // The last period decides; without a business period at the end there is no qualifying date.
        vb::Variant qualifies = vb::Date(0);
        if (!periods.EOF_()) {
            periods.MoveLast();
            const vb::Variant business = periods["Business"].Value();
            if (business.type() == vb::VarType::Boolean && business.get<bool>())
                qualifies = periods["dtMin"].Value();
        }
        acquisitions["dtBusinessQual"].SetValue(qualifies);
        acquisitions.Update();
        periods.Close();
        acquisitions.MoveNext();
    }
    acquisitions.Close();
}

} // namespace modSetupGlobal
