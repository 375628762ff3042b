/*
 * Exercises workbooks, sheets, ranges and shapes against a running office, one office per test.
 * Many tests start from savedTemplate(), and those about stored content save as .xls, close and
 * open the file again, so that they check what the format keeps and not what the office still
 * holds in memory. Others read names, change the sheet and read again, because the workbook keeps
 * the cells of its names between calls and must move or drop them in step with the office. The
 * last ones examine an exported PDF by its bytes.
 */
#include "platform/workbook/Office.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace workbook;

namespace {

// The office is a member, so it outlives the Workbook, Sheet and Range handles that a test body
// creates and ends after them.
class WorkbookTest : public pelmartest::PelmarTest {
protected:
    WorkbookTest() : office(env.root() + QStringLiteral("/profile")) {}

    // A saved two-sheet workbook with a few names, reopened as a template would be.
    Workbook savedTemplate()
    {
        Workbook book = office.create();
        book.renameSheet(0, QStringLiteral("Main"));
        // The space in this sheet name matters: the office puts quotes round such a name when it
        // refers to cells, and OtherCell must still be found through it.
        Sheet other = book.addSheet(QStringLiteral("Taper Relief"));
        Sheet main = book.sheet(QStringLiteral("Main"));
        book.defineName(QStringLiteral("ClientName"), main.area(QStringLiteral("B2")));
        book.defineName(QStringLiteral("Total"), main.area(QStringLiteral("C10")));
        book.defineName(QStringLiteral("Block"), main.area(QStringLiteral("B5:C6")));
        book.defineName(QStringLiteral("OtherCell"), other.area(QStringLiteral("A1")));
        main.addTextShape(QStringLiteral("tbNote"), main.area(QStringLiteral("B12")), 60, 10);
        const QString path = env.root() + QStringLiteral("/template.xls");
        book.saveAs(path);
        // Closed before it is opened again, so the returned workbook comes from the saved file and
        // not from the document that built it.
        book.close();
        return office.open(path);
    }

    Office office;
};

TEST_F(WorkbookTest, NamesAreFoundWithoutRegardToCaseAfterAnXlsRoundTrip)
{
    Workbook book = savedTemplate();
    // The sheet was named "Main"; its lookup ignores case just as the lookup of range names does.
    Sheet main = book.sheet(QStringLiteral("main"));
    main.range(QStringLiteral("CLIENTNAME")).setValue(QStringLiteral("Client Name: A Client"));
    EXPECT_EQ(main.range(QStringLiteral("clientname")).text(), QStringLiteral("Client Name: A Client"));
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).row(), 2);
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).column(), 2);
    const Range block = main.range(QStringLiteral("Block"));
    EXPECT_EQ(block.address(), QStringLiteral("B5:C6"));
    // Two names give the rectangle that spans both: ClientName at B2 and Total at C10 make B2:C10.
    EXPECT_EQ(main.range(QStringLiteral("ClientName"), QStringLiteral("Total")).address(), QStringLiteral("B2:C10"));
}

TEST_F(WorkbookTest, AMissingNameOrANameOfAnotherSheetRaises1004)
{
    Workbook book = savedTemplate();
    Sheet main = book.sheet(QStringLiteral("Main"));
    // The first name does not exist at all. The second exists, but refers to the sheet "Taper
    // Relief", and asking Main for it must fail with the same number.
    for (const QString &name : {QStringLiteral("Sect7Start"), QStringLiteral("OtherCell")}) {
        try {
            main.range(name);
            // Reached only when range() did not throw. ADD_FAILURE() records the failure and lets
            // the loop go on to the other name.
            ADD_FAILURE() << name.toStdString();
        } catch (const vb::RuntimeError &e) {
            EXPECT_EQ(e.number(), ErrObjectDefined);
        }
    }
    EXPECT_THROW(book.sheet(QStringLiteral("Nowhere")), vb::RuntimeError);
}

