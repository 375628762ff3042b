#include "startup/modSetupGlobal.h"

#include "platform/db/Database.h"

namespace modSetupGlobal {

bool AddFieldIfMissing(db::Database &dbMain, const QString &tableName, const QString &fieldName, int daoType)
{
    db::TableDef table = dbMain.TableDefs(tableName);
    db::FieldList fields = table.Fields();
    // Letter case counts here, as it always has: a field spelt otherwise is not found, and the
    // engine then refuses the second field (the chain reports that).
    for (int i = 0; i < fields.Count(); ++i)
        if (fields[i].Name() == fieldName)
            return false;
    fields.Append(table.CreateField(fieldName, daoType));
    return true;
}

} // namespace modSetupGlobal
