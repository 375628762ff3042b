/*
 * Runs the main window from start to close: it wires menus, toolbar and timer to their handlers,
 * takes the start-up steps, keeps the status bar and asks about a backup before the window goes.
 * Commands pass through RunCommand, which raises m_commandDepth while one runs; the timer and the
 * close question read the same count, so work that lets events run is not interrupted by a second
 * command, a prompt or a shut-down. The active acquisition is reached through the shared
 * objActiveDetails, which may be null. Form_Load ends with the open dialog, and Form_Unload stops
 * the timer before it releases the shared objects.
 */
#include "shell/frmMDI.h"

#include "activestate/clsActiveDetails.h"
#include "backup/IVaultry.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/Application.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "reports/clsReport.h"
#include "reports/frmOptimise.h"
#include "shell/ActiveDetails.h"
#include "shell/HandlerGuard.h"
#include "shell/frmAboutNew.h"
#include "shell/frmClients.h"
#include "shell/frmOpen.h"
#include "shell/frmOptions.h"
#include "shell/frmTest.h"
#include "startup/PelmarSettings.h"
#include "startup/ProgramEnd.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <QApplication>

using modSetupGlobal::objActiveDetails;

namespace {

const QString kLoadProcName = QStringLiteral("MDIForm_Load");
// Path/file access error.
constexpr int kPathFileAccess = 75;
const QString kReportWorkbook = QStringLiteral("/Pelmar Report.xls");

// Counts the commands running, for the life of a scope.
class DepthScope {
public:
    // A counter rather than a flag, because the raises nest: a save chosen from the menu takes it
    // from 0 to 1 in RunCommand and to 2 in SaveData, and the end of the save leaves 1 until the
    // command returns.
    explicit DepthScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthScope() { --m_depth; }

private:
    int &m_depth;
};

// Sets a flag for the life of a scope.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag outright instead of restoring its earlier value, so two scopes on the same
    // flag must not nest.
    ~FlagScope() { m_flag = false; }

private:
    bool &m_flag;
};

// A step of the load step; an access failure of a file (75, or 70 as this platform reports a file
// it may not delete) is passed over without a message.
void runLoadStep(const std::function<void()> &step, bool fileStep = false)
{
    // The inner handler sees the error first: 75 ends any step quietly, 70 does so when fileStep
    // is set, and other numbers go on to the error box. For example, 70 from a clean-up query is
    // shown, while 70 from deleting the workbook is not.
    const int answer = ui::runWithErrorBox(kLoadProcName, [&] {
        try {
            step();
        } catch (const vb::RuntimeError &error) {
            if (error.number() == kPathFileAccess || (fileStep && error.number() == files::ErrPermissionDenied))
                return;
            throw;
        }
    });
    if (answer != 0)
        modSetupGlobal::intResponse = static_cast<qint16>(answer);
    if (answer == ui::vbAbort)
        modSetupGlobal::EndProgram();
}

// A Boolean setting read with a default of True ("AutoAnnual", "BackupOnExit").
bool settingOn(const QString &key)
{
    // A key that was never stored counts as on, since the default text goes through the same
    // conversion.
    return vb::CBool(vb::Variant(PelmarSettings::Get(key, QStringLiteral("True"))));
}

// True when a box or a modal window of the program is up: nothing else may ask the user then.
bool questionOnScreen()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

class frmMDI &frmMDI()
{
    return ui::FormRegistry::instance<class frmMDI>();
}

frmMDI::frmMDI() : MdiForm(QStringLiteral("frmMDI"))
{
    BindEvents();
}

// Defined here, where the backup interface is included: the header merely declares
// Vaultry::_clsMain, and unique_ptr needs the complete type to delete it.
frmMDI::~frmMDI() = default;

