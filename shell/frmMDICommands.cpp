// The main window's commands that change or read stored data.
#include "shell/frmMDI.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "components/loaddata/ISelvane.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "reports/clsReport.h"
#include "reports/frmOptimise.h"
#include "shell/ActiveDetails.h"
#include "shell/frmOpen.h"
#include "startup/modSetupGlobal.h"

namespace {

// For commands that cannot go on without an acquisition window: with none active it raises an
// error, which ends the command. mnuClose_Click and MainReportOfActiveChild test for the window
// themselves and do nothing instead.
frmAcq &activeAcquisition()
{
    frmAcq *window = ActiveDetails().ActiveAcquisition();
    if (!window)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    return *window;
}

} // namespace

void frmMDI::OpenFromMenu()
{
    // The flag is up for the whole life of the modal dialog, and the local object's destructor
    // clears it even when showing the dialog throws.
    modSetupGlobal::blnOpenFromMenu = true;
    struct Reset {
        ~Reset() { modSetupGlobal::blnOpenFromMenu = false; }
    } reset;
    frmOpen().Show(ui::vbModal);
}

void frmMDI::mnuClose_Click()
{
    // As the window's own close: it may ask to save, and may stay open.
    if (frmAcq *window = ActiveDetails().ActiveAcquisition())
        window->Unload();
}

void frmMDI::tlbTop_ButtonClick(ui::ToolbarButton &Button)
{
    // This already runs inside RunCommand, so it calls the methods directly; a menu handler that
    // goes through RunCommand would be dropped as a second command. The tag chooses the action,
    // and one not listed here ends in the error box.
    const QString tag = Button.Tag();
    if (tag == QLatin1String("New"))
        ActiveDetails().NewAcquisition();
    else if (tag == QLatin1String("Open"))
        OpenFromMenu();
    else if (tag == QLatin1String("Save"))
        SaveData();
    else if (tag == QLatin1String("Replicate"))
        ReplicateActiveAcquisition();
    else if (tag == QLatin1String("Optimise"))
        frmOptimise().Show(ui::vbModal);
    else if (tag == QLatin1String("Print"))
        MainReportOfActiveChild(true);
    else if (tag == QLatin1String("Report"))
        MainReportOfActiveChild(false);
    else if (tag == QLatin1String("Help"))
        ShowContextHelp();
    else
        ui::MsgBox(QStringLiteral("Error - button not supported"), ui::vbCritical, QStringLiteral("Pelmar Error"));
}

void frmMDI::SaveData()
{
    // Also when an acquisition window saves as it closes, no command starts while the save lets
    // events run.
    ++m_commandDepth;
    // Lowers the count on leaving, also when no acquisition window is active and activeAcquisition
    // throws. Routing the save through RunCommand instead would drop it when a menu or the toolbar
    // has already raised the count.
    struct Done {
        int &depth;
        ~Done() { --depth; }
    } done{m_commandDepth};
    frmAcq &window = activeAcquisition();
    // The stages are shown before anything is written: the acquisition row and its child rows are
    // written together by the one unit of work of the main data, so a save that fails or is
    // cancelled part way leaves the stored acquisition as it was.
    ProgressIncrease(15);
    lblStatus.setCaption(QStringLiteral("Saving claims data..."));
    ProgressIncrease(30);
    lblStatus.setCaption(QStringLiteral("Saving enhancement data..."));
    ProgressIncrease(45);
    lblStatus.setCaption(QStringLiteral("Saving asset status..."));
    ProgressIncrease(60);
    lblStatus.setCaption(QStringLiteral("Saving main data..."));
    const QString status = window.cmbStatus.Text();
    // The first argument below tells Individual (true) from Trust (false); the second is false
    // here and true for Save As. With another status nothing is written and this stays false.
    bool saved = false;
    if (status == QLatin1String("Individual"))
        saved = ActiveDetails().SaveData(true, false);
    else if (status == QLatin1String("Trust"))
        saved = ActiveDetails().SaveData(false, false);
    else
        ui::MsgBox(QStringLiteral("Unknown disposal type"), ui::vbCritical, QStringLiteral("Internal Error"));
    // The change marks are cleared after a successful save alone, so after a failed or cancelled
    // one ActiveAcquisitionChangedSinceSave still sees them.
    if (saved) {
        window.objAcq->blnClaimsChanged = false;
        window.objAcq->blnAssetsChanged = false;
        window.objAcq->blnExpenditureChanged = false;
    }
    ProgressIncrease(90);
    lblStatus.setCaption(QStringLiteral("Updating display..."));
    tavryFile.FileLoaded(window.Caption());
    mnuReplicate.setEnabled(true);
    mnuOptimise.setEnabled(true);
    ProgressIncrease(100);
    // Must follow the step to 100: an empty caption makes lblStatus_Change write Ready and set the
    // bar back to 0.
    lblStatus.setCaption(QString());
    mnuReports.setVisible(window.AllowSave());
    SetReportButtons(window.AllowSave());
}

