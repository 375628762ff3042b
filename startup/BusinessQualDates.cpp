#include "startup/modSetupGlobal.h"

#include "platform/basic/Conversions.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>

namespace modSetupGlobal {

namespace {

constexpr int kRowsBetweenEvents = 4096;

} // namespace

bool AnyBusinessQualMissing(db::Database &dbMain)
{
    db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE dtBusinessQual IS Null"));
    const bool missing = !rs.EOF_();
    rs.Close();
    return missing;
}

void FillBusinessQualDates(db::Database &dbMain)
{
    // The last period of every acquisition, the one with the highest lngChngNo, read in one pass:
    // a business period gives its dtMin, any other gives 0.
    QHash<std::int32_t, vb::Variant> qualifying;
    db::Recordset periods = dbMain.OpenRecordset(
        QStringLiteral("SELECT AcqID, Business, dtMin FROM tblAssetStatus WHERE AcqID IS NOT Null ORDER BY AcqID, lngChngNo, ID"));
    while (!periods.EOF_()) {
        const vb::Variant business = periods["Business"].Value();
        qualifying.insert(vb::CLng(periods["AcqID"].Value()),
                          business.type() == vb::VarType::Boolean && business.get<bool>() ? periods["dtMin"].Value()
                                                                                          : vb::Variant(vb::Date(0)));
        periods.MoveNext();
    }
    periods.Close();

    db::Recordset acquisitions = dbMain.OpenRecordset(QStringLiteral("SELECT ID, dtBusinessQual FROM tblAcquisition"));
    for (int n = 1; !acquisitions.EOF_(); ++n) {
        const auto found = qualifying.constFind(acquisitions["ID"].Value().get<std::int32_t>());
        acquisitions.Edit();
        acquisitions["dtBusinessQual"].SetValue(found == qualifying.constEnd() ? vb::Variant(vb::Date(0)) : found.value());
        acquisitions.Update();
        acquisitions.MoveNext();
        // A large file takes a while: the splash keeps painting meanwhile.
        if (n % kRowsBetweenEvents == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    acquisitions.Close();
}

} // namespace modSetupGlobal
