/*
 * Drives the record picker as a program would, created through the component registry over a real
 * database, while a modal hook plays the user. pick() installs the hook, calls LoadRecords and
 * returns its answer; inside the hook the test clicks and types on the Qt widgets under the
 * dialog's controls and has to close the dialog so that the call can return. Expected row orders
 * follow from the four records of SetUp(), listed last record first unless sorted.
 */
#include "components/loaddata/ISelvane.h"
#include "components/loaddata/frmLoad.h"

#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/ModalHook.h"
#include "tests/support/CaptionFit.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestEnvironment.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Selvane::frmLoad;

// The record picker as the program creates it, over a table of saved acquisitions.
class LoadDataTest : public pelmartest::PelmarTest {
protected:
    void SetUp() override
    {
        // The library has to be registered before its class can be created by name.
        com::ComponentRegistry::registerLibrary(QStringLiteral(SELVANE_PATH));
        picker = com::createObjectAs<Selvane::_LoadData>(QLatin1String(Selvane::kLoadDataProgId));
        database = db::DBEngine::CreateDatabase(env.root() + QStringLiteral("/Picker.mdb"));
        database.Execute("CREATE TABLE tblAcq (IDmain Long, File Text(50), ClientRef Text(20))");
        // Two files start with "Smith", so a search for it stays ambiguous, and record 3 has a
        // Null reference to show as an empty cell.
        add(1, "Smith shares", "SM1");
        add(2, "Abbott house", "AB1");
        add(3, "Jones farm", nullptr);
        add(4, "Smithson flat", "SM2");
    }

    void TearDown() override
    {
        ui::ModalHook::clear();
        picker.reset();
        database.Close();
    }

    void add(int id, const char *file, const char *ref)
    {
        database.Execute("INSERT INTO tblAcq (IDmain, File, ClientRef) VALUES (?, ?, ?)",
                         {vb::Variant(std::int32_t(id)), vb::Variant(file),
                          ref ? vb::Variant(ref) : vb::Variant::null()});
    }

    db::Recordset records(const char *sql = "SELECT IDmain, File, ClientRef FROM tblAcq ORDER BY IDmain")
    {
        return database.OpenRecordset(QLatin1String(sql));
    }

    // Shows the picker over rs; `user` acts on the dialog as the user does and closes it.
    vb::Variant pick(db::Recordset &rs, const std::function<void(frmLoad &)> &user, bool displayKey = false,
                     const std::vector<vb::Variant> &widths = {})
    {
        // The captured user lives only until pick() returns; each pick() sets a new hook and
        // TearDown() clears the last.
        ui::ModalHook::set([&](ui::Form &form) {
            auto &dialog = dynamic_cast<frmLoad &>(form);
            EXPECT_EQ(dialog.Caption(), "Delete Client");
            user(dialog);
        });
        return picker->LoadRecords("Delete Client", rs, "IDmain", displayKey, "Pelmar Almont", widths);
    }

    static QTableView *table(frmLoad &d) { return static_cast<QTableView *>(d.lsvLoad.widget()); }
    static QStringList rows(frmLoad &d, int column = 0)
    {
        QStringList texts;
        const QAbstractItemModel *model = table(d)->model();
        for (int i = 0; i < model->rowCount(); ++i)
            texts << model->index(i, column).data().toString();
        return texts;
    }
    static QPoint rowPoint(frmLoad &d, int row)
    {
        // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the
        // table itself.
        return table(d)->visualRect(table(d)->model()->index(row, 0)).center();
    }
    static void clickRow(frmLoad &d, int row, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(table(d)->viewport(), Qt::LeftButton, keys, rowPoint(d, row));
    }
    static void press(ui::CommandButton &button) { QTest::mouseClick(button.widget(), Qt::LeftButton); }
    static QLineEdit *search(frmLoad &d) { return static_cast<QLineEdit *>(d.txtSearch.widget()); }

    std::unique_ptr<Selvane::_LoadData> picker;
    db::Database database;
};