void frmMDI::mnuSaveAs_Click()
{
    // Takes the same choice by status as SaveData, with the second argument true and without the
    // staged progress.
    const QString status = activeAcquisition().cmbStatus.Text();
    if (status == QLatin1String("Individual"))
        ActiveDetails().SaveData(true, true);
    else if (status == QLatin1String("Trust"))
        ActiveDetails().SaveData(false, true);
    else
        ui::MsgBox(QStringLiteral("Unknown acquisition type"), ui::vbCritical, QStringLiteral("Internal Error"));
}

bool frmMDI::ActiveAcquisitionChangedSinceSave()
{
    frmAcq &window = activeAcquisition();
    return window.objAcq->blnExpenditureChanged || !window.HasAcquisitionDataBeenSaved() || window.objAcq->blnAssetsChanged
           || window.objAcq->blnClaimsChanged;
}

void frmMDI::ReplicateActiveAcquisition()
{
    if (ActiveAcquisitionChangedSinceSave()) {
        // No is the default button, so pressing Enter at once does not replicate outdated data.
        const int answer = ui::MsgBox(
            QStringLiteral("The replicate function replicates the set of data that was last saved for a disposal.\n"
                           "This disposal has changed since it was last saved. Do you still wish to proceed?"),
            ui::vbExclamation + ui::vbYesNo + ui::vbDefaultButton2, QStringLiteral("Replicate previous data"));
        if (answer == ui::vbNo)
            return;
    }
    // Kept before the call because replicating can bring another window forward; the second
    // activeAcquisition() below looks the window up again and puts the caption on the one active
    // by then.
    const QString assetType = activeAcquisition().lblAssetGeneral.Caption();
    ActiveDetails().ReplicateAcquisition(QString());
    activeAcquisition().lblAssetGeneral.setCaption(assetType);
}

void frmMDI::mnuDelete_Click()
{
    const auto picker = com::createObjectAs<Selvane::_LoadData>(QString::fromLatin1(Selvane::kLoadDataProgId));
    db::Database &dbMain = ActiveDetails().dbMain;
    // The join leaves out acquisitions whose client row is missing. IDmain, the acquisition's ID,
    // is the column named to the picker, and its choice is used as that ID below.
    db::Recordset rs = dbMain.OpenRecordset(
        QStringLiteral("SELECT DISTINCT tblAcquisition.ID AS IDmain,  tblAcquisition.strSaveTitle AS File,  "
                       "tblclient.strRef AS ClientRef, ")
        + QStringLiteral("tblclient.strClient AS Client, tblAcquisition.dtCreated AS Created, "
                         "tblAcquisition.dtModified AS Modified  ")
        + QStringLiteral("FROM tblClient, tblAcquisition WHERE tblAcquisition.lngClientID = tblClient.ID"));
    const vb::Variant chosen = picker->LoadRecords(QStringLiteral("Delete Client"), rs, QStringLiteral("IDmain"), false,
                                                   QStringLiteral("Pelmar Almont"));
    rs.Close();
    // A choice comes back as text, so another type or an empty text counts as nothing chosen.
    if (chosen.type() != vb::VarType::String || chosen.get<QString>().isEmpty())
        return;
    // Acquisition IDs travel as 32-bit numbers.
    const qint32 id = vb::CLng(chosen);
    // The converted number, not the chosen text, goes into this statement and the deletion: a
    // choice of "42" becomes 42 and the filter WHERE ID = 42.
    db::Recordset title =
        dbMain.OpenRecordset(QStringLiteral("SELECT strSaveTitle FROM tblAcquisition WHERE ID = ") + QString::number(id));
    const QString saveTitle = title.EOF_() ? QString() : modSetupGlobal::NullToString(title.Fields(0).Value());
    title.Close();
    const int answer = ui::MsgBox(QStringLiteral("Are you sure you wish to delete '") + saveTitle + QStringLiteral("'?"),
                                  ui::vbExclamation + ui::vbYesNo + ui::vbDefaultButton2,
                                  QStringLiteral("Delete Acquisition?"));
    if (answer != ui::vbYes)
        return;
    // The row and its claims, enhancement and asset status rows go together or not at all.
    db::Transaction unit(dbMain, QStringLiteral("DeleteAcquisition"));
    db::QueryDef query =
        dbMain.CreateQueryDef(QString(), QStringLiteral("DELETE * FROM tblAcquisition WHERE ID = ") + QString::number(id));
    query.Execute();
    query.Close();
    modSetupGlobal::DeleteAcquisitionChildren(dbMain, id);
    // Nothing is final before this: an error in deleting the row or in DeleteAcquisitionChildren
    // leaves the scope without a commit.
    unit.Commit();
}

