/*
 * Exercises the grid, list view, list box, tab strip, toolbar and up-down on one form, from code
 * and with simulated mouse and keys. The fixture lays the controls out and lets their event
 * handlers append short texts to one shared list, so a test can compare which events came and in
 * what order. Tests that send mouse or key input show the form first, because they need laid-out
 * widgets to aim at. Refused calls are checked by the number of the runtime error they raise.
 */
#include "TestForms.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpDown.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Gives 0 when f raises nothing, so an expected error that never comes shows up as a mismatch of
// numbers. Exceptions of other types pass through to the test framework.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

class ListAndGridTest : public ::testing::Test {
protected:
    // Declared first because every control below is constructed with its address; being destroyed
    // last, it also outlives them.
    TestForm form;
    ui::Grid flxStatus{&form, "flxStatus"};
    ui::ListView lvwOpen{&form, "lvwOpen"};
    ui::TabStrip TabStrip1{&form, "TabStrip1"};
    ui::Toolbar tlbTop{&form, "tlbTop"};
    ui::UpDown udAcqList{&form, "udAcqList"};
    ui::TextBox txtAcqsList{&form, "txtAcqsList"};
    ui::ListBox lstNames{&form, "lstNames"};
    std::vector<QString> raised;

    void SetUp() override
    {
        // SetUp only stores this layout, and the form runs it when it is built. Showing is not
        // needed for that, since several tests use the controls without calling Show.
        form.design = [this](TestForm &f) {
            f.Move(0, 0, 12000, 9000);
            tlbTop.Create(f, 0, 0, 6000, 450);
            flxStatus.Create(f, 120, 600, 4000, 2000);
            lvwOpen.Create(f, 4300, 600, 6000, 2500);
            TabStrip1.Create(f, 120, 3200, 4000, 400);
            txtAcqsList.Create(f, 120, 3800, 600, 300);
            udAcqList.Create(f, 720, 3800, 255, 300);
            lstNames.Create(f, 4300, 3300, 3000, 1500);
        };
        // Row and Col are read when the event arrives, so the recorded text also proves that the
        // current cell had moved by then.
        flxStatus.Click = [this] { raised.push_back(QStringLiteral("click %1,%2").arg(flxStatus.Row()).arg(flxStatus.Col())); };
        flxStatus.RowColChange = [this] { raised.emplace_back("rowcol"); };
        lvwOpen.ItemClick = [this](ui::ListItem &Item) { raised.push_back("item " + Item.Key()); };
        lvwOpen.ColumnClick = [this](ui::ColumnHeader &Header) { raised.push_back("column " + Header.Text()); };
        TabStrip1.Click = [this] { raised.push_back("tab " + TabStrip1.SelectedItem().Key()); };
        tlbTop.ButtonClick = [this](ui::ToolbarButton &Button) { raised.push_back("button " + Button.Tag()); };
        udAcqList.Change = [this] { raised.push_back(QStringLiteral("ud %1").arg(udAcqList.Value())); };
        lstNames.Click = [this] { raised.push_back("list " + lstNames.Text()); };
    }
    // Unloads while the controls and the recorded list still exist, since the handlers capture the
    // fixture and write to it.
    void TearDown() override { form.Unload(); }
};

TEST_F(ListAndGridTest, GridTextMatrixCoversFixedAndBodyCells)
{
    flxStatus.setRows(3);
    flxStatus.setCols(2);
    // Makes column 0 an ordinary column, while row 0 stays fixed. The fixed row lives in the
    // table's header, so table rows lag the grid's by one: grid cell 2,1 is table item 1,1.
    flxStatus.setFixedCols(0);
    flxStatus.setTextMatrix(0, 0, "Start Date");
    flxStatus.setTextMatrix(0, 1, "End Date");
    flxStatus.setTextMatrix(1, 0, "06/04/1998");
    flxStatus.setTextMatrix(2, 1, "05/04/2008");
    EXPECT_EQ(flxStatus.TextMatrix(0, 1), "End Date");
    EXPECT_EQ(flxStatus.TextMatrix(1, 0), "06/04/1998");
    EXPECT_EQ(flxStatus.TextMatrix(2, 1), "05/04/2008");
    EXPECT_EQ(flxStatus.TextMatrix(2, 0), "");
    auto *table = static_cast<QTableWidget *>(flxStatus.widget());
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "End Date") << "the fixed row is the header";
    EXPECT_EQ(table->item(1, 1)->text(), "05/04/2008");
    // With three rows the valid numbers are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(errorOf([this] { flxStatus.TextMatrix(3, 0); }), 381);

    // Without a fixed row the heading texts must move from the header into a body row, yet keep
    // their grid coordinates and leave the row count alone.
    flxStatus.setFixedRows(0);
    EXPECT_EQ(flxStatus.TextMatrix(0, 1), "End Date") << "texts stay in their cells";
    EXPECT_EQ(flxStatus.Rows(), 3);
}