TEST_F(LoadDataTest, ListsTheRecordsNewestFirstAndReturnsTheChosenKey)
{
    db::Recordset rs = records();
    const vb::Variant chosen = pick(rs, [](frmLoad &d) {
        EXPECT_EQ(d.lsvLoad.ColumnHeaderCount(), 2);
        EXPECT_EQ(d.lsvLoad.ColumnHeaders(1).Text(), "File");
        EXPECT_EQ(d.lsvLoad.ColumnHeaders(2).Text(), "ClientRef");
        // Read in the order 1 to 4, each placed above the one before.
        EXPECT_EQ(rows(d), (QStringList{"Smithson flat", "Jones farm", "Abbott house", "Smith shares"}));
        EXPECT_EQ(rows(d, 1), (QStringList{"SM2", "", "AB1", "SM1"}));
        EXPECT_EQ(d.lsvLoad.SelectedItem()->Key(), "!4");
        EXPECT_FALSE(d.cmdDebug.Visible());
        press(d.cmdOK);
    });
    // The "!" of the row's key is gone and the number comes back as text.
    EXPECT_EQ(chosen, vb::Variant(QStringLiteral("4")));
    // The recordset stays the caller's, open.
    EXPECT_TRUE(rs.IsOpen());
}

TEST_F(LoadDataTest, EveryCaptionShowsWhole)
{
    db::Recordset rs = records();
    pick(rs, [](frmLoad &d) {
        pelmartest::savePicture(d, "record-picker");
        EXPECT_EQ(pelmartest::captionsCutOff(d), QStringList());
        press(d.cmdCancel);
    });
}

TEST_F(LoadDataTest, ShowsTheKeyColumnWhenAsked)
{
    db::Recordset rs = records();
    const vb::Variant chosen = pick(rs, [](frmLoad &d) {
        EXPECT_EQ(d.lsvLoad.ColumnHeaders(1).Text(), "IDmain");
        EXPECT_EQ(rows(d, 1).last(), "Smith shares");
        // Row 2 counted from 0, with the rows in the order 4, 3, 2, 1, is record 2.
        clickRow(d, 2);
        press(d.cmdOK);
    }, true);
    EXPECT_EQ(chosen, vb::Variant(QStringLiteral("2")));
}

TEST_F(LoadDataTest, CancelAndTheCloseBoxGiveTheEmptyText)
{
    // One recordset serves three lists, as each starts by moving back to the first record.
    db::Recordset rs = records();
    EXPECT_EQ(pick(rs, [](frmLoad &d) { press(d.cmdCancel); }), vb::Variant(QString()));
    // No button handler runs, so LoadRecords itself replaces the unanswered value.
    EXPECT_EQ(pick(rs, [](frmLoad &d) { d.window()->close(); }), vb::Variant(QString()));
    // OK with no row selected.
    EXPECT_EQ(pick(rs, [](frmLoad &d) {
        d.lsvLoad.setSelectedItem(nullptr);
        press(d.cmdOK);
    }), vb::Variant(QString()));
}

TEST_F(LoadDataTest, RefusesOneFieldWithoutTheKey)
{
    db::Recordset rs = records("SELECT IDmain FROM tblAcq");
    env.answers().expect("Must be more than one field if not displaying key", ui::vbOK).title("Error").icon(ui::vbCritical);
    ui::ModalHook::set([](ui::Form &) { ADD_FAILURE() << "the dialog was shown"; });
    // Empty, unlike the "" of Cancel, tells a refusal from a cancelled choice.
    EXPECT_TRUE(picker->LoadRecords("Delete Client", rs, "IDmain", false, "Pelmar Almont").isEmpty());
    EXPECT_TRUE(rs.IsOpen());
}

