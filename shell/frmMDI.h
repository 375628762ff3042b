#pragma once

#include "components/filemenulist/FileMenuList.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace Vaultry {
class _clsMain;
}

/**
 * The program's main window: the MDI parent of every acquisition window, with the menus, the toolbar
 * tlbTop, the status label lblStatus with its progress bar pbStatus, and the 10 ms timer tmrHorrible.
 * Its load step finishes the start (clean-up queries, the open dialog); its close asks the backup
 * question and its unload releases the active-details object. Menus and toolbar act on the active
 * acquisition window; the acquisition windows switch them on and off.
 *
 *     frmMDI().lblStatus.setCaption("Saving claims data...");
 *     frmMDI().ProgressIncrease(15);      // lets pending window events run
 *     frmMDI().lblStatus.setCaption("");  // "Ready", bar empty
 *
 * The commands report a failure of their own in a box and leave the window open; only the load step
 * shows the standard error box (Abort there ends the program).
 */
class frmMDI : public ui::MdiForm {
public:
    frmMDI();
    ~frmMDI() override;

    // The annual-exemption check of the timer has been made; cleared when an acquisition window
    // unloads or the option changes.
    bool blnAutoCheckedForThisClient = false;

    // Sets the progress bar: above 100 is 100; 0 or less steps it by 1 while below 100; then lets
    // pending window events run.
    void ProgressIncrease(qint16 ToValue);
    // The staged save of the active acquisition: its child rows, then its main row.
    void SaveData();
    // Enables the report controls of the active acquisition window when it has asset status periods.
    void EnableDisableReportDependingOnAssetStatus();

    // ---- Menus ----
    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuNew{this, "mnuNew"};
    ui::Menu mnuOpen{this, "mnuOpen"};
    ui::Menu mnuClose{this, "mnuClose"};
    ui::Menu mnuDash1{this, "mnuDash1"};
    ui::Menu mnuSave{this, "mnuSave"};
    ui::Menu mnuSaveAs{this, "mnuSaveAs"};
    ui::Menu mnuReplicate{this, "mnuReplicate"};
    ui::Menu mnuDelete{this, "mnuDelete"};
    ui::Menu mnuDash4{this, "mnuDash4"};
    ui::Menu mnuPrint{this, "mnuPrint"};
    ui::Menu mnuDash2{this, "mnuDash2"};
    // The recent entries; item 0 is designed, the recent-files control makes the others.
    ui::ControlArray<ui::Menu> mnuLast{this, "mnuLast"};
    ui::Menu mnuDash3{this, "mnuDash3"};
    ui::Menu mnuExit{this, "mnuExit"};
    ui::Menu mnuTesting{this, "mnuTesting"};

    ui::Menu mnuData{this, "mnuData"};
    ui::Menu mnuIndexation{this, "mnuIndexation"};
    ui::Menu mnuTaper{this, "mnuTaper"};
    ui::Menu mnuTaperB{this, "mnuTaperB"};
    ui::Menu mnuDisposalPre6April{this, "mnuDisposalPre6April"};
    ui::Menu mnutblTaperBdisp05042000acq050498{this, "mnutblTaperBdisp05042000acq050498"};
    ui::Menu mnutblTaperBdisp05042000acqLatest{this, "mnutblTaperBdisp05042000acqLatest"};
    ui::Menu mnuDisposalPost5April{this, "mnuDisposalPost5April"};
    ui::Menu mnutblTaperBdisp05042002acq050498{this, "mnutblTaperBdisp05042002acq050498"};
    ui::Menu mnutblTaperBdisp05042002acqLatest{this, "mnutblTaperBdisp05042002acqLatest"};
    ui::Menu mnuDisposalPost5April2002{this, "mnuDisposalPost5April2002"};
    ui::Menu mnuTaperNB{this, "mnuTaperNB"};
    ui::Menu mnuTaperNBAcq170398{this, "mnuTaperNBAcq170398"};
    ui::Menu mnuTaperNBacq050498{this, "mnuTaperNBacq050498"};
    ui::Menu mnuTaperNBacqPost050498{this, "mnuTaperNBacqPost050498"};
    ui::Menu mnuReports{this, "mnuReports"};
    ui::Menu mnuAllReports{this, "mnuAllReports"};
    ui::Menu mnuMainReport{this, "mnuMainReport"};
    ui::Menu mnuPrintReport{this, "mnuPrintReport"};
    ui::Menu mnudashRep1{this, "mnudashRep1"};
    ui::Menu mnuOptimiseRep{this, "mnuOptimiseRep"};
    ui::Menu mnuPrintOptimiseRep{this, "mnuPrintOptimiseRep"};
    ui::Menu mnuSubIndexation{this, "mnuSubIndexation"};
    ui::Menu mnuSubRetirement{this, "mnuSubRetirement"};
    ui::Menu mnuSubTaper{this, "mnuSubTaper"};