TEST_F(ListAndGridTest, GridRowsGrowAndShrinkWithAddItemAndRemoveItem)
{
    flxStatus.setRows(1);
    flxStatus.setCols(2);
    flxStatus.setFixedCols(0);
    // The tab divides the text into cells, so the amount goes to column 1. Only the fixed row
    // exists so far, and the new row becomes row 1.
    flxStatus.AddItem("01/01/2000\t£500");
    flxStatus.AddItem("02/02/2001\t£700");
    EXPECT_EQ(flxStatus.Rows(), 3);
    EXPECT_EQ(flxStatus.TextMatrix(2, 1), "£700");
    // The later row moves up from 2 to 1. It is then the only row below the fixed one, and
    // removing it as well is refused.
    flxStatus.RemoveItem(1);
    EXPECT_EQ(flxStatus.TextMatrix(1, 0), "02/02/2001");
    EXPECT_EQ(errorOf([this] { flxStatus.RemoveItem(1); }), 30015);
}

TEST_F(ListAndGridTest, TopRowBringsARowJustAddedIntoView)
{
    form.Show();
    flxStatus.setRows(1);
    flxStatus.setCols(2);
    for (int i = 0; i < 30; ++i)
        flxStatus.AddItem(QStringLiteral("item %1\t£%1").arg(i));
    flxStatus.setTopRow(flxStatus.Rows() - 1);
    EXPECT_TRUE(flxStatus.RowIsVisible(flxStatus.Rows() - 1));
    // Row 1 is the first row under the heading, so a larger number proves that the grid scrolled.
    // The exact top row depends on the row height and is not checked.
    EXPECT_GT(flxStatus.TopRow(), 1);
}

TEST_F(ListAndGridTest, GridCellFormatSizesAndCurrentCell)
{
    flxStatus.setRows(3);
    flxStatus.setCols(3);
    // 3100 / 15 is 206.67 pixels, which rounds to 207, and 207 * 15 = 3105. The width of 1500 is
    // exactly 100 pixels and comes back unchanged. ColPos(1) below is built from the rounded
    // width.
    flxStatus.setColWidth(0, 3100);
    flxStatus.setColWidth(1, 1500);
    EXPECT_DOUBLE_EQ(flxStatus.ColWidth(0), 3105) << "the nearest whole pixel of 15 twips";
    EXPECT_DOUBLE_EQ(flxStatus.ColWidth(1), 1500);
    flxStatus.setRow(2);
    flxStatus.setCol(1);
    flxStatus.setCellFontBold(true);
    flxStatus.setCellForeColor(0x0000FF);
    EXPECT_TRUE(flxStatus.CellFontBold());
    EXPECT_EQ(flxStatus.CellForeColor(), 0x0000FF);
    // Formats belong to single cells: moving to row 1 reads a cell that was never made bold. This
    // move and setRow(2) are the two changes counted below.
    flxStatus.setRow(1);
    EXPECT_FALSE(flxStatus.CellFontBold());
    EXPECT_DOUBLE_EQ(flxStatus.ColPos(1), 3105);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), QString("rowcol")), 2) << "Col was 1 already";
}

TEST_F(ListAndGridTest, GridPressMakesTheCellCurrentBeforeClick)
{
    flxStatus.setRows(3);
    flxStatus.setCols(3);
    form.Show();
    // Drops whatever was raised while the grid was set up and shown, so that only the click is
    // compared.
    raised.clear();
    auto *table = static_cast<QTableWidget *>(flxStatus.widget());
    // The table may hold no item for a cell without text, and visualItemRect needs one. In that
    // case the comma expression writes a text first and then fetches the item. With one fixed row
    // and one fixed column, table item 1,1 is grid cell 2,2.
    const QRect cell = table->visualItemRect(table->item(1, 1) ? table->item(1, 1) : (flxStatus.setTextMatrix(2, 2, "x"), table->item(1, 1)));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(raised, (std::vector<QString>{"rowcol", "click 2,2"}));
    EXPECT_EQ(flxStatus.MouseRow(), 2);
}

