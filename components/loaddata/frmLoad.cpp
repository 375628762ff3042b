/*
 * Runs the picker dialog: it lays out the controls, completes a search, and puts the answer in
 * varPickResult before unloading. LoadData must already have filled the rows, with keys that carry
 * a one-character prefix. Closing without an answer leaves varPickResult as it was, which LoadData
 * reads as no choice. blnSkipSearchChange links the key press and change handlers, so that text
 * altered by the dialog or a control key is not completed again.
 */
#include "components/loaddata/frmLoad.h"

#include "platform/ui/Interaction.h"

#include <QFile>

namespace Selvane {

vb::Variant varPickResult;

namespace {

// The design size: the buttons sit where the resize rule puts them.
constexpr double kDesignWidth = 4920;
constexpr double kDesignHeight = 4750;

} // namespace

frmLoad::frmLoad() : Form(QStringLiteral("frmLoad"))
{
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdDebug.Click = [this] { cmdDebug_Click(); };
    lsvLoad.DblClick = [this] { lsvLoad_DblClick(); };
    lsvLoad.ColumnClick = [this](ui::ColumnHeader &header) { lsvLoad_ColumnClick(header); };
    txtSearch.Change = [this] { txtSearch_Change(); };
    txtSearch.KeyPress = [this](int &KeyAscii) { txtSearch_KeyPress(KeyAscii); };
}

void frmLoad::Design()
{
    Move(0, 0, kDesignWidth, kDesignHeight);
    Label1.Create(*this, 105, 225, 645, 240);
    Label1.setCaption(QStringLiteral("Search:"));
    Image1.Create(*this, 735, 225, 240, 240);
    Image1.setPicture(QStringLiteral(":/selvane/search.png"));
    txtSearch.Create(*this, 1005, 180, 1905, 285);
    cmdDebug.Create(*this, 3060, 180, 1590, 285);
    cmdDebug.setCaption(QStringLiteral("<Debug Col Widths>"));
    cmdDebug.setFontName(QStringLiteral("MS Sans Serif"));
    cmdDebug.setVisible(false);
    lsvLoad.Create(*this, 90, 570, 4605, 3090);
    lsvLoad.setView(ui::lvwReport);
    lsvLoad.setLabelEdit(ui::lvwManual);
    lsvLoad.setGridLines(true);
    cmdOK.Create(*this, 2475, 3870, 1050, 330);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
    cmdCancel.Create(*this, 3600, 3870, 1050, 330);
    cmdCancel.setCaption(QStringLiteral("&Cancel"));
    cmdCancel.setCancel(true);
    for (ui::Control *c : std::initializer_list<ui::Control *>{&Label1, &txtSearch, &lsvLoad, &cmdOK, &cmdCancel}) {
        c->setFontName(QStringLiteral("Tahoma"));
        c->setFontSize(8);
    }
    cmdDebug.setFontSize(8);
}

// At 6000 by 5500 twips the list is 5750 wide and 4050 high, and Cancel and OK stand at 4680 and
// 3555, both 4620 down.
void frmLoad::Form_Resize()
{
    const double w = Width();
    const double h = Height();
    // A window too small for the margins leaves the list at its last size rather than a negative
    // one.
    if (h - 1450 > 0)
        lsvLoad.setHeight(h - 1450);
    if (w - 250 > 0)
        lsvLoad.setWidth(w - 250);
    cmdCancel.Move(w - 1320, h - 880);
    cmdOK.Move(w - 2445, h - 880);
}

void frmLoad::Form_Unload(bool &Cancel)
{
    (void)Cancel;
    // The form object is used again for the next list, so the flag must not carry over.
    blnSkipSearchChange = false;
}

void frmLoad::cmdOK_Click()
{
    std::vector<vb::Variant> keys;
    for (int i = 1; i <= lsvLoad.ListItemCount(); ++i) {
        const ui::ListItem &item = lsvLoad.ListItems(i);
        if (item.Selected())
            keys.emplace_back(item.Key().mid(1));
    }
    // With no row selected the starting value stays, and LoadRecords turns it into "".
    if (keys.size() == 1)
        varPickResult = keys.front();
    else if (keys.size() > 1)
        varPickResult = vb::Variant(std::move(keys));
    Unload();
}

void frmLoad::cmdCancel_Click()
{
    varPickResult = QString();
    Unload();
}

void frmLoad::lsvLoad_DblClick()
{
    const ui::ListItem *item = lsvLoad.SelectedItem();
    if (!item)
        return;
    const QString key = item->Key();
    // A key starting with a digit has no prefix to remove; "!2" gives "2".
    varPickResult = !key.isEmpty() && !key.at(0).isDigit() ? key.mid(1) : key;
    Unload();
}

void frmLoad::lsvLoad_ColumnClick(ui::ColumnHeader &ColumnHeader)
{
    if (!lsvLoad.Sorted())
        return;
    // Header indexes start at 1, sort keys at 0. A second click on the sorted column reverses it;
    // another column takes over the current order.
    const int column = ColumnHeader.Index() - 1;
    if (lsvLoad.SortKey() == column)
        lsvLoad.setSortOrder(lsvLoad.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending);
    else
        lsvLoad.setSortKey(column);
}

void frmLoad::txtSearch_KeyPress(int &KeyAscii)
{
    // Backspace and the other control keys edit the text without completing it again.
    if (KeyAscii < 32)
        blnSkipSearchChange = true;
}

void frmLoad::txtSearch_Change()
{
    if (blnSkipSearchChange) {
        blnSkipSearchChange = false;
        return;
    }
    const QString search = txtSearch.Text();
    const qsizetype m = search.size();
    ui::ListItem *match = nullptr;
    for (int i = 1; i <= lsvLoad.ListItemCount(); ++i) {
        ui::ListItem &item = lsvLoad.ListItems(i);
        // An empty search matches each row, so it changes nothing unless the list has just one.
        if (item.Text().left(m).compare(search, Qt::CaseInsensitive) != 0)
            continue;
        if (match)
            return; // a second match: nothing changes
        match = &item;
    }
    if (!match)
        return;
    // With multiple selection, rows chosen before would otherwise stay in the answer of OK.
    for (int i = 1; i <= lsvLoad.ListItemCount(); ++i)
        lsvLoad.ListItems(i).setSelected(false);
    lsvLoad.setSelectedItem(match);
    match->EnsureVisible();
    // setText raises Change again, which must not start another search.
    blnSkipSearchChange = true;
    txtSearch.setText(match->Text());
    // A text that was already whole raises no change; the flag must not outlive this search.
    blnSkipSearchChange = false;
    // Selects the completed part so the next key replaces it: "ab" gives "Abbott house" with the
    // 10 characters after "Ab" selected.
    txtSearch.setSelStart(int(m));
    txtSearch.setSelLength(int(match->Text().size() - m));
}

void frmLoad::cmdDebug_Click()
{
    QString text;
    for (int i = 1; i <= lsvLoad.ColumnHeaderCount(); ++i) {
        const ui::ColumnHeader &column = lsvLoad.ColumnHeaders(i);
        text += QStringLiteral("%1(%2): %3\n").arg(column.Text()).arg(i).arg(column.Width());
    }
    ui::MsgBox(text);
}

} // namespace Selvane
