// Draws one of each control on a form and an MDI main window, and saves pictures of them, so that a
// person can look at how the controls draw: FormsGallery <folder>.
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MdiForm.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpDown.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStyle>

namespace {

// Fills one form with controls in varied states (checked, chosen, masked, coloured, disabled by
// nothing) for the picture. Nothing here calls Design directly: it is the override through which
// the form base has its controls built.
class frmGallery : public ui::Form {
public:
    frmGallery() : Form("frmGallery") {}

    // Each control is handed the form and its own name. As members they are destroyed in reverse
    // order, all of them before the Form base they point to.
    ui::Label lblName{this, "lblName"};
    ui::TextBox txtName{this, "txtName"};
    ui::TextBox txtDate{this, "txtDate"};
    ui::ComboBox cmbStatus{this, "cmbStatus"};
    ui::ComboBox cmbRate{this, "cmbRate"};
    ui::Frame fraOptions{this, "fraOptions"};
    ui::CheckBox chkRebasing{this, "chkRebasing"};
    ui::OptionButton optQuick{this, "optQuick"};
    ui::OptionButton optExternal{this, "optExternal"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::ListBox lstNames{this, "lstNames"};
    ui::ListView lvwOpen{this, "lvwOpen"};
    ui::Grid flxStatus{this, "flxStatus"};
    ui::TabStrip tabBackUp{this, "tabBackUp"};
    ui::UpDown udOpt{this, "udOpt"};
    ui::TextBox txtMax{this, "txtMax"};
    ui::ProgressBar prgJob{this, "prgJob"};
    ui::PictureBox picBanner{this, "picBanner"};
    ui::Image imgIcon{this, "imgIcon"};
    ui::Label lblResult{this, "lblResult"};

protected:
    void Design() override
    {
        setCaption("Controls");
        // Sizes are in twips, 15 to the pixel, so 10500 by 6600 comes to 700 by 440 pixels.
        Move(0, 0, 10500, 6600);
        picBanner.Create(*this, 120, 120, 10200, 450);
        picBanner.setBackColor(ui::RGB(6, 70, 141));
        lblName.Create(*this, 120, 720, 1200, 285);
        lblName.setCaption("Client Name:");
        txtName.Create(*this, 1350, 690, 2400, 315);
        txtName.setText("Smith & Co");
        txtDate.Create(*this, 1350, 1080, 1275, 315);
        // The mask has ten places and the text below only eight characters, so this box holds a
        // date whose year is half given.
        txtDate.setMask("##/##/####");
        txtDate.setText("06/04/20");
        // The style is set ahead of Create, while the other settings follow it, so it is already
        // known when the control is built.
        cmbStatus.setStyle(ui::vbComboDropdownList);
        cmbStatus.Create(*this, 3900, 690, 1800, 315);
        cmbStatus.AddItem("Individual");
        cmbStatus.AddItem("Trust");
        cmbStatus.setListIndex(0);
        cmbStatus.setBackColor(ui::RGB(255, 255, 192));
        cmbRate.Create(*this, 3900, 1080, 900, 315);
        cmbRate.AddItem("18");
        cmbRate.AddItem("28");
        cmbRate.setText("28");
        fraOptions.Create(*this, 120, 1500, 3600, 1500);
        fraOptions.setCaption("Disposal");
        // The container is the frame, so positions count from the frame and not from the form. The
        // lowest control in it ends at 1000 + 375 = 1375, inside the frame's height of 1500.
        chkRebasing.Create(fraOptions, 150, 300, 2400, 285);
        chkRebasing.setCaption("Rebasing Election");
        chkRebasing.setValue(ui::vbChecked);
        optQuick.Create(fraOptions, 150, 650, 1500, 285);
        optQuick.setCaption("Quick");
        optQuick.setValue(true);
        optExternal.Create(fraOptions, 1700, 650, 1500, 285);
        optExternal.setCaption("External");
        cmdOK.Create(fraOptions, 150, 1000, 1200, 375);
        cmdOK.setCaption("OK");
        cmdOK.setDefault(true);
        lstNames.Create(*this, 3900, 1500, 1800, 1500);
        for (const char *n : {"Adams", "Brown", "Jones", "Smith"})
            lstNames.AddItem(n);
        // The index counts from 0, so 2 selects "Jones".
        lstNames.setListIndex(2);
        lvwOpen.Create(*this, 5850, 690, 4500, 2310);
        lvwOpen.AddColumnHeader("", "Disposal", 1500);
        lvwOpen.AddColumnHeader("", "Client", 1400);
        lvwOpen.AddColumnHeader("", "Date Modified", 1400);
        // AddListItem returns the new row, which lets the second column be filled in the same
        // statement. The row's own text is the first column, so sub-item 1 falls under "Client"
        // and sub-item 2 under "Date Modified". Rows themselves count from 1.
        lvwOpen.AddListItem("K1", "Shares").setSubItems(1, "Smith");
        lvwOpen.ListItems(1).setSubItems(2, "12/03/2004");
        lvwOpen.AddListItem("K2", "Cottage").setSubItems(1, "Jones");
        lvwOpen.ListItems(2).setSubItems(2, "01/02/2009");
        flxStatus.Create(*this, 120, 3150, 4800, 1800);
        // Row 0 holds the column headings and column 0 the row labels, so the data begins at cell
        // 1,1. Row 3 gets no text and is drawn empty.
        flxStatus.setRows(4);
        flxStatus.setCols(3);
        flxStatus.setColWidth(0, 1400);
        flxStatus.setColWidth(1, 1500);
        flxStatus.setColWidth(2, 1500);
        flxStatus.setTextMatrix(0, 1, "Start Date");
        flxStatus.setTextMatrix(0, 2, "End Date");
        flxStatus.setTextMatrix(1, 0, "Business");
        flxStatus.setTextMatrix(1, 1, "06/04/1998");
        flxStatus.setTextMatrix(1, 2, "05/04/2003");
        flxStatus.setTextMatrix(2, 0, "Non Business");
        flxStatus.setTextMatrix(2, 1, "06/04/2003");
        // setTextMatrix names its cell, but the CellForeColor and CellFontBold setters below take
        // none and act on the current cell. Row and Col must therefore be set first, or the red
        // bold format would land elsewhere.
        flxStatus.setRow(2);
        flxStatus.setCol(2);
        flxStatus.setTextMatrix(2, 2, "05/04/2008");
        flxStatus.setCellForeColor(ui::vbRed);
        flxStatus.setCellFontBold(true);
        tabBackUp.Create(*this, 5100, 3150, 5250, 400);
        tabBackUp.AddTab("Quick", "Quick");
        tabBackUp.AddTab("External", "External");
        txtMax.Create(*this, 5100, 3700, 600, 315);
        txtMax.setText("3");
        udOpt.Create(*this, 5700, 3700, 255, 315);
        // The up-down starts at 5700, the right edge of its buddy (5100 + 600), so the two are
        // drawn as one control.
        udOpt.setBuddy(&txtMax);
        prgJob.Create(*this, 6150, 3700, 4200, 315);
        prgJob.setValue(60);
        imgIcon.Create(*this, 5100, 4200, 480, 480);
        imgIcon.setStretch(true);
        lblResult.Create(*this, 5700, 4250, 4000, 285);
        lblResult.setCaption("£12,345");
        lblResult.setFontBold(true);
        lblResult.setForeColor(ui::RGB(0, 0, 160));
        // AutoSize comes last, when the caption and the bold font that decide the size are already
        // set.
        lblResult.setAutoSize(true);
    }
};

class frmMain : public ui::MdiForm {
public:
    frmMain() : MdiForm("frmMDI") {}
    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuNew{this, "mnuNew"};
    ui::Menu mnuWindow{this, "mnuWindow"};
    ui::Menu mnuCascade{this, "mnuCascade"};
    ui::Toolbar tlbTop{this, "tlbTop"};
    ui::PictureBox picBot{this, "picBot"};
    ui::Label lblStatus{this, "lblStatus"};
    ui::ProgressBar pbStatus{this, "pbStatus"};

protected:
    void Design() override
    {
        setCaption("Pelmar");
        Move(0, 0, 12000, 7500);
        setBackColor(ui::RGB(6, 70, 141));
        mnuFile.Create(*this, "&File");
        // A menu is created inside its parent, so mnuFile has to be created before mnuNew, and
        // mnuWindow before mnuCascade.
        mnuNew.Create(mnuFile, "&New");
        mnuWindow.Create(*this, "&Window");
        mnuCascade.Create(mnuWindow, "&Cascade");
        tlbTop.Create(*this, 0, 0, 12000, 420);
        // The icons come from the application's style, so the QApplication must exist before this
        // form is built.
        QStyle *style = QApplication::style();
        tlbTop.AddButton("New", {}, style->standardIcon(QStyle::SP_FileIcon)).setToolTipText("New disposal");
        tlbTop.AddButton("Open", {}, style->standardIcon(QStyle::SP_DirOpenIcon));
        tlbTop.AddButton("Save", {}, style->standardIcon(QStyle::SP_DialogSaveButton)).setEnabled(false);
        // The alignment, not the 0, 0 passed to Create, puts this strip at the foot of the window.
        // The label and progress bar are then placed inside it.
        picBot.setAlign(ui::vbAlignBottom);
        picBot.Create(*this, 0, 0, 12000, 375);
        picBot.setBorderStyle(0);
        lblStatus.Create(picBot, 60, 60, 3000, 255);
        lblStatus.setCaption("Ready");
        pbStatus.Create(picBot, 3200, 60, 3000, 255);
        pbStatus.setValue(37);
    }
};

class frmChild : public ui::Form {
public:
    // Marked as an MDI child in the constructor, so the flag is in place before main loads the
    // form.
    frmChild() : Form("frmAcq") { setMDIChild(true); }
    ui::Label lblCaption{this, "lblCaption"};

protected:
    void Design() override
    {
        setCaption("Disposal (12)");
        Move(0, 0, 6000, 3000);
        lblCaption.Create(*this, 240, 240, 3000, 285);
        lblCaption.setCaption("Net Proceeds:  £10,000");
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before any widget. Being declared first, it also outlives
    // the forms below.
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    frmGallery gallery;
    gallery.Show();
    // Lets pending layout and paint events run, so that the grab shows the form in its finished
    // state.
    ui::DoEvents();
    gallery.window()->grab().save(folder + "/forms.png");

    frmMain main;
    frmChild child;
    // The MDI window is shown before the child is loaded, so it is already there to hold it. The
    // child gets a Load and no Show of its own.
    main.Show();
    child.Load();
    ui::DoEvents();
    main.window()->grab().save(folder + "/forms-mdi.png");
    return 0;
}