TEST_F(ListAndGridTest, ListViewSortsByTheChosenColumnWithoutRegardToCase)
{
    lvwOpen.AddColumnHeader("", "Disposal", 2000);
    lvwOpen.AddColumnHeader("", "Client", 2000);
    auto add = [this](const char *key, const char *disposal, const char *client) {
        lvwOpen.AddListItem(key, disposal).setSubItems(1, client);
    };
    add("K1", "beta", "Smith");
    add("K2", "Alpha", "jones");
    add("K3", "gamma", "Adams");
    auto keys = [this] {
        QStringList out;
        for (int i = 1; i <= lvwOpen.ListItemCount(); ++i)
            out << lvwOpen.ListItems(i).Key();
        return out;
    };
    EXPECT_EQ(keys(), (QStringList{"K1", "K2", "K3"})) << "unsorted keeps the order of adding";
    lvwOpen.setSortKey(0);
    lvwOpen.setSorted(true);
    // Turning sorting on reorders rows already in the list: Alpha, beta, gamma.
    EXPECT_EQ(keys(), (QStringList{"K2", "K1", "K3"}));
    lvwOpen.setSortOrder(ui::lvwDescending);
    EXPECT_EQ(keys(), (QStringList{"K3", "K1", "K2"}));
    lvwOpen.setSortKey(1);
    lvwOpen.setSortOrder(ui::lvwAscending);
    // This order proves that case is ignored: Adams, jones, Smith. A comparison by character code
    // would put "Smith" before "jones" and give K3, K1, K2.
    EXPECT_EQ(keys(), (QStringList{"K3", "K2", "K1"}));
    // "Brown" belongs between "Adams" and "jones", so the new row takes place 2 and the later rows
    // move down.
    add("K4", "delta", "Brown");
    EXPECT_EQ(keys(), (QStringList{"K3", "K4", "K2", "K1"})) << "a new row goes into its place";
    EXPECT_EQ(lvwOpen.ListItems("K4").Index(), 2);
    // Keys are compared without case too, so "k4" collides with "K4". An unknown key and a place
    // out of range have error numbers of their own, checked next.
    EXPECT_EQ(errorOf([&] { add("k4", "x", "y"); }), 35602);
    EXPECT_EQ(errorOf([this] { lvwOpen.ListItems("K9"); }), 35601);
    EXPECT_EQ(errorOf([this] { lvwOpen.ListItems(9); }), 35600);
}

TEST_F(ListAndGridTest, ListViewClicksReachItemClickAndColumnClick)
{
    lvwOpen.AddColumnHeader("", "Client Name", 2000);
    lvwOpen.AddColumnHeader("", "Type", 1000);
    lvwOpen.AddListItem("K7", "Smith").setSubItems(1, "Individual");
    lvwOpen.AddListItem("K8", "Jones").setSubItems(1, "Trust");
    EXPECT_EQ(lvwOpen.SelectedItem(), nullptr);
    form.Show();
    auto *table = static_cast<QTableView *>(lvwOpen.widget());
    // Model rows count from 0, so row 1 is the second item, K8.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    ASSERT_NE(lvwOpen.SelectedItem(), nullptr);
    EXPECT_EQ(lvwOpen.SelectedItem()->Key(), "K8");
    // Aims five pixels inside the second heading, because a press on the border between two
    // headings can start a resize instead of a click.
    const int x = table->horizontalHeader()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, table->horizontalHeader()->height() / 2));
    EXPECT_EQ(raised, (std::vector<QString>{"item K8", "column Type"}));
    lvwOpen.setSelectedItem(&lvwOpen.ListItems("K7"));
    EXPECT_EQ(lvwOpen.SelectedItem()->Text(), "Smith");
    EXPECT_EQ(raised.size(), 2u) << "choosing a row from code raises nothing";
}