TEST_F(WorkbookTest, TextThatLooksLikeAFormulaOrANumberStaysTextThroughSaveAndCopy)
{
    // Each of these could be taken for something else on entry: a formula, a signed number, an
    // amount of money, a number with leading zeros, or text whose leading apostrophe is dropped as
    // a prefix.
    const QStringList texts = {QStringLiteral("=1+2"), QStringLiteral("+44 20"), QStringLiteral("-3"),
                               QStringLiteral("@SUM(A1)"), QStringLiteral("£12,345"), QStringLiteral("007"),
                               QStringLiteral("'tis"), QStringLiteral("'")};
    Workbook book = office.create();
    Sheet sheet = book.activeSheet();
    for (int i = 0; i < texts.size(); ++i)
        sheet.cells(i + 1, 1).setValue(texts[i]);
    // A1:A8 covers the eight texts, and the copy starts at B1, so text i must come back from both
    // columns of row i + 1.
    sheet.area(QStringLiteral("A1:A8")).copyValuesTo(sheet.cells(1, 2));
    // An empty text empties the cell.
    sheet.cells(20, 1).setValue(QStringLiteral("written"));
    sheet.cells(20, 1).setValue(QString());
    const QString path = env.root() + QStringLiteral("/texts.xls");
    book.saveAs(path);
    book.close();
    Sheet reopened = office.open(path).activeSheet();
    for (int i = 0; i < texts.size(); ++i) {
        for (int column : {1, 2}) {
            const vb::Variant v = reopened.cells(i + 1, column).value();
            ASSERT_TRUE(v.isString()) << texts[i].toStdString();
            EXPECT_EQ(v.get<QString>(), texts[i]);
        }
    }
    // The cell must be truly empty after the round trip, not a cell that holds an empty string.
    EXPECT_TRUE(reopened.cells(20, 1).value().isEmpty());
}

TEST_F(WorkbookTest, NumbersAndDatesKeepTheirKind)
{
    Workbook book = office.create();
    Sheet sheet = book.activeSheet();
    sheet.cells(1, 1).setValue(std::int32_t(123456));
    sheet.cells(2, 1).setValue(0.125);
    sheet.cells(3, 1).setValue(vb::Date(38448)); // 06/04/2005
    const QString path = env.root() + QStringLiteral("/numbers.xls");
    book.saveAs(path);
    book.close();
    Sheet s = office.open(path).activeSheet();
    // The integer went in as an int32 but comes back as a double, since a cell has a single number
    // type. Both numbers have exact binary forms, so comparing for equality is sound.
    EXPECT_EQ(s.cells(1, 1).value(), vb::Variant(123456.0));
    EXPECT_EQ(s.cells(2, 1).value(), vb::Variant(0.125));
    // A date is stored as a day count, so only the cell's number format tells it from the plain
    // number 38448. The format must survive saving for value() to give a Date again.
    EXPECT_EQ(s.cells(3, 1).value(), vb::Variant(vb::Date(38448)));
    EXPECT_EQ(s.cells(3, 1).text(), QStringLiteral("06/04/2005"));
    EXPECT_TRUE(s.cells(4, 1).value().isEmpty());
}

TEST_F(WorkbookTest, InsertedRowsMoveTheNamesAndShapesBelow)
{
    Workbook book = savedTemplate();
    Sheet main = book.sheet(QStringLiteral("Main"));
    const double shapeTop = main.shape(QStringLiteral("tbNote")).topMm();
    main.insertRows(6, 2);
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).row(), 2);
    EXPECT_EQ(main.range(QStringLiteral("Total")).row(), 12);
    // Block covers rows 5 and 6. The two new rows go in before row 6, inside the block, so it
    // grows to end at row 8.
    EXPECT_EQ(main.range(QStringLiteral("Block")).address(), QStringLiteral("B5:C8"));
    // The text box at B12 now sits at B14: two rows of the default height (about 4.5 mm) lower.
    const double moved = main.shape(QStringLiteral("tbNote")).topMm();
    // The expected shift is 9 mm and the tolerance accepts 7.5 to 10.5 mm, so a shift by one row
    // of about 4.5 mm would fail.
    EXPECT_NEAR(moved - shapeTop, 2 * 4.5, 1.5) << shapeTop << " -> " << moved;
    // Rows inserted below it leave it where it is.
    main.insertRows(20, 3);
    EXPECT_DOUBLE_EQ(main.shape(QStringLiteral("tbNote")).topMm(), moved);
}

