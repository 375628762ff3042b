// New, open and load of an acquisition into a window of its own.
#include "activestate/clsActiveDetails.h"

#include "activestate/DeveloperTrace.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/files/Application.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"
#include "startup/modSetupGlobal.h"
#include "updater/INorrow.h"

namespace {

// A step of the load is carried out at most this often before the load gives up.
constexpr int kLoadAttempts = 3;

// An amount of the row as the entry boxes show it; nothing for a field that holds nothing.
QString amountText(const vb::Variant &value)
{
    // The format has no decimal places, so a stored 1234.56 is shown as 1,235.
    return value.isNull() ? QString() : vb::Format(vb::CDbl(value), QStringLiteral("#,##0"));
}

// A null date gives an empty box; 5 April 1998 is shown as 05/04/1998.
QString dateText(const vb::Variant &value)
{
    return value.isNull() ? QString() : vb::Format(value, QStringLiteral("dd/mm/yyyy"));
}

} // namespace

// Opens an empty window under an ID that has no row yet. The row is written, with that same ID, by
// the first SaveData that gets a save name.
void clsActiveDetails::NewAcquisition()
{
    DeveloperTrace(QStringLiteral("New 1"));
    // Nothing is inserted here. SaveData later finds no row with this ID and so treats the save as
    // a first one.
    const qint32 lngID = ids.PredictNewID(dbMain);
    const std::shared_ptr<frmAcq> window = AddWindow(lngID);
    try {
        window->ChildLoadID(lngID);
    } catch (...) {
        // No window is shown for an acquisition that could not be set up.
        RemoveEntry(QString::number(lngID));
        // The caller still gets the error, and frmActiveAcquisition has not yet been pointed at
        // the failed window.
        throw;
    }
    DeveloperTrace(QStringLiteral("New 2"));
    // Made active directly: whether an acquisition counts as active is left as it was.
    frmActiveAcquisition = window.get();
    SetSaveName(QString());
    // Index 0 stands for an individual, the same coding that FillFormFromRecord writes and
    // SaveData reads.
    window->cmbStatus.setListIndex(0);
    SetActiveID(lngID);
    SetSaveName(QString());
    FillClientCombo();
    DeveloperTrace(QStringLiteral("New 3"));
}

// Turns a save name into an ID and leaves the rest to LoadAcquisition. A name that no row holds
// opens nothing and shows no message.
void clsActiveDetails::OpenAcquisition(const QString &acqName)
{
    const QString swapFile = files::Application::path() + QLatin1Char('/') + QLatin1String(Norrow::kStageTwoFileName);
    // This comes before the lookup, so the file goes even when the name turns out to be unknown.
    if (files::fileExists(swapFile))
        files::deleteFile(swapFile);
    DeveloperTrace(QStringLiteral("Open 1"));
    // The name is passed as a parameter, so an apostrophe in it cannot break the statement.
    db::Recordset rs =
        dbMain.OpenRecordset(QStringLiteral("SELECT ID FROM tblAcquisition WHERE strSaveTitle = ?"), {acqName});
    const bool found = !rs.EOF_();
    // The 0 is only a filler: LoadAcquisition is called only when a row was found.
    const qint32 lngID = found ? vb::CLng(rs.Fields(0).Value()) : 0;
    rs.Close();
    if (found) {
        DeveloperTrace(QStringLiteral("Open 2"));
        LoadAcquisition(lngID);
    }
}

// Ends in one of three ways: with no row the save name is cleared and no window opens; an open
// acquisition gets the focus; otherwise a new window is taken through the steps below, or closed
// again if one of them keeps failing.
void clsActiveDetails::LoadAcquisition(qint32 lngID)
{
    db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT strSaveTitle FROM tblAcquisition WHERE ID = %1").arg(lngID));
    const bool stored = !rs.EOF_();
    rs.Close();
    if (!stored) {
        SetSaveName(QString());
        return;
    }
    // An acquisition already open is only brought to the front.
    if (IndexOfKey(QString::number(lngID)) >= 0) {
        AcquisitionFocusChange(lngID);
        return;
    }
    const std::shared_ptr<frmAcq> window = AddWindow(lngID);
    // Each step is retried by itself, so a failure while filling the form does not run ChildLoadID
    // again. The order matters: FillFormFromRecord and FillClientCombo work on
    // frmActiveAcquisition, FillClientCombo returns at once while blnHasActiveAcquisition is
    // false, and it keeps the client that the form filling has put into the boxes.
    const std::function<void()> steps[] = {
        [&] { frmActiveAcquisition = window.get(); },
        [&] { window->ChildLoadID(lngID); },
        [&] {
            blnHasActiveAcquisition = true;
            SetActiveID(lngID);
        },
        [&] { FillFormFromRecord(lngID); },
        [&] { FillClientCombo(); },
        [&] { window->DoActivation(); },
    };
    for (const auto &step : steps) {
        // The first step that fails on all its attempts ends the load; the steps after it are not
        // run.
        if (!RunLoadStep(step)) {
            AbandonLoad(window);
            return;
        }
    }
}