// Rows "Name N" and "Town N" (N from 1), counting the rows whose texts the list asked for.
class CountedRows : public ui::ListRows {
public:
    // The names replace the "Name N" texts of the first rows only; rows beyond the end of the list
    // fall back to the numbered text.
    CountedRows(int count, QStringList names = {}) : m_count(count), m_names(std::move(names)) {}
    int RowCount() const override { return m_count; }
    QString Text(int row, int column) const override
    {
        // Rows count from 0 here. A set keeps each row once, however many columns or repaints ask
        // for it.
        asked.insert(row);
        if (column == 0 && row < m_names.size())
            return m_names[row];
        return (column == 0 ? QStringLiteral("Name %1") : QStringLiteral("Town %1")).arg(row + 1);
    }
    mutable QSet<int> asked;

private:
    int m_count;
    QStringList m_names;
};

TEST_F(ListAndGridTest, ListViewAsksItsRowSourceOnlyForTheRowsItShows)
{
    lvwOpen.AddColumnHeader("", "Name", 2000);
    lvwOpen.AddColumnHeader("", "Town", 2000, ui::vbRightJustify);
    lvwOpen.AddListItem("K1", "Own row").setSubItems(1, "Here");
    // The test keeps its own share of the source, so it can read the record of asked rows after
    // the list has taken it.
    auto rows = std::make_shared<CountedRows>(100000);
    lvwOpen.AddListRows(rows);
    form.Show();
    // Painting happens in the event loop, and painting is what asks for the texts.
    QCoreApplication::processEvents();
    EXPECT_EQ(lvwOpen.ListItemCount(), 100001);
    // Guards the next check, which would also pass if nothing had been drawn at all.
    EXPECT_GT(rows->asked.size(), 0);
    EXPECT_LT(rows->asked.size(), 200) << "a list of many rows draws only those in view";
    EXPECT_EQ(lvwOpen.ListItems(1).Text(), "Own row");
    // The list's own row comes first, so item 100001 is row 99999 of the source, whose text is
    // "Name 100000".
    const ui::ListItem &last = lvwOpen.ListItems(100001);
    EXPECT_EQ(last.Text(), "Name 100000");
    EXPECT_EQ(last.SubItems(1), "Town 100000");
    EXPECT_EQ(last.Index(), 100001);
    auto *table = static_cast<QTableView *>(lvwOpen.widget());
    EXPECT_EQ(table->model()->index(2, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter))
        << "a row of the source is aligned as its column";
    EXPECT_EQ(errorOf([this] { lvwOpen.ListItems(100002); }), 35600);
}

TEST_F(ListAndGridTest, ListViewRowsOfASourceAreChosenTypedSortedAndEditedAsAnyRow)
{
    std::vector<QString> chosen;
    lvwOpen.ItemClick = [&](ui::ListItem &Item) { chosen.push_back(Item.Text()); };
    lvwOpen.AddColumnHeader("", "Name", 2000);
    lvwOpen.AddColumnHeader("", "Town", 2000);
    // Town numbers follow the source row, so they tell later which source row an item came from:
    // "adams" is source row 2 and has "Town 3".
    lvwOpen.AddListRows(std::make_shared<CountedRows>(4, QStringList{"smith", "Jones", "adams", "Johnson"}));
    form.Show();
    auto *table = static_cast<QTableView *>(lvwOpen.widget());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    ASSERT_NE(lvwOpen.SelectedItem(), nullptr);
    // Compares addresses, not texts: the selection and a lookup by place must give the same
    // object.
    EXPECT_EQ(lvwOpen.SelectedItem(), &lvwOpen.ListItems(2)) << "one item stands for a row however it is found";
    EXPECT_EQ(lvwOpen.SelectedItem()->SubItems(1), "Town 2");
    // Typing a name's first letters chooses its row.
    table->setFocus();
    QTest::keyClicks(table, "ad");
    EXPECT_EQ(lvwOpen.SelectedItem()->Text(), "adams");
    // Two keys were typed but "adams" appears once: "a" already chose the row, and "d" left the
    // choice where it was.
    EXPECT_EQ(chosen, (std::vector<QString>{"Jones", "adams"}));

    lvwOpen.setSortKey(0);
    lvwOpen.setSorted(true);
    auto texts = [this] {
        QStringList out;
        for (int i = 1; i <= lvwOpen.ListItemCount(); ++i)
            out << lvwOpen.ListItems(i).Text();
        return out;
    };
    EXPECT_EQ(texts(), (QStringList{"adams", "Johnson", "Jones", "smith"}));
    // Item 1 is "adams" at this point. Its new text moves it to the end of the sorted list, while
    // its other column still comes from the source, hence "Town 3" at place 4.
    lvwOpen.ListItems(1).setText("Zeta");
    EXPECT_EQ(texts(), (QStringList{"Johnson", "Jones", "smith", "Zeta"})) << "a text set on a row is the row's own";
    EXPECT_EQ(lvwOpen.ListItems(4).SubItems(1), "Town 3");
    lvwOpen.RemoveListItem(2);
    EXPECT_EQ(texts(), (QStringList{"Johnson", "smith", "Zeta"}));
    lvwOpen.ClearListItems();
    EXPECT_EQ(lvwOpen.ListItemCount(), 0);
    EXPECT_EQ(lvwOpen.SelectedItem(), nullptr);
}