    ui::Menu mnuTools{this, "mnuTools"};
    ui::Menu mnuOptimise{this, "mnuOptimise"};
    ui::Menu mnuDashtools{this, "mnuDashtools"};
    ui::Menu mnuEditClientDetails{this, "mnuEditClientDetails"};
    ui::Menu mnuDashtools2{this, "mnuDashtools2"};
    ui::Menu Options{this, "Options"};
    ui::Menu mnuDashtools3{this, "mnuDashtools3"};
    ui::Menu mnuBackup{this, "mnuBackup"};
    ui::Menu mnuRestore{this, "mnuRestore"};
    ui::Menu mnutdash2{this, "mnutdash2"};
    ui::Menu mnuRecordResults{this, "mnuRecordResults"};
    ui::Menu mnuShowVariations{this, "mnuShowVariations"};

    ui::Menu mnuWindow{this, "mnuWindow"};
    ui::Menu mnuTileHorz{this, "mnuTileHorz"};
    ui::Menu mnuTileVert{this, "mnuTileVert"};
    ui::Menu mnuCascade{this, "mnuCascade"};

    ui::Menu mnuHelp{this, "mnuHelp"};
    ui::Menu mnuPelmarHelp{this, "mnuPelmarHelp"};
    ui::Menu dash100{this, "dash100"};
    ui::Menu mnuAbout{this, "mnuAbout"};

    ui::Menu mnuTest{this, "mnuTest"};
    ui::Menu mnuTestForm{this, "mnuTestForm"};
    ui::Menu mnuTestInfo{this, "mnuTestInfo"};

    // ---- Toolbar and status ----
    ui::Toolbar tlbTop{this, "tlbTop"};
    ui::PictureBox picBot{this, "picBot"};
    ui::Label lblStatus{this, "lblStatus"};
    ui::ProgressBar pbStatus{this, "pbStatus"};
    // Hidden; receive the window's height and width at every resize.
    ui::TextBox Text1{this, "Text1"};
    ui::TextBox Text2{this, "Text2"};
    ui::Timer tmrHorrible{this, "tmrHorrible"};
    // The recent entries of the File menu: acquisition save names, not files.
    Tavry::FileMenuList tavryFile{this, "tavryFile"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool &Cancel, int UnloadMode) override;
    void Form_Unload(bool &Cancel) override;

private:
    void BindEvents();
    void DesignFileMenu();
    void DesignDataMenu();
    // Binds each Data entry to the rate-table viewer on its table.
    void BindDataMenu();
    void DesignReportsMenu();
    // Binds the hidden entries of the workings reports (frmMDIWorkingsReports.cpp).
    void BindWorkingsReports();
    void DesignToolsMenus();
    void DesignToolbar();
    void DesignStatus();

    // Load step
    void DeleteReportWorkbook();
    void ShowDeveloperMenus();
    void InitialiseRecentFiles();
    void RunCleanUpQueries();
    static void CreateReportObject();
    void DeveloperTrace(const QString &text);

    // Commands
    void OpenFromMenu();
    void mnuClose_Click();
    void tlbTop_ButtonClick(ui::ToolbarButton &Button);
    void mnuSaveAs_Click();
    void ReplicateActiveAcquisition();
    void mnuDelete_Click();
    void mnuLast_Click(int Index);
    void BackupOrRestore(bool blnBackup);
    // Records the displayed results of every saved acquisition for the running version, then shows
    // the variations.
    void mnuRecordResults_Click();
    // Shows the show-variations window; a verification database that cannot be read fails first.
    void ShowVariations();
    void ShowContextHelp();
    void lblStatus_Change();
    void tmrHorrible_Timer();
    bool ActiveAcquisitionChangedSinceSave();
    // The main report of the active child when it is an acquisition window; a preview shows the
    // busy pointer while it is made.
    void MainReportOfActiveChild(bool PrintReport);
    // The optimisation report of the active acquisition, after the question whether to run the
    // search again when the acquisition changed since it was saved.
    void OptimisationReportOfActiveAcquisition(bool PrintReport);
    // Enables whichever of the report buttons "Print", "Report" and "Optimise" the toolbar has.
    void SetReportButtons(bool enabled);

    // Runs a command of a menu entry or button; a command started while another runs is dropped
    // (the progress and status updates let clicks through), and its failure is shown in a box.
    void RunCommand(const QString &name, const std::function<void()> &command);

    std::unique_ptr<Vaultry::_clsMain> objBackup;
    int m_commandDepth = 0;
    bool m_tickRunning = false;
};

// The one main window of the run.
class frmMDI &frmMDI();
