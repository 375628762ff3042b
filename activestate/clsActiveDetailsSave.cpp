// Saving the active acquisition, and the clients and client lists.
#include "activestate/clsActiveDetails.h"

#include "activestate/CollectionErrors.h"
#include "activestate/DeveloperTrace.h"
#include "engine/clsAssetStatuses.h"
#include "entry/frmAcq.h"
#include "platform/basic/DateFunctions.h"
#include "platform/basic/NumericText.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Interaction.h"
#include "startup/StandardFunctions.h"

#include <limits>

namespace {

// An amount box's figure in double precision, 0 when it holds no number: kept to the penny.
double amountOf(const QString &text)
{
    return vb::parseNumericText(text).value_or(0);
}

// Whether a row already holds the save name.
bool SaveNameTaken(db::Database &database, const QString &name)
{
    // The name goes in as a parameter, so quotes in it need no escaping.
    db::Recordset rs = database.OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE strSaveTitle = ?"), {name});
    const bool taken = !rs.EOF_();
    rs.Close();
    return taken;
}

// The day number of a date box's own text; error 13 when it holds no date.
vb::Date BoxDate(const prjDateTB::DateText &box)
{
    return vb::Date(box.CActualDateLong(box.Text()));
}

// Whether the client row holds exactly these values, so that writing them would change nothing.
bool HoldsClient(db::Recordset &rs, const QString &name, const QString &reference, bool individual)
{
    // The positions follow the column order of EnsureClient's SELECT: strClient, strRef,
    // Individual. Changing that order means changing these too.
    return rs.Fields(0).Value() == vb::Variant(name) && rs.Fields(1).Value() == vb::Variant(reference) &&
           rs.Fields(2).Value() == vb::Variant(individual);
}

} // namespace

// Saves the active window and returns false only when the user gives no save name. The Individual
// argument merely picks the fallback client in WriteAcquisitionRow; the client's own status is
// taken from cmbStatus.
bool clsActiveDetails::SaveData(bool Individual, bool SaveAs)
{
    if (!frmActiveAcquisition)
        CollectionErrors::raiseObjectNotSet();
    frmAcq &w = *frmActiveAcquisition;
    DeveloperTrace(QStringLiteral("Save 1"));
    // The control that has the focus leaves it, so that its value has reached the calculation.
    w.txtHidden.setVisible(true);
    // Two moves are needed: if txtDescription already has the focus, setting it there again would
    // not make it leave. The hidden box has to be visible for the moment in which it takes the
    // focus.
    w.txtHidden.SetFocus();
    w.txtDescription.SetFocus();
    w.txtHidden.setVisible(false);

    db::Recordset existing =
        dbMain.OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE ID = %1").arg(lngActiveID));
    const bool stored = !existing.EOF_();
    existing.Close();

    const QString clientName = w.cmbClientName.Value();
    const QString clientRef = w.cmbClientRef.Value();
    // Only index 1 means not individual; a list with nothing selected counts as individual.
    const bool individualClient = w.cmbStatus.ListIndex() != 1;
    // An existing row is edited only by a plain save of a stored acquisition. A first save and a
    // Save-As both add a row and therefore need a name.
    const bool newRow = !stored || SaveAs;
    // The name is settled before the transaction begins, so no transaction is held open while the
    // user is typing.
    QString settledName;
    if (newRow) {
        // A Save-As starts from the current name, which the stored row normally holds already, so
        // the user is offered a numbered form of it. A first save starts from client and
        // reference: "A" and "B1" give "A B1".
        settledName = AskSaveName(SaveAs ? strSaveName : clientName + QStringLiteral(" ") + clientRef);
        if (settledName.isEmpty()) {
            // A cancelled save still keeps the client.
            db::Transaction unit(dbMain, QStringLiteral("SaveData client"));
            EnsureClient(clientName, clientRef, individualClient);
            unit.Commit();
            return false;
        }
    }

    // The first save of a new acquisition keeps the ID its window has had; a Save-As copy of a
    // stored row takes one that no window holds.
    const qint32 rowID = stored && SaveAs ? ids.NewRowID(dbMain) : lngActiveID;
    // The mark is taken before anything is written, so that the save's own changes fall after it.
    const auto listsMark = clientLists.mark(dbMain);
    bool clientWritten = false;
    {
        db::Transaction unit(dbMain, QStringLiteral("SaveData"));
        // The client goes first, because WriteAcquisitionRow finds the client's ID by looking up
        // its reference. Both share one transaction, so an error in the second does not leave the
        // first committed alone.
        clientWritten = EnsureClient(clientName, clientRef, individualClient);
        db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = %1").arg(rowID));
        WriteAcquisitionRow(w, rs, newRow, rowID, settledName, Individual);
        rs.Close();
        unit.Commit();
    }
    // The acquisition's own rows do not change the client lists: with many clients, reading
    // them again would cost more than the save.
    if (!clientWritten)
        clientLists.keepSince(dbMain, listsMark);
    DeveloperTrace(QStringLiteral("Save 2"));

    // The boxes are put back to these texts afterwards, whatever the refilled lists have selected.
    const QString keptName = w.cmbClientName.Value();
    const QString keptRef = w.cmbClientRef.Value();
    FillClientCombo();
    w.cmbClientName.setValue(keptName);
    w.cmbClientRef.setValue(keptRef);
    // A Save-As leaves the window with the name and ID it had; the copy exists only in the
    // database.
    if (newRow && !SaveAs)
        SetSaveName(settledName);
    return true;
}