// After a click in another column, typing still searches the rows' texts, and Tab leaves the list
// for the next control as in any list.
TEST_F(ListAndGridTest, ListViewTypingSearchesTheFirstColumnAndTabLeavesTheList)
{
    lvwOpen.AddColumnHeader("", "Name", 2000);
    lvwOpen.AddColumnHeader("", "Town", 2000);
    lvwOpen.AddListItem("K1", "Adams").setSubItems(1, "Bath");
    lvwOpen.AddListItem("K2", "Brown").setSubItems(1, "Arundel");
    lvwOpen.AddListItem("K3", "Carter").setSubItems(1, "Cromer");
    form.Show();
    auto *table = static_cast<QTableView *>(lvwOpen.widget());
    // Clicking the town cell makes the second column current in the Qt view. A search in the
    // current column would take "b" to "Bath" in the first row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());
    ASSERT_EQ(lvwOpen.SelectedItem()->Key(), "K3");
    QTest::keyClicks(table, "b");
    EXPECT_EQ(lvwOpen.SelectedItem()->Key(), "K2") << "not the town Bath of the first row";
    // Qt item views can use Tab to step from cell to cell, so this checks that the list gives the
    // key up and keeps its selection.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_FALSE(table->hasFocus());
    EXPECT_EQ(lvwOpen.SelectedItem()->Key(), "K2");
}