// Entries that start work go through RunCommand under their own handler name, which is handed to
// the error handling. Window arrangement, help and the status label bypass it, so they also
// respond while a command runs.
void frmMDI::BindEvents()
{
    mnuNew.Click = [this] { RunCommand(QStringLiteral("mnuNew_Click"), [] { ActiveDetails().NewAcquisition(); }); };
    mnuOpen.Click = [this] { RunCommand(QStringLiteral("mnuOpen_Click"), [this] { OpenFromMenu(); }); };
    mnuClose.Click = [this] { RunCommand(QStringLiteral("mnuClose_Click"), [this] { mnuClose_Click(); }); };
    mnuSave.Click = [this] { RunCommand(QStringLiteral("mnuSave_Click"), [this] { SaveData(); }); };
    mnuSaveAs.Click = [this] { RunCommand(QStringLiteral("mnuSaveAs_Click"), [this] { mnuSaveAs_Click(); }); };
    mnuReplicate.Click = [this] {
        RunCommand(QStringLiteral("mnuReplicate_Click"), [this] { ReplicateActiveAcquisition(); });
    };
    mnuDelete.Click = [this] { RunCommand(QStringLiteral("mnuDelete_Click"), [this] { mnuDelete_Click(); }); };
    mnuLast.On(&ui::Menu::Click, [this](int Index) {
        RunCommand(QStringLiteral("mnuLast_Click"), [this, Index] { mnuLast_Click(Index); });
    });
    // Not a command itself: the close asks its own question and refuses while a command runs.
    mnuExit.Click = [this] { HandlerGuard::Run(QStringLiteral("mnuExit_Click"), [this] { Unload(); }); };
    mnuEditClientDetails.Click = [this] {
        RunCommand(QStringLiteral("mnuEditClientDetails_Click"), [] { frmClients().Show(ui::vbModal); });
    };
    mnuMainReport.Click = [this] { RunCommand(QStringLiteral("mnuMainReport_Click"), [this] { MainReportOfActiveChild(false); }); };
    mnuPrintReport.Click = [this] { RunCommand(QStringLiteral("mnuPrintReport_Click"), [this] { MainReportOfActiveChild(true); }); };
    mnuOptimiseRep.Click = [this] {
        RunCommand(QStringLiteral("mnuOptimiseRep_Click"), [this] { OptimisationReportOfActiveAcquisition(false); });
    };
    mnuPrintOptimiseRep.Click = [this] {
        RunCommand(QStringLiteral("mnuPrintOptimiseRep_Click"), [this] { OptimisationReportOfActiveAcquisition(true); });
    };
    mnuOptimise.Click = [this] {
        RunCommand(QStringLiteral("mnuOptimise_Click"), [] { frmOptimise().Show(ui::vbModal); });
    };
    Options.Click = [this] { RunCommand(QStringLiteral("Options_Click"), [] { frmOptions().Show(ui::vbModal); }); };
    mnuBackup.Click = [this] { RunCommand(QStringLiteral("mnuBackup_Click"), [this] { BackupOrRestore(true); }); };
    mnuRestore.Click = [this] { RunCommand(QStringLiteral("mnuRestore_Click"), [this] { BackupOrRestore(false); }); };
    mnuRecordResults.Click = [this] {
        RunCommand(QStringLiteral("mnuRecordResults_Click"), [this] { mnuRecordResults_Click(); });
    };
    mnuShowVariations.Click = [this] {
        RunCommand(QStringLiteral("mnuShowVariations_Click"), [this] { ShowVariations(); });
    };
    mnuTesting.Click = [this] { RunCommand(QStringLiteral("mnuTesting_Click"), [] { frmTest().Show(); }); };
    mnuTestForm.Click = [this] { RunCommand(QStringLiteral("mnuTestForm_Click"), [] { frmTest().Show(); }); };
    mnuTileHorz.Click = [this] { Arrange(ui::vbTileHorizontal); };
    mnuTileVert.Click = [this] { Arrange(ui::vbTileVertical); };
    mnuCascade.Click = [this] { Arrange(ui::vbCascade); };
    mnuPelmarHelp.Click = [this] { ShowContextHelp(); };
    mnuAbout.Click = [this] { RunCommand(QStringLiteral("mnuAbout_Click"), [] { frmAboutNew().Show(ui::vbModal); }); };
    tlbTop.ButtonClick = [this](ui::ToolbarButton &Button) {
        RunCommand(QStringLiteral("tlbTop_ButtonClick"), [this, &Button] { tlbTop_ButtonClick(Button); });
    };
    lblStatus.Change = [this] { lblStatus_Change(); };
    // Hiding the separator is unconditional, but showing it depends on the ActiveFileList setting,
    // so it stays hidden when that is 0.
    tavryFile.ListNowEmpty = [this] { mnuDash2.setVisible(false); };
    tavryFile.ListNowHasItems = [this] {
        if (vb::CInt(vb::Variant(PelmarSettings::Get(QStringLiteral("ActiveFileList"), QStringLiteral("0")))) != 0)
            mnuDash2.setVisible(true);
    };
    tmrHorrible.Tick = [this] { HandlerGuard::RunQuietly([this] { tmrHorrible_Timer(); }); };
    BindDataMenu();
    BindWorkingsReports();
}

// Drops the command, rather than queueing it, when another is running. The count is raised before
// the guard is entered and falls when the scope ends, so a command that fails does not leave the
// menus dead.
void frmMDI::RunCommand(const QString &name, const std::function<void()> &command)
{
    if (m_commandDepth > 0)
        return;
    DepthScope running(m_commandDepth);
    HandlerGuard::Run(name, command);
}

// ---- Load ----