TEST_F(LoadDataTest, AMissingKeyFieldFailsTheFirstRecord)
{
    db::Recordset rs = records();
    env.answers().expect("Key field could not be found", ui::vbOK).title("Error").icon(ui::vbCritical);
    ui::ModalHook::set([](ui::Form &) { ADD_FAILURE() << "the dialog was shown"; });
    try {
        // "ID" has to match a whole field name, so "IDmain" does not do; "ID*" would.
        picker->LoadRecords("Delete Client", rs, "ID", false, "Pelmar Almont");
        ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError &e) {
        // The message comes first, then reading the first record's key raises the error.
        EXPECT_EQ(e.number(), 3265);
    }
}

TEST_F(LoadDataTest, AnEmptyRecordsetOpensWithOKDisabled)
{
    db::Recordset rs = records("SELECT IDmain, File FROM tblAcq WHERE IDmain > 100");
    EXPECT_EQ(pick(rs, [](frmLoad &d) {
        EXPECT_EQ(d.lsvLoad.ListItemCount(), 0);
        // Without rows OK could give no key, so only Cancel or the close box is left.
        EXPECT_FALSE(d.cmdOK.Enabled());
        press(d.cmdCancel);
    }), vb::Variant(QString()));
}

TEST_F(LoadDataTest, SearchCompletesAUniqueMatch)
{
    db::Recordset rs = records();
    pick(rs, [](frmLoad &d) {
        // "a" alone already completes to "Abbott house"; "b" then replaces the selected part and
        // the search runs again for "ab".
        QTest::keyClicks(search(d), "ab");
        EXPECT_EQ(d.txtSearch.Text(), "Abbott house");
        EXPECT_EQ(search(d)->selectedText(), "bott house");
        EXPECT_EQ(d.lsvLoad.SelectedItem()->Key(), "!2");
        // Backspace takes the completion away without completing again.
        QTest::keyClick(search(d), Qt::Key_Backspace);
        EXPECT_EQ(d.txtSearch.Text(), "Ab");
        // "Smith" starts two rows: nothing changes.
        d.txtSearch.setText("");
        // Clearing the box matches all four rows, so it leaves the selection on record 2 as well.
        QTest::keyClicks(search(d), "smith");
        EXPECT_EQ(d.txtSearch.Text(), "smith");
        EXPECT_EQ(d.lsvLoad.SelectedItem()->Key(), "!2");
        // "smiths" fits only "Smithson flat", as "Smith shares" has a blank there.
        QTest::keyClicks(search(d), "s");
        EXPECT_EQ(d.txtSearch.Text(), "Smithson flat");
        press(d.cmdOK);
    });
}

TEST_F(LoadDataTest, SeveralRowsChosenGiveAnArrayAndADoubleClickOneKey)
{
    db::Recordset rs = records();
    // Set on the dialog before the call, and lost again when the dialog unloads.
    picker->setMultiSelect(true);
    const vb::Variant several = pick(rs, [](frmLoad &d) {
        clickRow(d, 1);
        // The plain click drops the row selected at opening; Ctrl adds row 3 to row 1.
        clickRow(d, 3, Qt::ControlModifier);
        press(d.cmdOK);
    });
    ASSERT_TRUE(several.isArray());
    // Keys come in list order, rows 1 and 3 being records 3 and 1.
    EXPECT_EQ(several.get<std::vector<vb::Variant>>(),
              (std::vector<vb::Variant>{QStringLiteral("3"), QStringLiteral("1")}));

    // Multiple selection lasted for that list only; a double click answers at once.
    const vb::Variant one = pick(rs, [](frmLoad &d) {
        EXPECT_FALSE(d.lsvLoad.MultiSelect());
        // A double click is a click followed by the second press (QTest sends only the latter).
        clickRow(d, 2);
        QTest::mouseDClick(table(d)->viewport(), Qt::LeftButton, {}, rowPoint(d, 2));
        // The double click has already closed the dialog, so no button is pressed.
        EXPECT_FALSE(d.Loaded());
    });
    EXPECT_EQ(vb::CStr(one), "2");
}