// Returns true as soon as the step succeeds and false after the last failed attempt. A retry
// starts the step from its beginning, so a step must bear being run again after stopping halfway.
// Only vb::RuntimeError counts as a failed attempt; any other exception passes straight to the
// caller.
bool clsActiveDetails::RunLoadStep(const std::function<void()> &step)
{
    // The loop needs no end condition, because the last attempt returns either way. A step that
    // fails twice and then succeeds shows two messages and returns true.
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return true;
        } catch (const vb::RuntimeError &e) {
            QString text = QString::number(e.number()) + QStringLiteral(": ") + e.description();
            const bool last = attempt == kLoadAttempts;
            if (last)
                text += QStringLiteral("\nThe acquisition could not be opened, so its window has been closed.");
            ui::MsgBox(text, ui::vbCritical + ui::vbOKOnly);
            if (last)
                return false;
        }
    }
}

void clsActiveDetails::AbandonLoad(const std::shared_ptr<frmAcq> &window)
{
    // Nothing of the user's is in a window that never finished loading: it closes without its
    // questions, and its saved rows stay as they are.
    const bool wasActive = frmActiveAcquisition == window.get();
    // The loop must stop after takeAt, which shortens the list it is walking. The caller's shared
    // pointer keeps the window alive for the calls below.
    for (qsizetype i = 0; i < colAcq.size(); ++i) {
        if (colAcq[i].second == window) {
            releaseLater(colAcq.takeAt(i).second);
            break;
        }
    }
    if (window->Visible())
        window->Hide();
    // If another window has become active in the meantime, it stays active and untouched.
    if (!wasActive)
        return;
    // The closed window gives up its place before another is activated, so a failing activation
    // does not leave it there.
    SetActiveForm(nullptr);
    if (!colAcq.isEmpty()) {
        try {
            colAcq.first().second->DoActivation();
        } catch (const vb::RuntimeError &) {
            // The remaining window is activated again when the user next goes to it.
        }
    }
}

// Fills the window in frmActiveAcquisition, whatever its own ID, so the caller must set that
// pointer first. OpenReplica relies on this: it passes the parent's ID while the replica is the
// active window.
void clsActiveDetails::FillFormFromRecord(qint32 lngID)
{
    // Both tables must match, so an acquisition whose client row is missing also yields no row and
    // ends in the message below.
    db::Recordset rs = dbMain.OpenRecordset(
        QStringLiteral("SELECT dtDate, sngCost, sngIncidentalCosts, dtDisposal, sngDisposalValue, sngLoses, "
                       "sngIncidentalDisposalCosts, sngTaxRate, strDescription, sngAnnualExemption, ")
        + QStringLiteral(" strRef, strClient, Individual, dbl1982Value, blnRebase, dblRelief  ")
        + QStringLiteral("FROM tblAcquisition, tblClient ") + QStringLiteral("WHERE tblacquisition.ID = ")
        + QString::number(lngID) + QStringLiteral(" AND tblClient.ID = lngClientID"));
    if (rs.EOF_()) {
        rs.Close();
        ui::MsgBox(QStringLiteral("The original parent acquisition has been deleted.\nReplicas must be based on a current "
                                  "acquisition."),
                   ui::vbCritical + ui::vbOKOnly, QStringLiteral("Cannot create replica"));
        return;
    }
    frmAcq &w = *frmActiveAcquisition;
    // Reads from the current row each time it is called, so the recordset must stay open until the
    // last box is filled.
    const auto field = [&rs](const char *name) { return rs.Fields(QLatin1String(name)).Value(); };

    if (!field("strClient").isNull())
        w.cmbClientName.setValue(vb::CStr(field("strClient")));
    w.cmbClientRef.setValue(modSetupGlobal::NullToString(field("strRef")));
    // A null counts as not individual and selects index 1.
    const bool individual = !field("Individual").isNull() && vb::CBool(field("Individual"));
    w.cmbStatus.setListIndex(individual ? 0 : 1);
    w.dtxDisposal.setText(dateText(field("dtDisposal")));
    // The calculation gets the field's own value, null included, not the text made for the box.
    w.objAcq->DisposalDate(field("dtDisposal"));
    const bool rebase = !field("blnRebase").isNull() && vb::CBool(field("blnRebase"));
    w.chkRebasing.setValue(rebase ? ui::vbChecked : ui::vbUnchecked);
    w.txt1982.setText(amountText(field("dbl1982Value")));
    w.dtxAcquisition.setText(dateText(field("dtDate")));
    w.txtAcqCost.setText(amountText(field("sngCost")));
    w.txtAcqIncidental.setText(amountText(field("sngIncidentalCosts")));
    w.txtProceeds.setText(amountText(field("sngDisposalValue")));
    w.txtDispIncidental.setText(amountText(field("sngIncidentalDisposalCosts")));
    const vb::Variant rate = field("sngTaxRate");
    const QString rateText = rate.isNull() ? QString() : vb::singleText(vb::CSng(rate));
    w.cmbTaxRate.setText(rateText);
    w.Text1.setText(rateText);
    w.txtDescription.setText(modSetupGlobal::NullToString(field("strDescription")));
    w.txtAnnualExemption.setText(amountText(field("sngAnnualExemption")));
    w.txtLoses.setText(amountText(field("sngLoses")));
    const vb::Variant relief = field("dblRelief");
    // A null or zero relief leaves the box as it is, whereas a zero in the other amounts is
    // written as 0.
    if (!relief.isNull() && vb::CDbl(relief) != 0)
        w.txtRelief.setText(amountText(relief));
    rs.Close();
}