void frmMDI::Form_Load()
{
    // Each step has its own error box, so a failing step need not stop the later ones. The order
    // matters: clean-up runs before the user can open an acquisition, the report object exists
    // before a report can be chosen, and the window is shown before the modal dialog.
    modSetupGlobal::strProcName = kLoadProcName;
    runLoadStep([this] { setBackColor(vb::CLng(StandardFunctions::StandardColour())); });
    runLoadStep([this] { DeleteReportWorkbook(); }, true);
    DeveloperTrace(QStringLiteral("Testing Mode initialised"));
    runLoadStep([this] { ShowDeveloperMenus(); });
    runLoadStep([this] { InitialiseRecentFiles(); });
    runLoadStep([this] { modSetupGlobal::SetMainCaption([this](const QString &caption) { setCaption(caption); }); });
    DeveloperTrace(QStringLiteral("Running the clean-up queries"));
    runLoadStep([this] { RunCleanUpQueries(); });
    runLoadStep([] { CreateReportObject(); });
    runLoadStep([this] { Show(); });
    runLoadStep([] { frmOpen().Show(ui::vbModal); });
}

void frmMDI::DeleteReportWorkbook()
{
    // Testing for the file first makes a missing workbook no error. Access failures are left to
    // the callers, Form_Load and Form_Unload, which pass over 75 and 70.
    const QString workbook = files::Application::path() + kReportWorkbook;
    if (files::fileExists(workbook))
        files::deleteFile(workbook);
}

void frmMDI::ShowDeveloperMenus()
{
    if (PelmarSettings::Get(QStringLiteral("User"), QStringLiteral("0")) == QLatin1String("0"))
        return;
    mnuRecordResults.setVisible(true);
    mnuShowVariations.setVisible(true);
    mnuTest.setVisible(true);
    mnuTesting.setVisible(true);
    mnutdash2.setVisible(true);
}

void frmMDI::InitialiseRecentFiles()
{
    if (vb::CInt(vb::Variant(PelmarSettings::Get(QStringLiteral("ActiveFileList"), QStringLiteral("0")))) == 0)
        return;
    DeveloperTrace(QStringLiteral("Initialising the recent files"));
    tavryFile.InitialiseMenu(QStringLiteral("pelmar"), mnuLast);
    tavryFile.setMaxTextLength(20);
    DeveloperTrace(QStringLiteral("Recent files initialised"));
}

// The queries are stored in the database and run by name, one after the other; an error in one
// leaves the loop, so those after it wait for the next start.
void frmMDI::RunCleanUpQueries()
{
    // Child rows whose acquisition has gone (a deleted client's acquisitions leave theirs behind).
    for (const char *query : {"DeleteLooseAssetStatus", "DeleteLooseEnhancements", "DeleteLooseClaims"})
        ActiveDetails().dbMain.QueryDefs(QString::fromLatin1(query)).Execute();
}

void frmMDI::CreateReportObject()
{
    modSetupGlobal::objReport = std::make_shared<clsReport>();
    modSetupGlobal::objReport->ReportFilePath(files::Application::path() + QStringLiteral("/database"));
    modSetupGlobal::objReport->FilePassword(QString());
}

void frmMDI::DeveloperTrace(const QString &text)
{
    if (PelmarSettings::WhoIsTest())
        ui::MsgBox(text, ui::vbOKOnly, QStringLiteral("Programmers Debug"));
}

void frmMDI::Form_Resize()
{
    Text1.setText(QString::number(vb::CLng(Height())));
    Text2.setText(QString::number(vb::CLng(Width())));
    // The progress bar keeps to the right-hand end of the status bar.
    const double right = picBot.Width() - pbStatus.Width() - 120;
    // For example, a status bar 9000 wide with a progress bar of 2000 gives 9000 - 2000 - 120 =
    // 6880 as the left edge. When the result does not lie right of the label's left edge, the bar
    // stays where it was.
    if (right > lblStatus.Left())
        pbStatus.setLeft(right);
}

// ---- Status and progress ----

void frmMDI::ProgressIncrease(qint16 ToValue)
{
    if (ToValue > 100)
        ToValue = 100;
    if (ToValue <= 0) {
        if (pbStatus.Value() < 100)
            pbStatus.setValue(pbStatus.Value() + 1);
    } else {
        pbStatus.setValue(ToValue);
    }
    // Clicks and timer ticks can arrive here, in the middle of the caller's work; a caller that
    // must not be interrupted keeps m_commandDepth raised.
    ui::DoEvents();
}

void frmMDI::lblStatus_Change()
{
    // An empty caption is the signal that work has finished. Should writing Ready raise this event
    // again, the caption is no longer empty and the second pass just lets events run.
    if (lblStatus.Caption().isEmpty()) {
        lblStatus.setCaption(QStringLiteral("Ready"));
        pbStatus.setValue(0);
    }
    ui::DoEvents();
}