void frmMDI::mnuLast_Click(int Index)
{
    // The caption may be a shortened form, as InitialiseRecentFiles limits the text to 20, so the
    // full name is looked up. FileLoaded comes last, so an open that throws does not touch the
    // recent list.
    const QString name = tavryFile.RealFileName(mnuLast[Index].Caption());
    ActiveDetails().OpenAcquisition(name);
    tavryFile.FileLoaded(name);
}

void frmMDI::BackupOrRestore(bool blnBackup)
{
    // The component takes 0 for a backup and 1 for a restore. The database path is read next,
    // while the database is still open.
    const qint16 job = blnBackup ? 0 : 1;
    const QString databasePath = ActiveDetails().dbMain.Name();
    // The component works on the file itself: the database stays closed until it returns.
    ActiveDetails().dbMain.Close();
    try {
        // Created at the first backup or restore and kept for later ones; when creation throws,
        // the pointer stays empty and the next call tries again.
        if (!objBackup)
            objBackup = com::createObjectAs<Vaultry::_clsMain>(QString::fromLatin1(Vaultry::kClsMainProgId));
        objBackup->BackupRestore(job, QStringLiteral("Pelmar"), databasePath, QStringLiteral("Pelmar.mdb"),
                                 QStringLiteral("Pelmar.mdb"), settings::InstallationSettings().databasePassword(),
                                 QStringLiteral("Pelmar"));
    } catch (const vb::RuntimeError &) {
        // Also when the component cannot be run, the database is open again afterwards.
        modSetupGlobal::OpenMainDatabase();
        // Thrown on after the reopening, so the failure still reaches the guard of the menu
        // command or of the close question.
        throw;
    }
    modSetupGlobal::OpenMainDatabase();
}

void frmMDI::MainReportOfActiveChild(bool PrintReport)
{
    auto *window = dynamic_cast<frmAcq *>(ActiveForm());
    if (!window || window->Name() != QLatin1String("frmAcq") || !modSetupGlobal::objReport)
        return;
    // The pointer comes back also when the report fails.
    struct Pointer {
        bool busy;
        ~Pointer()
        {
            if (busy)
                ui::Screen::setMousePointer(ui::vbDefault);
        }
    } pointer{!PrintReport};
    if (pointer.busy)
        ui::Screen::setMousePointer(ui::vbHourglass);
    modSetupGlobal::objReport->MainReport(*window, PrintReport);
}

void frmMDI::OptimisationReportOfActiveAcquisition(bool PrintReport)
{
    auto *child = dynamic_cast<frmAcq *>(ActiveForm());
    if (!child || !modSetupGlobal::objReport)
        return;
    // Yes repeats the search first, No reports the candidates already held, and Cancel makes no
    // report. An unchanged acquisition goes straight to the report.
    if (ActiveAcquisitionChangedSinceSave()) {
        const int answer = ui::MsgBox(QStringLiteral("Data has changed since you last ran the optimise function.\n"
                                                     "Do you wish to run it again?"),
                                      ui::vbQuestion + ui::vbYesNoCancel, QStringLiteral("Outdated Optimisation"));
        if (answer == ui::vbCancel)
            return;
        if (answer == ui::vbYes)
            ActiveDetails().OptimisedDisposalDate(-1);
    }
    // The search may have opened the optimal scenario as the active window: the report stays with
    // the window it was chosen from and the candidates its search left there.
    modSetupGlobal::objReport->OptimisationReport(*child, child->objAcq->colOptimised, PrintReport);
}
