// Recording the window's displayed results in the verification database.
#include "entry/frmAcq.h"

#include "platform/ui/Interaction.h"
#include "shell/VerificationDatabase.h"

// Stores the texts shown in the window as one row of tblVerification, identified by the window
// caption and the running version's three numbers. An existing row is overwritten only after a
// Yes; otherwise both the recordset and the database are closed with nothing written. The values
// are the displayed captions, not recalculated figures, so the window must already show its final
// results.
void frmAcq::recordResults()
{
    db::Database store = VerificationDatabase::Open();
    const VerificationDatabase::Version version = VerificationDatabase::RunningVersion();
    const QString name = Caption();
    // The caption is bound as a parameter, so a quote in it cannot break the statement.
    db::Recordset rs = store.OpenRecordset(QStringLiteral("Select * from tblVerification where acquisition = ? "
                                                          "and appmajor = %1 and appminor = %2 and apprevision = %3")
                                               .arg(version.major)
                                               .arg(version.minor)
                                               .arg(version.revision),
                                           {name});
    if (rs.EOF_()) {
        rs.AddNew();
    } else {
        if (ui::MsgBox(QStringLiteral("This version is already recorded, do you want to overwrite?"), ui::vbYesNo)
            != ui::vbYes) {
            rs.Close();
            store.Close();
            return;
        }
        rs.Edit();
    }
    // Paired by position with ResultFields(): the order must match, and that list may not exceed
    // these 18 entries, or the loop below reads past the array.
    const QString results[] = {
        lblProceeds[1].Caption(),
        lblIncidentalDisposalCosts[1].Caption(),
        lblNetProceeds[1].Caption(),
        lblAcquisitionCost[1].Caption(),
        lblIncidentalAcquisitionCosts[1].Caption(),
        lblEnhancementExpenditure.Caption(),
        lblAcqSubTotal[1].Caption(),
        lblGainB4IndexAllow[1].Caption(),
        lblIndexationAllowance[1].Caption(),
        lblIndexGain[1].Caption(),
        txtRelief.Text(),
        lblGainBeforeTaper[1].Caption(),
        lblTaperRelief[1].Caption(),
        lblChargeableGain[1].Caption(),
        lblAnnualExemption[1].Caption(),
        lblGainTaxable[1].Caption(),
        lblPelmar[1].Caption(),
        strDueDate,
    };
    rs[QStringLiteral("appmajor")].SetValue(static_cast<qint16>(version.major));
    rs[QStringLiteral("appminor")].SetValue(static_cast<qint16>(version.minor));
    rs[QStringLiteral("apprevision")].SetValue(static_cast<qint16>(version.revision));
    rs[QStringLiteral("Acquisition")].SetValue(name);
    int i = 0;
    for (const VerificationDatabase::ResultField &result : VerificationDatabase::ResultFields())
        rs[result.field].SetValue(results[i++]);
    // The values set since AddNew or Edit reach the table only here.
    rs.Update();
    rs.Close();
    store.Close();
}