void frmMDI::EnableDisableReportDependingOnAssetStatus()
{
    // The controls keep their state unless an acquisition window is in front; then one asset
    // status period is enough to enable them, and none disables them.
    Form *child = ActiveForm();
    if (!child || child->Name() != QLatin1String("frmAcq") || !objActiveDetails)
        return;
    frmAcq *acquisition = objActiveDetails->ActiveAcquisition();
    if (!acquisition)
        return;
    SetReportButtons(!acquisition->AssetStatuses()->assets().isEmpty());
}

void frmMDI::SetReportButtons(bool enabled)
{
    mnuReports.setEnabled(enabled);
    // Toolbar buttons are numbered from 1. They are matched by Key here but by Tag in
    // tlbTop_ButtonClick, so a new report button needs both.
    for (int i = 1; i <= tlbTop.ButtonCount(); ++i) {
        ui::ToolbarButton &button = tlbTop.Buttons(i);
        if (button.Key() == QLatin1String("Print") || button.Key() == QLatin1String("Report")
            || button.Key() == QLatin1String("Optimise"))
            button.setEnabled(enabled);
    }
}

// ---- Timer ----

void frmMDI::tmrHorrible_Timer()
{
    // One question at a time: no tick works while its own question, another box or a command is up.
    if (m_tickRunning || m_commandDepth > 0 || questionOnScreen())
        return;
    FlagScope running(m_tickRunning);
    frmAcq *acquisition = objActiveDetails ? objActiveDetails->ActiveAcquisition() : nullptr;
    if (!acquisition)
        return;
    acquisition->blnLoaded = true;
    // A switched-off setting or an empty exemption box returns without setting the done flag, so a
    // later tick tries again once that changes.
    if (!settingOn(QStringLiteral("AutoAnnual")) || blnAutoCheckedForThisClient
        || acquisition->txtAnnualExemption.Text().isEmpty())
        return;
    // The acquisition's exemption is compared with the default its window gives. Either answer
    // completes the check, so No keeps the saved figure without the question coming back at the
    // next tick.
    if (vb::CDbl(acquisition->objAcq->AnnualExemption()) != acquisition->DefaultAnnualExemption()) {
        const int answer = ui::MsgBox(QStringLiteral("The annual exemption for this disposal date does not matched the "
                                                     "saved value. Would you like to update it?"),
                                      ui::vbQuestion + ui::vbYesNo, QStringLiteral("Annual Exemption"));
        if (answer == ui::vbYes)
            acquisition->SetDefaultAnnualExemption();
    }
    blnAutoCheckedForThisClient = true;
}

// ---- Help ----

void frmMDI::ShowContextHelp()
{
    // The help file set at start-up opens at its start: a desktop viewer takes no context number.
    HandlerGuard::RunQuietly([] {
        const QString helpFile = files::Application::helpFile();
        if (helpFile.isEmpty())
            ui::MsgBox(QStringLiteral("No help is installed for Pelmar."), ui::vbInformation);
        else
            ui::openUrl(helpFile);
    });
}

// ---- Shut-down ----

void frmMDI::Form_QueryUnload(bool &Cancel, int UnloadMode)
{
    (void)UnloadMode;
    // A command that lets events run (a save) is not cut off by a close.
    if (m_commandDepth > 0) {
        Cancel = true;
        return;
    }
    HandlerGuard::Run(QStringLiteral("MDIForm_QueryUnload"), [this, &Cancel] {
        if (!settingOn(QStringLiteral("BackupOnExit")))
            return;
        const int answer = ui::MsgBox(QStringLiteral("Do you wish to take a Backup now?"),
                                      ui::vbQuestion + ui::vbYesNoCancel, QStringLiteral("Backup"));
        if (answer == ui::vbCancel) {
            Cancel = true;
            return;
        }
        if (answer == ui::vbYes) {
            // The close did not come through RunCommand, so the count is raised by hand: timer
            // questions, other commands and a second close are held off while the backup has the
            // database closed.
            DepthScope running(m_commandDepth);
            BackupOrRestore(true);
        }
    });
}

void frmMDI::Form_Unload(bool &Cancel)
{
    (void)Cancel;
    // Stopped first, so no tick reaches the active details while they are being released.
    tmrHorrible.setEnabled(false);
    HandlerGuard::RunQuietly([this] {
        objActiveDetails.reset();
        // The report object's office ends with the program.
        modSetupGlobal::objReport.reset();
        try {
            DeleteReportWorkbook();
        } catch (const vb::RuntimeError &error) {
            if (error.number() != kPathFileAccess && error.number() != files::ErrPermissionDenied)
                throw;
        }
    });
    // The run ends with its main window.
    QCoreApplication::exit(0);
}
