/*
 * Lets the user choose between a new acquisition and a saved one, using a single list view both as
 * an icon page and as a sortable table. A click on a tab refills the list, and OK and a double
 * click both end in OpenSelected, which looks at the selected tab again to decide what to do. The
 * rows are read from a copy of the database, while opening goes through ActiveDetails. The sort
 * field and direction are carried from one fill to the next, and a choice once made changes how
 * Form_Load starts.
 */
#include "shell/frmOpen.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/Conversions.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/frmMDI.h"
#include "shell/frmOpenRows.h"
#include "startup/PelmarSettings.h"
#include "startup/modSetupGlobal.h"

#include <QIcon>

namespace {

const QString kSavedImage = QStringLiteral(":/shell/disposal.png");
const QString kNewImage = QStringLiteral(":/shell/newdisposal.png");

// The field each column header orders the list by.
QString sortFieldOf(int column)
{
    // Column headers count from 1 in the order Design adds them. Whatever is not 1 to 3 falls to
    // DtCreated, so the result is always a field that the query knows.
    switch (column) {
    case 1: return QStringLiteral("strSaveTitle");
    case 2: return QStringLiteral("strClient");
    case 3: return QStringLiteral("DtModified");
    default: return QStringLiteral("DtCreated");
    }
}

} // namespace

// The word class is needed because the function has the same name as the type and would otherwise
// hide it.
class frmOpen &frmOpen()
{
    return ui::FormRegistry::instance<class frmOpen>();
}

frmOpen::frmOpen() : Form(QStringLiteral("frmOpen"))
{
    TabStrip1.Click = HandlerGuard::Guarded(QStringLiteral("TabStrip1_Click"), [this] { TabStrip1_Click(); });
    // This handler takes an argument, so it calls Run at the click instead of being wrapped by
    // Guarded. The header is captured by reference and may be used only during that call.
    lvwOpen.ColumnClick = [this](ui::ColumnHeader &ColumnHeader) {
        HandlerGuard::Run(QStringLiteral("lvwOpen_ColumnClick"), [this, &ColumnHeader] { lvwOpen_ColumnClick(ColumnHeader); });
    };
    lvwOpen.DblClick = HandlerGuard::Guarded(QStringLiteral("lvwOpen_DblClick"), [this] { OpenSelected(); });
    lvwOpen.BeforeLabelEdit = [this](bool &Cancel) { lvwOpen_BeforeLabelEdit(Cancel); };
    cmdOK.Click = HandlerGuard::Guarded(QStringLiteral("cmdOK_Click"), [this] { OpenSelected(); });
    cmdCancel.Click = [this] { Unload(); };
}

frmOpen::~frmOpen() = default;

void frmOpen::Design()
{
    setCaption("New Almont");
    Move(0, 0, 8400, 5880);
    CentreOnScreen(*this);
    Picture1.Create(*this, 120, 120, 780, 780);
    Picture1.setBorderStyle(0);
    Picture1.setPicture(QStringLiteral(":/shell/logo.png"));
    Label1.Create(*this, 1020, 300, 4000, 420);
    Label1.setCaption("Pelmar Almont");
    Label1.setFontName("Tahoma");
    Label1.setFontSize(14);
    Label1.setFontBold(true);
    TabStrip1.Create(*this, 120, 1020, 8040, 360);
    // The keys are what TabStrip1_Click and OpenSelected compare, and the order fixes the numbers
    // Form_Load uses: New is 1 and Recent is 3.
    TabStrip1.AddTab("pgNew", "New");
    TabStrip1.AddTab("pgExisting", "Existing");
    TabStrip1.AddTab("pgRecent", "Recent");
    lvwOpen.Create(*this, 120, 1380, 8040, 3660);
    // The column order must match the SELECT in FillAcquisitionList, the cases of sortFieldOf and
    // the columns of frmOpenRows::Text.
    lvwOpen.AddColumnHeader("", "Disposal", 2700);
    lvwOpen.AddColumnHeader("", "Client", 2400);
    lvwOpen.AddColumnHeader("", "Date Modified", 1400);
    lvwOpen.AddColumnHeader("", "Date Created", 1400);
    cmdOK.Create(*this, 5700, 5220, 1140, 375);
    cmdOK.setCaption("&OK");
    cmdOK.setDefault(true);
    cmdCancel.Create(*this, 7020, 5220, 1140, 375);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.setCancel(true);
}