TEST_F(WorkbookTest, NamesReadBeforeRowsAreInsertedOrNamesAddedAreReadAfresh)
{
    Workbook book = savedTemplate();
    Sheet main = book.sheet(QStringLiteral("Main"));
    // These reads make the workbook fetch and keep the cells of its names, so the checks after
    // insertRows() test the kept copy and not a first reading.
    EXPECT_EQ(main.range(QStringLiteral("Total")).row(), 10);
    EXPECT_EQ(main.range(QStringLiteral("Block")).address(), QStringLiteral("B5:C6"));
    main.insertRows(6, 2);
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).row(), 2);
    EXPECT_EQ(main.range(QStringLiteral("Total")).row(), 12);
    EXPECT_EQ(main.range(QStringLiteral("Block")).address(), QStringLiteral("B5:C8"));
    // Asking for the missing name first makes the workbook read its list of names without "Later";
    // defineName() must discard that list or the next lookup would fail.
    EXPECT_FALSE(book.hasName(QStringLiteral("Later")));
    book.defineName(QStringLiteral("Later"), main.area(QStringLiteral("D4:E4")));
    EXPECT_EQ(main.range(QStringLiteral("later")).address(), QStringLiteral("D4:E4"));
    // A sheet whose name the office quotes.
    EXPECT_EQ(book.sheet(QStringLiteral("Taper Relief")).range(QStringLiteral("OtherCell")).address(), QStringLiteral("A1"));
}

// One case: count rows inserted before the given row, counted from 1, and the addresses the three
// names of the template must have afterwards.
struct Insertion {
    int row, count;
    const char *clientName, *block, *total;
};

class NamesAfterInsertionTest : public WorkbookTest, public ::testing::WithParamInterface<Insertion> {};

// Read before and after: a name above the rows stays, one at or below them moves, one they fall
// inside grows, and one just above them stays as it was.
TEST_P(NamesAfterInsertionTest, NamesReadBeforeMoveAsTheOfficeMovesThem)
{
    const Insertion &c = GetParam();
    Workbook book = savedTemplate();
    Sheet main = book.sheet(QStringLiteral("Main"));
    // The results are thrown away; the lookups are there so that the names are already read when
    // the rows go in.
    for (const char *name : {"ClientName", "Block", "Total"})
        main.range(QString::fromLatin1(name));
    main.insertRows(c.row, c.count);
    EXPECT_EQ(main.range(QStringLiteral("ClientName")).address(), QString::fromLatin1(c.clientName));
    EXPECT_EQ(main.range(QStringLiteral("Block")).address(), QString::fromLatin1(c.block));
    EXPECT_EQ(main.range(QStringLiteral("Total")).address(), QString::fromLatin1(c.total));
    // Names of other sheets stay where they are.
    EXPECT_EQ(book.sheet(QStringLiteral("Taper Relief")).range(QStringLiteral("OtherCell")).address(), QStringLiteral("A1"));
}

// The names start at B2, B5:C6 and C10, and the cases sit on their edges. Inserting at row 6 falls
// inside Block, which grows to B5:C8. At row 5, its first row, it moves whole to B6:C7. At row 7,
// just under it, it stays and only Total moves. Row 2 moves all three, row 10 moves Total alone
// and row 11 moves none.
INSTANTIATE_TEST_SUITE_P(Rows, NamesAfterInsertionTest,
                         ::testing::Values(Insertion{6, 2, "B2", "B5:C8", "C12"}, Insertion{5, 1, "B2", "B6:C7", "C11"},
                                           Insertion{7, 1, "B2", "B5:C6", "C11"}, Insertion{2, 1, "B3", "B6:C7", "C11"},
                                           Insertion{11, 3, "B2", "B5:C6", "C10"}, Insertion{10, 1, "B2", "B5:C6", "C11"}));

TEST_F(WorkbookTest, RowsHiddenBoldAndColumnWidthSurviveSaving)
{
    Workbook book = savedTemplate();
    Sheet main = book.sheet(QStringLiteral("Main"));
    main.rows(5, 6).setRowsHidden(true);
    main.range(QStringLiteral("Total")).setBold(true);
    // A width of 0 must come back as exactly 0, while the neighbouring column 6 keeps a width,
    // which shows that the change did not spread.
    main.columns(7, 7).setColumnWidth(0);
    main.range(QStringLiteral("ClientName")).setValue(QStringLiteral("Description: a\n   b"));
    main.range(QStringLiteral("ClientName")).autoFitRows();
    // The text has 19 characters, fewer than the 100 passed here; the last check of the test wants
    // it back whole, line break and leading spaces included.
    main.range(QStringLiteral("ClientName")).setCharactersFontStyle(14, 100, QStringLiteral("Regular"));
    const QString path = env.root() + QStringLiteral("/formatted.xls");
    book.saveAs(path);
    book.close();
    Sheet s = office.open(path).sheet(QStringLiteral("Main"));
    EXPECT_TRUE(s.rows(5, 5).rowsHidden());
    EXPECT_TRUE(s.rows(6, 6).rowsHidden());
    // Row 7 is the first one after the hidden pair, so it guards against hiding one row too many.
    EXPECT_FALSE(s.rows(7, 7).rowsHidden());
    EXPECT_TRUE(s.range(QStringLiteral("Total")).bold());
    EXPECT_FALSE(s.range(QStringLiteral("ClientName")).bold());
    EXPECT_EQ(s.columns(7, 7).columnWidth(), 0.0);
    EXPECT_GT(s.columns(6, 6).columnWidth(), 0.0);
    EXPECT_EQ(s.range(QStringLiteral("ClientName")).text(), QStringLiteral("Description: a\n   b"));
}