// Fills one row of tblAcquisition from the window's boxes. For an edit, rs must already stand on
// the row; for a new one it only supplies the columns. The caller owns the transaction and closes
// rs. A box without a valid date raises an error before Update, so the row is not written.
void clsActiveDetails::WriteAcquisitionRow(frmAcq &w, db::Recordset &rs, bool newRow, qint32 rowID,
                                           const QString &settledName, bool Individual)
{
    const auto set = [&rs](const char *name, const vb::Variant &value) { rs.Fields(QLatin1String(name)).SetValue(value); };
    if (newRow) {
        // Save name, creation time and ID are set only here, so later saves leave them unchanged.
        rs.AddNew();
        set("strSaveTitle", settledName);
        set("dtCreated", vb::Now());
        set("ID", rowID);
    } else {
        rs.Edit();
    }

    db::Recordset client =
        dbMain.OpenRecordset(QStringLiteral("SELECT ID FROM tblClient WHERE strRef = ?"), {w.cmbClientRef.Value()});
    // The lookup can come up empty, since EnsureClient files a client without a name under a
    // number and not under the reference in the box. The row then gets client ID 1 or 7, depending
    // on Individual.
    const vb::Variant clientID = client.EOF_() ? vb::Variant(Individual ? 1 : 7) : client.Fields(0).Value();
    client.Close();
    set("lngClientID", clientID);
    set("dtModified", vb::Now());

    set("dtDate", BoxDate(w.dtxAcquisition));
    set("sngCost", w.txtAcqCost.Text());
    set("sngIncidentalCosts", amountOf(w.txtAcqIncidental.Text()));
    set("dtDisposal", BoxDate(w.dtxDisposal));
    set("sngDisposalValue", w.txtProceeds.Text());
    set("sngIncidentalDisposalCosts", amountOf(w.txtDispIncidental.Text()));
    set("sngTaxRate", w.cmbTaxRate.Text());
    set("strDescription", w.txtDescription.Text());
    set("sngAnnualExemption", amountOf(w.txtAnnualExemption.Text()));
    set("sngLoses", amountOf(w.txtLoses.Text()));
    set("dbl1982Value", amountOf(w.txt1982.Text()));
    set("blnRebase", w.chkRebasing.Value() == ui::vbChecked);
    set("dtBusinessQual", w.AssetStatuses() ? w.AssetStatuses()->BusinessQualifyingStartDate() : vb::Date(0));
    // Text that is no number leaves dblRelief untouched, while the amounts read through amountOf
    // become 0.
    const std::optional<double> relief = vb::parseNumericText(w.txtRelief.Text());
    if (relief)
        set("dblRelief", *relief);

    // The child rows are saved under rowID, not the window's ID, so a Save-As copy gets rows of
    // its own. An error in any of these calls skips the Update below.
    w.SaveClaimData(rowID);
    w.saveEnhancementExpenditures(rowID);
    w.saveAssetStatus(rowID);
    rs.Update();
}

