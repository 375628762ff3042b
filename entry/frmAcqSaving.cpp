// The acquisition window's writers of its child rows: its claims (tblClaims), enhancement items
// (tblEnhancement) and asset status periods (tblAssetStatus), each under one acquisition ID. Each
// writer is one unit of work that joins the caller's transaction, so a failure leaves no
// half-written rows.
#include "entry/frmAcq.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsClaims.h"
#include "engine/clsExpenditure.h"
#include "engine/clsExpenditures.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "startup/modSetupGlobal.h"

using modSetupGlobal::objActiveDetails;

namespace {

// -1 stands for the active acquisition.
qint32 SaveID(qint32 lngSaveAsID)
{
    return lngSaveAsID == -1 ? objActiveDetails->ID() : lngSaveAsID;
}

// A connection of the writer's own to the main database file, closed however the writer ends.
class OwnConnection {
public:
    OwnConnection() : database(objActiveDetails->OpenOwnConnection()) {}
    ~OwnConnection()
    {
        if (database.IsOpen())
            database.Close();
    }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

    db::Database database;
};

} // namespace

void frmAcq::SaveClaimData(qint32 lngSaveAsID)
{
    OwnConnection connection;
    const qint32 id = SaveID(lngSaveAsID);
    db::Transaction unit(connection.database, QStringLiteral("SaveClaimData"));
    db::Recordset rs = connection.database.OpenRecordset(QStringLiteral("Select * from tblClaims where acqID = %1").arg(id));
    if (rs.EOF_())
        rs.AddNew();
    else
        rs.Edit();
    const clsClaims &c = *objClaims;
    const auto set = [&rs](const char *name, const vb::Variant &value) { rs.Fields(QLatin1String(name)).SetValue(value); };
    set("acqID", id);
    set("s165", c.s165());
    set("selS165", c.selS165());
    set("s260", c.s260());
    set("selS260", c.selS260());
    set("s152", c.s152());
    set("selS152", c.selS152());
    set("retrelief", c.PreviousRetRelief());
    set("retReliefIndexedGain", c.PreviousIndexedGain());
    set("selRetRelief", c.selRetRelief());
    set("HoldOverBprop", c.HoldOverBusinessPercent());
    set("RollOverBprop", c.RollOverBusinessPercent());
    set("RetirementBprop", c.RetirementBusinessPercent());
    set("PreviousEntRelief", c.PreviousEntRelief());
    set("selEntRelief", c.selEntRelief());
    set("EntreGainToUse", c.EntreGainToUse());
    set("EntreBalance", c.EntreBalance());
    set("SelOverrideGain", c.ovrdgain());
    rs.Update();
    rs.Close();
    unit.Commit();
}

void frmAcq::saveEnhancementExpenditures(qint32 lngSaveAsID)
{
    db::Database &database = objActiveDetails->dbMain;
    const qint32 id = SaveID(lngSaveAsID);
    db::Transaction unit(database, QStringLiteral("saveEnhancementExpenditures"));
    db::Recordset rs = database.OpenRecordset(QStringLiteral("Select * from tblEnhancement where AcqID = %1").arg(id));
    while (!rs.EOF_()) {
        rs.Delete();
        rs.MoveNext();
    }
    for (const auto &item : objExpenditures->expenditures()) {
        rs.AddNew();
        rs.Fields(QStringLiteral("AcqID")).SetValue(id);
        rs.Fields(QStringLiteral("Date")).SetValue(item->expenditureDate());
        rs.Fields(QStringLiteral("Value")).SetValue(item->expenditureValue());
        rs.Update();
    }
    rs.Close();
    unit.Commit();
}

void frmAcq::saveAssetStatus(qint32 lngSaveAsID)
{
    db::Database &database = objActiveDetails->dbMain;
    const qint32 id = SaveID(lngSaveAsID);
    db::Transaction unit(database, QStringLiteral("saveAssetStatus"));
    database.Execute(QStringLiteral("DELETE from tblAssetStatus where AcqID = %1").arg(id));
    // Opened only to add rows: the rows of the ID, none after the deletion.
    db::Recordset rs = database.OpenRecordset(QStringLiteral("Select * from tblAssetStatus where AcqID = %1").arg(id));
    for (const auto &period : objAssetStatuses->assets()) {
        rs.AddNew();
        rs.Fields(QStringLiteral("AcqID")).SetValue(id);
        rs.Fields(QStringLiteral("lngChngNo")).SetValue(period->ChainNumber());
        rs.Fields(QStringLiteral("dtMin")).SetValue(period->DateMin());
        rs.Fields(QStringLiteral("dtMax")).SetValue(period->DateMax());
        rs.Fields(QStringLiteral("Business")).SetValue(period->Business());
        rs.Update();
    }
    rs.Close();
    unit.Commit();
}