TEST_F(LoadDataTest, SortedListsFollowTheirColumnClicks)
{
    db::Recordset rs = records();
    // Column 1 is ClientRef, as columns count from 0 and the key is hidden.
    picker->Sorted(true, 1, true);
    pick(rs, [](frmLoad &d) {
        EXPECT_EQ(rows(d, 1), (QStringList{"", "AB1", "SM1", "SM2"}));
        // Record 3's Null counts as empty text and sorts first, and the top row is selected after
        // sorting.
        EXPECT_EQ(d.lsvLoad.SelectedItem()->Key(), "!3");
        QHeaderView *header = table(d)->horizontalHeader();
        const auto clickHeader = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        // The same column again reverses the order; the other one then keeps that descending
        // order.
        clickHeader(1);
        EXPECT_EQ(rows(d, 1), (QStringList{"SM2", "SM1", "AB1", ""}));
        clickHeader(0);
        EXPECT_EQ(rows(d), (QStringList{"Smithson flat", "Smith shares", "Jones farm", "Abbott house"}));
        press(d.cmdCancel);
    });
}

TEST_F(LoadDataTest, UnsortedListsIgnoreColumnClicks)
{
    db::Recordset rs = records();
    pick(rs, [](frmLoad &d) {
        QHeaderView *header = table(d)->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        EXPECT_EQ(rows(d), (QStringList{"Smithson flat", "Jones farm", "Abbott house", "Smith shares"}));
        press(d.cmdCancel);
    });
}

TEST_F(LoadDataTest, ColumnWidthsAndTheDebugList)
{
    // Widths may be rounded to whole pixels, so the expected ones go through the same conversion.
    auto twips = [](double w) { return ui::pixelsToTwipsX(ui::twipsToPixelsX(w)); };
    db::Recordset rs = records();
    picker->DisplayDebugElements();
    // The three widths passed below are a number, a numeric text and a text that falls back to
    // 1000.
    env.answers().expect(QStringLiteral("IDmain(1): %1\nFile(2): %2\nClientRef(3): %3\n")
                             .arg(twips(1500)).arg(twips(800)).arg(twips(1000)),
                         ui::vbOK);
    pick(rs, [&](frmLoad &d) {
        EXPECT_TRUE(d.cmdDebug.Visible());
        press(d.cmdDebug);
        press(d.cmdCancel);
    }, true, {std::int16_t{1500}, QStringLiteral("800"), QStringLiteral("wide")});
    env.answers().verify();

    pick(rs, [&](frmLoad &d) {
        // With the key hidden these are File and ClientRef, given -5 and Empty, which both fall
        // back to 1000.
        EXPECT_EQ(d.lsvLoad.ColumnHeaders(1).Width(), twips(1000));
        EXPECT_EQ(d.lsvLoad.ColumnHeaders(2).Width(), twips(1000));
        press(d.cmdCancel);
    }, false, {std::int16_t{-5}, vb::Variant()});
}

TEST_F(LoadDataTest, DialogSizeSetBeforeAListLastsForThatList)
{
    db::Recordset rs = records();
    const std::int32_t designWidth = picker->DialogWidth();
    picker->setDialogWidth(6000);
    picker->setDialogHeight(5500);
    pick(rs, [](frmLoad &d) {
        // 15 twips are one pixel at 96 dots per inch, the tolerance for rounding.
        EXPECT_NEAR(d.Width(), 6000, 15);
        EXPECT_NEAR(d.lsvLoad.Width(), 6000 - 250, 15);
        EXPECT_NEAR(d.lsvLoad.Height(), 5500 - 1450, 15);
        EXPECT_NEAR(d.cmdCancel.Left(), 6000 - 1320, 15);
        EXPECT_NEAR(d.cmdOK.Top(), 5500 - 880, 15);
        press(d.cmdCancel);
    });
    // Unloading threw the changed size away, so the design size is back.
    EXPECT_EQ(picker->DialogWidth(), designWidth);
}

} // namespace