// Returns a name that no row held when it was checked, or an empty string when the user backs out.
QString clsActiveDetails::AskSaveName(const QString &startingName)
{
    QString suggestion = startingName;
    // Each suggestion is built from the starting name, so numbers do not pile up. With X and X(1)
    // taken, the loop tries X, then X(1), then stops at X(2), which is free.
    for (qint16 n = 1; SaveNameTaken(dbMain, suggestion); ++n) {
        // Raised before ++n could pass the largest 16-bit value.
        if (n == std::numeric_limits<qint16>::max())
            vb::RuntimeError::raise(vb::ErrOverflow);
        suggestion = startingName + QStringLiteral("(") + QString::number(n) + QStringLiteral(")");
    }
    for (;;) {
        QString answer = ui::InputBox(QStringLiteral("Please enter an acquisition save name"), QStringLiteral("Save Disposal"),
                                      suggestion);
        // A cancelled box returns an empty string, so confirming an empty box counts as cancelling
        // too.
        if (answer.isEmpty())
            return QString();
        // Replaced before the check, so the name tested is the one that will be stored: Year's
        // becomes Year`s.
        answer.replace(QLatin1Char('\''), QLatin1Char('`'));
        if (!SaveNameTaken(dbMain, answer))
            return answer;
        const int choice = ui::MsgBox(QStringLiteral("The saved file '") + answer +
                                          QStringLiteral("' already exists. Please select a different name"),
                                      ui::vbExclamation + ui::vbOKCancel, QStringLiteral("Duplicate file name"));
        if (choice != ui::vbOK)
            return QString();
        // The refused name is offered again as typed, for the user to alter; it is not numbered.
        suggestion = answer;
    }
}

// Returns true when a client row was written, which tells SaveData that the client lists may have
// changed. The reference is the key: a known reference with another name or status has its row
// overwritten, not a second one added.
bool clsActiveDetails::EnsureClient(const QString &strClientName, const QString &strClientRef, bool blnIndividual)
{
    db::Recordset rs;
    QString reference = strClientRef;
    if (!strClientName.isEmpty() && !strClientRef.isEmpty()) {
        rs = dbMain.OpenRecordset(QStringLiteral("SELECT strClient, strRef, Individual FROM tblClient WHERE strRef = ?"),
                                  {strClientRef});
        if (rs.EOF_()) {
            rs.AddNew();
        } else if (HoldsClient(rs, strClientName, strClientRef, blnIndividual)) {
            // Returning without a write lets SaveData keep the lists it has already read.
            rs.Close();
            return false;
        } else {
            rs.Edit();
        }
    } else {
        // Without both name and reference no lookup is made; a row is added with a number as its
        // reference, even if a reference was entered.
        rs = dbMain.OpenRecordset(QStringLiteral("SELECT strClient, strRef, Individual FROM tblClient"));
        // The count before any move: 1 while the table holds rows, else 0.
        reference = QString::number(rs.EOF_() ? 0 : rs.RecordCount());
        rs.AddNew();
    }
    rs.Fields(QStringLiteral("strClient")).SetValue(strClientName);
    rs.Fields(QStringLiteral("strRef")).SetValue(reference);
    rs.Fields(QStringLiteral("Individual")).SetValue(blnIndividual);
    rs.Update();
    rs.Close();
    return true;
}

// Refills both client boxes while keeping what they show. Without an active window it does
// nothing, so callers need not check first.
void clsActiveDetails::FillClientCombo()
{
    if (!blnHasActiveAcquisition || !frmActiveAcquisition)
        return;
    frmAcq &w = *frmActiveAcquisition;
    const ClientLists::Lists &clients = clientLists.read(dbMain);
    // Both texts are read before SetItems replaces the lists they may have been chosen from.
    const QString keptName = w.cmbClientName.Value();
    const QString keptRef = w.cmbClientRef.Value();
    w.cmbClientName.SetItems(clients.names);
    w.cmbClientRef.SetItems(clients.references);
    LoopUntilFindStringInComboThenSetAndExit(w.cmbClientName, keptName);
    if (keptRef == QLatin1String("Default Individual"))
        w.cmbClientRef.setValue(QString());
    else
        LoopUntilFindStringInComboThenSetAndExit(w.cmbClientRef, keptRef);
    // A client typed in but not yet stored is in neither list; its text is put back here when the
    // search has left the box empty.
    if (w.cmbClientName.Value().isEmpty() && !keptName.isEmpty())
        w.cmbClientName.setValue(keptName);
    if (w.cmbClientRef.Value().isEmpty() && !keptRef.isEmpty())
        w.cmbClientRef.setValue(keptRef);
}
