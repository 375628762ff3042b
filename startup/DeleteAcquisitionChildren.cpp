/*
 * Deletes the rows of three tables that carry one acquisition's AcqID, one statement at a time in
 * the order listed; an error raised by one statement leaves the later ones unrun. The
 * acquisition's own record is not deleted here.
 */
#include "startup/modSetupGlobal.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"

namespace modSetupGlobal {

void DeleteAcquisitionChildren(db::Database &database, std::int32_t id)
{
    const QString acqId = QString::number(id);
    const QString statements[] = {
        QStringLiteral("DELETE * FROM tblEnhancement WHERE AcqID = ") + acqId,
        QStringLiteral("DELETE * FROM tblClaims WHERE AcqID = ") + acqId,
        QStringLiteral("DELETE * FROM tblAssetStatus WHERE AcqID = ") + acqId,
    };
    for (const QString &sql : statements) {
        db::QueryDef qd = database.CreateQueryDef(QString(), sql);
        qd.Execute();
        qd.Close();
    }
}

} // namespace modSetupGlobal