TEST_F(ListAndGridTest, ListViewLabelEditAsksBeforeAndAfterAndKeepsTheOldTextWhenCancelled)
{
    lvwOpen.AddColumnHeader("", "Name", 2000);
    lvwOpen.AddListItem("K1", "Adams");
    lvwOpen.AddListItem("K2", "Brown");
    // The handlers capture these flags by reference, so the test can change their answers between
    // edits.
    bool refuseStart = false;
    bool cancelEnd = false;
    lvwOpen.BeforeLabelEdit = [&](bool &Cancel) {
        raised.emplace_back("before");
        Cancel = refuseStart;
    };
    lvwOpen.AfterLabelEdit = [&](bool &Cancel, QString &NewString) {
        raised.push_back("after " + NewString);
        Cancel = cancelEnd;
    };
    form.Show();
    auto *table = static_cast<QTableView *>(lvwOpen.widget());
    // Edits a row as a user would, with F2, typing and Return. The result is false when no editor
    // opened.
    auto editRow = [&](int row, const QString &text) {
        lvwOpen.setSelectedItem(&lvwOpen.ListItems(row));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        // An editor from an earlier edit may still be waiting for deletion, so only a visible one
        // counts as open.
        for (auto *e : table->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        if (!editor)
            return false;
        // Selecting everything makes the typed text replace the old one instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over from the event loop.
        QCoreApplication::processEvents();
        return true;
    };
    EXPECT_TRUE(editRow(2, "Baker"));
    EXPECT_EQ(lvwOpen.ListItems("K2").Text(), "Baker");
    cancelEnd = true;
    EXPECT_TRUE(editRow(1, "Abbott"));
    EXPECT_EQ(lvwOpen.ListItems("K1").Text(), "Adams") << "a cancelled edit keeps the old text";
    refuseStart = true;
    EXPECT_FALSE(editRow(1, "Archer")) << "no editor opens when BeforeLabelEdit cancels";
    lvwOpen.ListItems("K1").setText("Allen");
    // Three edits give five events, because the one refused at the start never reaches
    // AfterLabelEdit.
    EXPECT_EQ(raised, (std::vector<QString>{"before", "after Baker", "before", "after Abbott", "before"}))
        << "a text set from code raises no edit event";
}

TEST_F(ListAndGridTest, TabStripClickFollowsTheSelectedTab)
{
    TabStrip1.AddTab("pgNew", "New");
    TabStrip1.AddTab("pgExisting", "Existing");
    TabStrip1.AddTab("pgRecent", "Recent");
    EXPECT_EQ(TabStrip1.SelectedItem().Key(), "pgNew");
    EXPECT_TRUE(raised.empty()) << "adding tabs chooses none by hand";
    TabStrip1.Tabs("pgRecent").setSelected(true);
    // Tab 3 is pgRecent, which is already selected, so this second choice raises nothing.
    TabStrip1.Tabs(3).setSelected(true);
    EXPECT_EQ(TabStrip1.SelectedItem().Index(), 3);
    form.Show();
    auto *bar = static_cast<QTabBar *>(TabStrip1.widget());
    // Tabs count from 1 in the control but from 0 in the Qt bar, so rectangle 1 belongs to
    // "Existing".
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(raised, (std::vector<QString>{"tab pgRecent", "tab pgExisting"}));
    EXPECT_EQ(TabStrip1.Tabs(2).Caption(), "Existing");
}

TEST_F(ListAndGridTest, ToolbarButtonsAreKeyedAndDisabledOnesDoNothing)
{
    tlbTop.AddButton("New").setTag("New");
    tlbTop.AddButton("Save").setTag("Save");
    tlbTop.Buttons("Save").setToolTipText("Save disposal");
    tlbTop.Buttons("Save").click();
    tlbTop.Buttons("Save").setEnabled(false);
    // This click must leave no trace; the click on the enabled button after it shows that events
    // still arrive.
    tlbTop.Buttons("Save").click();
    tlbTop.Buttons(1).click();
    EXPECT_EQ(raised, (std::vector<QString>{"button Save", "button New"}));
    EXPECT_EQ(tlbTop.Buttons("save").Index(), 2) << "keys ignore case";
    EXPECT_EQ(errorOf([this] { tlbTop.Buttons("Print"); }), 35601);
    EXPECT_EQ(errorOf([this] { tlbTop.AddButton("New"); }), 35602);
}

TEST_F(ListAndGridTest, UpDownStepsItsBuddyWithinItsRange)
{
    udAcqList.setMin(1);
    udAcqList.setMax(12);
    udAcqList.setValue(1);
    udAcqList.setBuddy(&txtAcqsList);
    txtAcqsList.setText("11");
    // The step starts from the buddy's text, 11, and not from the value 1 set above, so it gives
    // 12. The second step is held at the maximum and raises no Change.
    udAcqList.stepUp();
    udAcqList.stepUp();
    EXPECT_EQ(udAcqList.Value(), 12);
    EXPECT_EQ(txtAcqsList.Text(), "12");
    form.Show();
    QTest::mouseClick(udAcqList.widget()->findChild<QToolButton *>("down"), Qt::LeftButton);
    EXPECT_EQ(txtAcqsList.Text(), "11");
    EXPECT_EQ(raised, (std::vector<QString>{"ud 1", "ud 12", "ud 11"}));
    // Stepping stops at the limit, but setting a value beyond it is refused with an error.
    EXPECT_EQ(errorOf([this] { udAcqList.setValue(13); }), 380);
}

TEST_F(ListAndGridTest, ListBoxListIndexRaisesClickAndKeepsItemData)
{
    lstNames.AddItem("Smith");
    // NewIndex is the place of the entry just added, so it must be read before the next AddItem.
    lstNames.setItemData(lstNames.NewIndex(), 7);
    lstNames.AddItem("Jones");
    lstNames.setItemData(lstNames.NewIndex(), 8);
    EXPECT_EQ(lstNames.ListIndex(), -1);
    lstNames.setListIndex(1);
    // Choosing the same entry again raises no second Click, and neither does the removal below,
    // which moves "Jones" from place 1 to 0.
    lstNames.setListIndex(1);
    EXPECT_EQ(lstNames.ItemData(lstNames.ListIndex()), 8);
    lstNames.RemoveItem(0);
    EXPECT_EQ(lstNames.List(0), "Jones");
    EXPECT_EQ(raised, (std::vector<QString>{"list Jones"}));
}

} // namespace
