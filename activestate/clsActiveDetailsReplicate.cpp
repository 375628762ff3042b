// Replicating the active acquisition into a new, unsaved one beside it.
#include "activestate/clsActiveDetails.h"

#include "activestate/CollectionErrors.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/db/Transaction.h"
#include "startup/modSetupGlobal.h"

namespace {

// The child tables copied, in order.
const char *const kChildTables[] = {"tblAssetStatus", "tblEnhancement", "tblClaims"};

} // namespace

void clsActiveDetails::ReplicateAcquisition(const QString &OptimalDate)
{
    frmAcq &replica = OpenReplica(OptimalDate, true);
    // The date box's change and focus-leaving handling run with the optimal date, or with the date the
    // replica was given: only they give the results panel its disposal and due dates.
    const QString disposal = OptimalDate.isEmpty() ? replica.dtxDisposal.Text() : OptimalDate;
    replica.dtxDisposal.SetFocus();
    replica.dtxDisposal.setText(disposal);
    replica.cmbClientName.SetFocus();
}

void clsActiveDetails::ReplicateAcquisitionWasworkingOn()
{
    frmAcq *original = frmActiveAcquisition;
    frmAcq &replica = OpenReplica(QString(), false);
    // Both windows work on the same periods and enhancement items.
    replica.objAcq->assets(original->objAcq->assets());
    replica.objAcq->Enhancement = original->objAcq->Enhancement;
}

frmAcq &clsActiveDetails::OpenReplica(const QString &OptimalDate, bool copyRows)
{
    if (!frmActiveAcquisition)
        CollectionErrors::raiseObjectNotSet();
    const qint32 lngNewID = ids.PredictNewID(dbMain);
    const frmAcq &active = *frmActiveAcquisition;
    const bool ofReplica = active.ReplicaParentID != 0;
    const qint32 lngParentID = ofReplica ? active.ReplicaParentID : lngActiveID;
    const QString baseName = ofReplica ? active.ReplicaName : strSaveName;
    const qint16 number = ofReplica ? static_cast<qint16>(active.ReplicaCount + 1) : qint16(1);

    if (copyRows)
        ReadChildRows(lngNewID, lngParentID);
    const std::shared_ptr<frmAcq> window = AddWindow(lngNewID);
    try {
        window->ChildLoadID(lngNewID, lngParentID);
    } catch (...) {
        // No replica is shown; its copied rows would be left without an acquisition.
        RemoveEntry(QString::number(lngNewID));
        try {
            modSetupGlobal::DeleteAcquisitionChildren(dbMain, lngNewID);
        } catch (const vb::RuntimeError &) {
        }
        throw;
    }
    frmActiveAcquisition = window.get();
    window->ReplicaParentID = lngParentID;
    window->ReplicaCount = number;
    window->ReplicaName = baseName;
    FillFormFromRecord(lngParentID);
    SetActiveID(lngNewID);
    SetSaveName(OptimalDate.isEmpty() ? baseName + QStringLiteral(" [Replica ") + QString::number(number) + QStringLiteral("]")
                                      : baseName + QStringLiteral(" [Optimal Scenario]"));
    FillClientCombo();
    return *window;
}

void clsActiveDetails::ReadChildRows(qint32 lngNewID, qint32 lngParentID)
{
    // All three tables are copied or none: a copy cut short would leave the replica half its rows.
    db::Transaction unit(dbMain, QStringLiteral("ReadChildRows"));
    for (const char *table : kChildTables) {
        const QString name = QLatin1String(table);
        db::Recordset source =
            dbMain.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE acqID = %2").arg(name).arg(lngParentID));
        db::Recordset target = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE acqID = %2").arg(name).arg(lngNewID));
        while (!source.EOF_()) {
            target.AddNew();
            const db::FieldList fields = source.Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const db::Field field = fields[i];
                if (field.Name() != QLatin1String("ID"))
                    target.Fields(field.Name()).SetValue(field.Value());
            }
            target.Fields(QStringLiteral("acqID")).SetValue(lngNewID);
            target.Update();
            source.MoveNext();
        }
        source.Close();
        target.Close();
    }
    unit.Commit();
}