TEST_F(WorkbookTest, AShapeIsFoundByNameWithItsTextAndPrintFlag)
{
    Workbook book = savedTemplate();
    Shape shape = book.sheet(QStringLiteral("Main")).shape(QStringLiteral("TBNOTE"));
    // Found through "TBNOTE", the shape still reports its name in the spelling it was created
    // with.
    EXPECT_EQ(shape.name(), QStringLiteral("tbNote"));
    shape.setText(QStringLiteral("No gain, no loss"));
    shape.setPrintable(false);
    const QString path = env.root() + QStringLiteral("/shape.xls");
    book.saveAs(path);
    book.close();
    Shape again = office.open(path).sheet(QStringLiteral("Main")).shape(QStringLiteral("tbNote"));
    EXPECT_EQ(again.text(), QStringLiteral("No gain, no loss"));
    EXPECT_FALSE(again.printable());
    // A missing shape raises an error; it does not yield an empty Shape.
    EXPECT_THROW(office.open(path).sheet(QStringLiteral("Main")).shape(QStringLiteral("tbOther")), vb::RuntimeError);
}

TEST_F(WorkbookTest, PdfExportWritesAPdfAndCloseDoesNotSave)
{
    Workbook book = savedTemplate();
    book.sheet(QStringLiteral("Main")).range(QStringLiteral("ClientName")).setValue(QStringLiteral("changed"));
    const QString pdf = env.root() + QStringLiteral("/out.pdf");
    book.exportPdf(pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes.
    EXPECT_TRUE(file.read(4) == "%PDF");
    // Read while the workbook is still open, since the file is opened again below.
    const QString path = book.path();
    book.close();
    book.close();
    EXPECT_FALSE(book.isOpen());
    EXPECT_THROW(book.sheet(QStringLiteral("Main")), vb::RuntimeError);
    // The template never puts a value in ClientName, so an empty cell shows that "changed" was not
    // written to the file by the export or by close().
    EXPECT_TRUE(office.open(path).sheet(QStringLiteral("Main")).range(QStringLiteral("ClientName")).value().isEmpty());
}

// Counts the page objects in the raw bytes of a PDF. A file that cannot be opened reads as empty
// and gives 0.
int pdfPages(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray pdf = file.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type/Page"); at >= 0; at = pdf.indexOf("/Type/Page", at + 1))
        pages += pdf.mid(at + 10, 1) != "s";
    // "/Type/Page" is 10 characters long, so the byte at + 10 follows it. An "s" there means
    // "/Type/Pages", a node of the page tree, which adds 0; anything else adds 1. One tree node
    // and two pages thus give 2.
    return pages;
}

TEST_F(WorkbookTest, HiddenSheetsAreLeftOutOfThePdfAndKeepTheirPrintArea)
{
    Workbook book = office.create();
    Sheet shown = book.activeSheet();
    shown.cells(1, 1).setValue(QStringLiteral("shown"));
    // Both hidden sheets have content and a print area, so each would add a page if the export did
    // not leave it out.
    for (const QString &name : {QStringLiteral("Workings"), QStringLiteral("Other")}) {
        Sheet hidden = book.addSheet(name);
        hidden.cells(1, 1).setValue(QStringLiteral("hidden"));
        hidden.setPrintArea(hidden.area(QStringLiteral("A1:B5")));
        hidden.setVisible(false);
    }
    const QString pdf = env.root() + QStringLiteral("/shown.pdf");
    book.exportPdf(pdf);
    EXPECT_EQ(pdfPages(pdf), 1);
    book.sheet(QStringLiteral("Workings")).setVisible(true);
    book.exportPdf(pdf);
    // The second page is that of Workings, back with its print area after an export that skipped
    // it; Other is still hidden and adds none.
    EXPECT_EQ(pdfPages(pdf), 2);
}

} // namespace
