// The designed controls of the main window: menus, toolbar and status bar.
#include "shell/frmMDI.h"

#include "platform/ui/UiConstants.h"
#include "shell/CentreOnScreen.h"

#include <QApplication>
#include <QStyle>

namespace {

// The pictures come from the Qt style in use, so the toolbar follows the look of the platform and
// needs no image resources of its own.
QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

// The size is set before CentreOnScreen, so the 0, 0 position is only provisional. The calls then
// create the top-level menus in the order File, Data, Reports, Tools, Window, Help, Test. Toolbar
// and status bar are given the same width of 14400 as the window.
void frmMDI::Design()
{
    Move(0, 0, 14400, 10200);
    CentreOnScreen(*this);
    DesignFileMenu();
    DesignDataMenu();
    DesignReportsMenu();
    DesignToolsMenus();
    DesignToolbar();
    DesignStatus();
    // Keeps the recently used acquisitions: frmOptions sets its length and ties it to mnuLast, and
    // frmOpen hands it the save name of an acquisition it has opened, not a file path.
    tavryFile.Create({{QStringLiteral("RegistryKeyPath"), QStringLiteral("Software\\Quorvex Software\\Tavry\\")},
                      {QStringLiteral("TrueFile"), false}});
    // The interval is set while the timer is off, so whoever needs it only has to enable it.
    tmrHorrible.setInterval(10);
    tmrHorrible.setEnabled(false);
}

// Close, Save, Save As and Replicate start disabled, in step with the toolbar, while New, Open,
// Delete and Exit can be used at once.
void frmMDI::DesignFileMenu()
{
    mnuFile.Create(*this, "&File");
    mnuNew.Create(mnuFile, "&New");
    mnuOpen.Create(mnuFile, "&Open...");
    mnuClose.Create(mnuFile, "&Close");
    mnuClose.setEnabled(false);
    mnuDash1.Create(mnuFile, "-");
    mnuSave.Create(mnuFile, "&Save");
    mnuSave.setEnabled(false);
    mnuSaveAs.Create(mnuFile, "Save &As...");
    mnuSaveAs.setEnabled(false);
    mnuReplicate.Create(mnuFile, "&Replicate");
    mnuReplicate.setEnabled(false);
    mnuDelete.Create(mnuFile, "&Delete...");
    mnuDash4.Create(mnuFile, "-");
    mnuDash4.setVisible(false);
    mnuPrint.Create(mnuFile, "&Print...");
    mnuPrint.setVisible(false);
    mnuPrint.setEnabled(false);
    // Belongs to the recent entries that follow. The options dialog shows it when the list has a
    // length above 0 and hides it again at 0.
    mnuDash2.Create(mnuFile, "-");
    mnuDash2.setVisible(false);
    // A menu array, created here with element 0 only. The element is hidden and has no caption
    // until the recent list is set up from the whole array, and its place between mnuDash2 and
    // mnuDash3 is where the recent names belong.
    mnuLast.Create(0, mnuFile, "");
    mnuLast[0].setVisible(false);
    mnuDash3.Create(mnuFile, "-");
    mnuExit.Create(mnuFile, "E&xit");
    mnuTesting.Create(mnuFile, "Test");
    mnuTesting.setVisible(false);
}

void frmMDI::DesignReportsMenu()
{
    // Shown while an acquisition window is active; "All..." and the sub-reports are never shown.
    mnuReports.Create(*this, "&Reports");
    mnuReports.setVisible(false);
    mnuAllReports.Create(mnuReports, "All...");
    // Hidden entries here still get their Click handlers in BindWorkingsReports, so making one
    // visible is enough to use it.
    mnuAllReports.setVisible(false);
    mnuMainReport.Create(mnuReports, "Create Main &Report...");
    mnuPrintReport.Create(mnuReports, "&Print Main Report...");
    mnudashRep1.Create(mnuReports, "-");
    mnuOptimiseRep.Create(mnuReports, "Create &Optimisation Report...");
    // The two optimisation entries are disabled one by one, whereas the main report entries rely
    // on the whole menu being hidden.
    mnuOptimiseRep.setEnabled(false);
    mnuPrintOptimiseRep.Create(mnuReports, "Print Optimisation Report...");
    mnuPrintOptimiseRep.setEnabled(false);
    mnuSubIndexation.Create(mnuReports, "Sub report - Indexation...");
    mnuSubIndexation.setVisible(false);
    mnuSubRetirement.Create(mnuReports, "Sub report - Retirement");
    mnuSubRetirement.setVisible(false);
    mnuSubTaper.Create(mnuReports, "Sub report - Taper relief");
    mnuSubTaper.setVisible(false);
}

// Builds four top-level menus, not just Tools: Window, Help and the hidden Test follow.
void frmMDI::DesignToolsMenus()
{
    mnuTools.Create(*this, "&Tools");
    mnuOptimise.Create(mnuTools, "O&ptimise...");
    mnuOptimise.setEnabled(false);
    mnuDashtools.Create(mnuTools, "-");
    mnuEditClientDetails.Create(mnuTools, "&Delete Client...");
    mnuDashtools2.Create(mnuTools, "-");
    Options.Create(mnuTools, "&Options...");
    mnuDashtools3.Create(mnuTools, "-");
    mnuBackup.Create(mnuTools, "Backup...");
    mnuRestore.Create(mnuTools, "Restore...");
    mnutdash2.Create(mnuTools, "-");
    // The separator is hidden together with the two entries below it; otherwise the menu would end
    // in a bare line.
    mnutdash2.setVisible(false);
    mnuRecordResults.Create(mnuTools, "Record Results");
    mnuRecordResults.setVisible(false);
    mnuShowVariations.Create(mnuTools, "Show Variations");
    mnuShowVariations.setVisible(false);

    mnuWindow.Create(*this, "&Window");
    mnuTileHorz.Create(mnuWindow, "Tile &Horizontally");
    mnuTileVert.Create(mnuWindow, "Tile &Vertically");
    mnuCascade.Create(mnuWindow, "&Cascade");
    // Makes Window the menu that lists the open child windows, below its three arrangement
    // commands.
    setWindowList(mnuWindow);

    mnuHelp.Create(*this, "&Help");
    mnuPelmarHelp.Create(mnuHelp, "&Pelmar Help");
    dash100.Create(mnuHelp, "-");
    mnuAbout.Create(mnuHelp, "&About Pelmar...");

    mnuTest.Create(*this, "Test");
    // Hiding the top-level menu hides Form and Info with it, so they need no setting of their own.
    mnuTest.setVisible(false);
    mnuTestForm.Create(mnuTest, "Form");
    mnuTestInfo.Create(mnuTest, "Info");
}

// A button's key does double duty: it is the name Buttons() finds the button by and also its tag.
// Renaming a key in the table therefore means changing the lookups below too.
void frmMDI::DesignToolbar()
{
    struct ButtonDesign {
        const char *key;
        const char *tooltip;
        QStyle::StandardPixmap image;
    };
    const ButtonDesign buttons[] = {
        {"New", "New disposal", QStyle::SP_FileIcon},
        {"Open", "Open disposal", QStyle::SP_DirOpenIcon},
        {"Save", "Save disposal", QStyle::SP_DialogSaveButton},
        {"Replicate", "Replicate selected portfolio", QStyle::SP_FileLinkIcon},
        {"Optimise", "Optimise disposal date", QStyle::SP_BrowserReload},
        {"Print", "Print report", QStyle::SP_DialogApplyButton},
        {"Report", "Produce report", QStyle::SP_FileDialogDetailedView},
        {"Help", "Help", QStyle::SP_MessageBoxQuestion},
    };
    tlbTop.Create(*this, 0, 0, 14400, 450);
    // The image size is set before the loop adds the first icon.
    tlbTop.setImageSize(24);
    for (const ButtonDesign &b : buttons) {
        ui::ToolbarButton &button = tlbTop.AddButton(b.key, {}, standardIcon(b.image));
        button.setTag(b.key);
        button.setToolTipText(b.tooltip);
    }
    // Nothing to save, replicate or optimise until an acquisition window says so.
    tlbTop.Buttons("Save").setEnabled(false);
    tlbTop.Buttons("Replicate").setEnabled(false);
    tlbTop.Buttons("Optimise").setEnabled(false);
    // Print and Report wait as well, which leaves New, Open and Help as the buttons enabled from
    // the start.
    tlbTop.Buttons("Print").setEnabled(false);
    tlbTop.Buttons("Report").setEnabled(false);
}

void frmMDI::DesignStatus()
{
    // The alignment is in place before Create, so the bar docks to the lower edge of the window
    // and the 0, 0 given there is not where it ends up.
    picBot.setAlign(ui::vbAlignBottom);
    picBot.Create(*this, 0, 0, 14400, 390);
    picBot.setBorderStyle(0);
    // The label ends at 90 + 7000 = 7090 and the progress bar runs from 10000 to 14200, so both
    // fit the 14400 wide bar without touching.
    lblStatus.Create(picBot, 90, 75, 7000, 255);
    lblStatus.setCaption("Ready");
    pbStatus.Create(picBot, 10000, 60, 4200, 270);
    pbStatus.setMin(0);
    pbStatus.setMax(100);
    // Text1 and Text2 share one spot at the left edge, over the start of the status label, so
    // showing either would cover part of it.
    Text1.Create(picBot, 0, 0, 600, 285);
    Text1.setVisible(false);
    Text2.Create(picBot, 0, 0, 600, 285);
    Text2.setVisible(false);
}