void frmOpen::Form_Load()
{
    // The flag outlasts closing the dialog, so this direct fill is skipped on loads that follow a
    // choice.
    if (!blnChoiceMade)
        TabStrip1_Click();
    TabStrip1.Tabs(modSetupGlobal::blnOpenFromMenu ? 3 : 1).setSelected(true);
}

void frmOpen::TabStrip1_Click()
{
    const QString key = TabStrip1.SelectedItem().Key();
    if (key == QLatin1String("pgNew")) {
        ShowNewPage();
    } else if (key == QLatin1String("pgExisting")) {
        FillAcquisitionList(QStringLiteral("strSaveTitle"));
    } else if (key == QLatin1String("pgRecent")) {
        // Set so that the toggle below always lists the newest change first.
        strSortField = QStringLiteral("DtModified");
        blnSortAscending = true;
        FillAcquisitionList(QStringLiteral("DtModified"));
    }
}

void frmOpen::lvwOpen_ColumnClick(ui::ColumnHeader &ColumnHeader)
{
    // The icon page of the New tab has no column headers to click.
    if (lvwOpen.View() != ui::lvwReport)
        return;
    FillAcquisitionList(sortFieldOf(ColumnHeader.Index()));
}

void frmOpen::lvwOpen_BeforeLabelEdit(bool &Cancel)
{
    // Every edit is refused, because the text of a row is the save name that OpenSelected opens it
    // by.
    Cancel = true;
}

void frmOpen::FillAcquisitionList(const QString &strField)
{
    // With strClient ascending as the last order, strClient again gives descending, and DtCreated
    // after that gives ascending because the field is new.
    const bool ascending = strField != strSortField || !blnSortAscending;
    lvwOpen.ClearListItems();
    lvwOpen.setView(ui::lvwReport);
    db::Database copy = modSetupGlobal::OpenDatabaseCopy();
    // strField is one of the four fixed sort fields, never text the user typed. Only the four
    // fields shown are read, in one pass; the list asks for a row's texts as it shows the row, so
    // a long list fills at once.
    db::ColumnValues values = copy.ReadColumns(
        QStringLiteral("SELECT strSaveTitle, strClient, DtModified, DtCreated FROM tblAcquisition, tblClient "
                       "WHERE lngClientID = tblClient.id ORDER BY ")
        + strField + (ascending ? QStringLiteral(" ASC;") : QStringLiteral(" DESC;")));
    // The values are moved into the row object, which the list reads from later, so values must
    // not be used after this line.
    lvwOpen.AddListRows(std::make_shared<frmOpenRows>(std::move(values)), QIcon(kSavedImage));
    // The new order is remembered only after the read has worked; a query that throws leaves the
    // previous one in place.
    strSortField = strField;
    blnSortAscending = ascending;
    copy.Close();
    // Selecting the first row lets OK open it without a click. Items count from 1, and the test
    // keeps ListItems(1) from being asked of an empty list.
    if (lvwOpen.ListItemCount() > 0)
        lvwOpen.setSelectedItem(&lvwOpen.ListItems(1));
}

void frmOpen::ShowNewPage()
{
    lvwOpen.ClearListItems();
    // The icon view is also what tells lvwOpen_ColumnClick to ignore a header click.
    lvwOpen.setView(ui::lvwIcon);
    lvwOpen.AddListItem(QString(), QStringLiteral("New Disposal")).setIcon(QIcon(kNewImage));
}

void frmOpen::OpenSelected()
{
    const QString key = TabStrip1.SelectedItem().Key();
    if (key == QLatin1String("pgNew")) {
        blnChoiceMade = true;
        Unload();
        if (PelmarSettings::WhoIsTest())
            ui::MsgBox(QStringLiteral("New disposal"), ui::vbOKOnly, QStringLiteral("Programmers Debug"));
        ActiveDetails().NewAcquisition();
        return;
    }
    // Nothing is opened, and the dialog stays up, until a saved acquisition is chosen.
    ui::ListItem *selected = lvwOpen.SelectedItem();
    if (!selected)
        return;
    blnChoiceMade = true;
    // The name is copied before the dialog is hidden and unloaded, since selected points to an
    // item of the list.
    const QString saveName = selected->Text();
    Hide();
    ActiveDetails().OpenAcquisition(saveName);
    // Val gives 0 for a text without a leading number, and the options dialog stores "0" when the
    // recent list is off, so in both cases the name isn't recorded.
    if (vb::Val(PelmarSettings::Get(QStringLiteral("ActiveFileList"), QStringLiteral("0"))) != 0)
        frmMDI().tavryFile.FileLoaded(saveName);
    Unload();
}
