/*
 * Reads and writes a block of cells in an open workbook through the office's UNO interfaces. A
 * Range holds only shared state: its sheet and an address counted from 0, while the public row and
 * column numbers count from 1. Methods that reach the office first check that the workbook is
 * open, then do their work inside unoCall under the name of the property concerned. Small helpers
 * fetch the cells, rows or columns anew for each call. Some methods act on the whole block, others
 * only on its first cell, row or column.
 */
#include "platform/workbook/Range.h"

#include "platform/basic/Conversions.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/detail/Handles.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

using namespace css;

namespace workbook {

namespace detail {

// Both ends of the address are inclusive, so a single cell has equal start and end.
uno::Reference<table::XCellRange> RangeState::cells() const
{
    return sheet->sheet->getCellRangeByPosition(address.StartColumn, address.StartRow, address.EndColumn,
                                                address.EndRow);
}

} // namespace detail

namespace {

constexpr double kCharacterWidth = 200; // 1/100 mm of one character of the standard font, with padding

// Letters work like base 26 without a zero, hence the c - 1. For 28, 27 % 26 gives B and 27 / 26
// leaves 1, which gives A: "AB". For 26, 25 gives Z and 0 ends the loop. A column of 0 or less
// gives an empty string.
QString columnLetters(int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

uno::Reference<beans::XPropertySet> props(const detail::RangeState &s)
{
    return uno::Reference<beans::XPropertySet>(s.cells(), uno::UNO_QUERY_THROW);
}

// The top left cell, which stands for the whole range when a single value, text or formula is
// wanted.
uno::Reference<table::XCell> firstCell(const detail::RangeState &s)
{
    return s.sheet->sheet->getCellByPosition(s.address.StartColumn, s.address.StartRow);
}

uno::Reference<beans::XPropertySet> rowsOf(const detail::RangeState &s)
{
    uno::Reference<table::XColumnRowRange> crr(s.cells(), uno::UNO_QUERY_THROW);
    return uno::Reference<beans::XPropertySet>(crr->getRows(), uno::UNO_QUERY_THROW);
}

uno::Reference<beans::XPropertySet> columnsOf(const detail::RangeState &s)
{
    uno::Reference<table::XColumnRowRange> crr(s.cells(), uno::UNO_QUERY_THROW);
    return uno::Reference<beans::XPropertySet>(crr->getColumns(), uno::UNO_QUERY_THROW);
}

// The cell stores only a format key; the workbook's format table tells its type. The type is a set
// of bits, so testing the date bit also accepts formats that show a date with a time.
bool isDateFormat(const detail::RangeState &s, const uno::Reference<table::XCell> &cell)
{
    sal_Int32 key = 0;
    uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)->getPropertyValue(OUString("NumberFormat")) >>= key;
    uno::Reference<util::XNumberFormatsSupplier> supplier(s.sheet->workbook->document, uno::UNO_QUERY_THROW);
    sal_Int16 type = 0;
    supplier->getNumberFormats()->getByKey(key)->getPropertyValue(OUString("Type")) >>= type;
    return (type & util::NumberFormat::DATE) != 0;
}

void borderAt(detail::RangeState &s, const char *edge, bool on)
{
    // A line left with zero widths removes the border, so switching off needs no call of its own.
    // Widths are in 1/100 mm, so 26 is about a quarter of a millimetre.
    table::BorderLine2 line;
    if (on) {
        line.OuterLineWidth = 26;
        line.LineWidth = 26;
    }
    props(s)->setPropertyValue(OUString::createFromAscii(edge), uno::Any(line));
}

} // namespace

Range::Range(std::shared_ptr<detail::RangeState> state) : m_state(std::move(state)) {}

Sheet Range::sheet() const
{
    return Sheet(m_state->sheet);
}

int Range::row() const
{
    // The office counts from 0, callers from 1.
    return m_state->address.StartRow + 1;
}

int Range::column() const
{
    return m_state->address.StartColumn + 1;
}

int Range::lastRow() const
{
    return m_state->address.EndRow + 1;
}

int Range::lastColumn() const
{
    return m_state->address.EndColumn + 1;
}

// Gives "B2" for one cell and "B2:F3" for a block, without dollar signs or the sheet name.
QString Range::address() const
{
    const QString first = columnLetters(column()) + QString::number(row());
    if (lastRow() == row() && lastColumn() == column())
        return first;
    return first + QLatin1Char(':') + columnLetters(lastColumn()) + QString::number(lastRow());
}

// Only the first cell is read. An empty cell gives an empty Variant, a text a string, and a number
// either a Date or a double, depending on the cell's number format.
vb::Variant Range::value() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Value"));
    return detail::unoCall(QStringLiteral("Value"), [&]() -> vb::Variant {
        const auto cell = firstCell(*m_state);
        switch (cell->getType()) {
        case table::CellContentType_EMPTY:
            return vb::Variant();
        case table::CellContentType_TEXT:
            return detail::toQ(uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->getString());
        default:
            break;
        }
        // A formula cell reports its type as formula whatever it yields, so its result type is
        // asked for separately; read as a number, a text result would be lost.
        if (cell->getType() == table::CellContentType_FORMULA) {
            sal_Int32 result = 0;
            uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)->getPropertyValue(OUString("FormulaResultType2")) >>= result;
            if (result == 2) // a formula whose result is a text
                return detail::toQ(uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->getString());
        }
        // A date is stored as a plain number, and only the format tells it apart: 37352 in a date
        // format comes back as a Date, otherwise as the number 37352.
        const double v = cell->getValue();
        if (isDateFormat(*m_state, cell))
            return vb::Date(v);
        return v;
    });
}

// Writes the same value into every cell of the range. The value is converted before the loop, so a
// value that cannot be converted changes no cell.
void Range::setValue(const vb::Variant &value)
{
    auto &wb = *m_state->sheet->workbook;
    wb.ensureOpen(QStringLiteral("Value"));
    const auto &a = m_state->address;
    // Only contents are cleared; number formats, fonts and borders are not among the flags and
    // stay.
    if (value.isEmpty() || value.isNull()) {
        detail::unoCall(QStringLiteral("Value"), [&] {
            uno::Reference<sheet::XSheetOperation> op(m_state->cells(), uno::UNO_QUERY_THROW);
            op->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME | sheet::CellFlags::STRING
                              | sheet::CellFlags::FORMULA);
        });
        return;
    }
    // Booleans are written as text, not as numbers.
    const bool isText = value.isString() || value.type() == vb::VarType::Boolean || value.isArray();
    const QString text = isText ? vb::CStr(value) : QString();
    const double number = isText ? 0 : (value.type() == vb::VarType::Date ? value.get<vb::Date>().serial : vb::CDbl(value));
    // -1 means that the cells keep the number format they have.
    const sal_Int32 dateFormat = value.type() == vb::VarType::Date ? wb.numberFormat(QStringLiteral("DD/MM/YYYY")) : -1;
    detail::unoCall(QStringLiteral("Value"), [&] {
        for (sal_Int32 r = a.StartRow; r <= a.EndRow; ++r)
            for (sal_Int32 c = a.StartColumn; c <= a.EndColumn; ++c) {
                const auto cell = m_state->sheet->sheet->getCellByPosition(c, r);
                if (!isText)
                    cell->setValue(number);
                else if (text.isEmpty())
                    uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->setString(OUString());
                else
                    // The office takes a leading apostrophe as the mark of text and drops it, so the
                    // text is never read as a formula or a number; one round trip fewer than the
                    // cell's own text interface.
                    cell->setFormula(detail::toOU(QLatin1Char('\'') + text));
            }
        // Without this format value() would hand a written date back as a plain number. It is set
        // once for the whole range instead of cell by cell.
        if (dateFormat >= 0)
            props(*m_state)->setPropertyValue(OUString("NumberFormat"), uno::Any(dateFormat));
    });
}

void Range::setFormula(const QString &formula)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Formula"));
    // Goes into the first cell only, and without the apostrophe that setValue adds, so the office
    // does interpret this string.
    detail::unoCall(QStringLiteral("Formula"), [&] { firstCell(*m_state)->setFormula(detail::toOU(formula)); });
}

// The first cell's text as its number format displays it, where value() gives the stored value.
QString Range::text() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Text"));
    return detail::unoCall(QStringLiteral("Text"), [&] {
        return detail::toQ(uno::Reference<text::XText>(firstCell(*m_state), uno::UNO_QUERY_THROW)->getString());
    });
}

// Formats part of the first cell's text. The start counts from 1, and a stretch running past the
// end is cut short: with 10 characters, start 8 and length 5, from is 7 and count is min(5, 3) =
// 3. A style naming neither bold nor italic resets both.
void Range::setCharactersFontStyle(int start, int length, const QString &style)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Characters"));
    const bool bold = style.contains(QStringLiteral("Bold"), Qt::CaseInsensitive);
    const bool italic = style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive);
    detail::unoCall(QStringLiteral("Characters"), [&] {
        uno::Reference<text::XText> text(firstCell(*m_state), uno::UNO_QUERY_THROW);
        const sal_Int32 size = text->getString().getLength();
        const sal_Int32 from = std::max(start, 1) - 1;
        const sal_Int32 count = std::min<sal_Int32>(length, size - from);
        // An empty cell, a start past the end or a length of 0 leaves nothing to format and is no
        // error.
        if (from >= size || count <= 0)
            return;
        const auto cursor = text->createTextCursor();
        cursor->gotoStart(false);
        // The first move only places the cursor; the second, with true, stretches the selection,
        // so the properties reach just those characters.
        cursor->goRight(sal_Int16(from), false);
        cursor->goRight(sal_Int16(count), true);
        uno::Reference<beans::XPropertySet> p(cursor, uno::UNO_QUERY_THROW);
        p->setPropertyValue(OUString("CharWeight"), uno::Any(bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
        p->setPropertyValue(OUString("CharPosture"), uno::Any(italic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE));
    });
}

void Range::autoFitRows()
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("AutoFit"));
    detail::unoCall(QStringLiteral("AutoFit"), [&] {
        // Rows that are already of optimal height are not measured again unless the flag changes.
        const auto rows = rowsOf(*m_state);
        rows->setPropertyValue(OUString("OptimalHeight"), uno::Any(false));
        rows->setPropertyValue(OUString("OptimalHeight"), uno::Any(true));
    });
}

void Range::setRowsHidden(bool hidden)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Hidden"));
    detail::unoCall(QStringLiteral("Hidden"), [&] { rowsOf(*m_state)->setPropertyValue(OUString("IsVisible"), uno::Any(!hidden)); });
}

// The first row answers for the whole range, even when the others differ.
bool Range::rowsHidden() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Hidden"));
    return detail::unoCall(QStringLiteral("Hidden"), [&] {
        uno::Reference<table::XColumnRowRange> crr(m_state->cells(), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> first(crr->getRows()->getByIndex(0), uno::UNO_QUERY_THROW);
        bool visible = true;
        first->getPropertyValue(OUString("IsVisible")) >>= visible;
        return !visible;
    });
}

void Range::setRowHeightMm(double mm)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("RowHeight"));
    // The office takes heights in whole 1/100 mm: 12.5 mm becomes 1250, and any smaller fraction
    // is cut off.
    detail::unoCall(QStringLiteral("RowHeight"), [&] { rowsOf(*m_state)->setPropertyValue(OUString("Height"), uno::Any(sal_Int32(mm * 100))); });
}

// Copies values without formulas or formats; a formula arrives as its result. Only the
// destination's first cell matters: copying B2:D3 to F10 fills F10:H11, whatever size the
// destination range has.
void Range::copyValuesTo(const Range &destination) const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("PasteSpecial"));
    detail::unoCall(QStringLiteral("PasteSpecial"), [&] {
        uno::Reference<sheet::XCellRangeData> source(m_state->cells(), uno::UNO_QUERY_THROW);
        // The data is read completely before any is written, so overlapping ranges do not disturb
        // the copy.
        const auto data = source->getDataArray();
        const auto &a = m_state->address;
        const auto &d = destination.m_state->address;
        // The target must have exactly the size of the data array, or the office refuses it, so
        // its end is worked out from the source.
        uno::Reference<sheet::XCellRangeData> target(
            destination.m_state->sheet->sheet->getCellRangeByPosition(
                d.StartColumn, d.StartRow, d.StartColumn + (a.EndColumn - a.StartColumn), d.StartRow + (a.EndRow - a.StartRow)),
            uno::UNO_QUERY_THROW);
        target->setDataArray(data);
    });
}

void Range::setBold(bool bold)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Bold"));
    detail::unoCall(QStringLiteral("Bold"), [&] {
        props(*m_state)->setPropertyValue(OUString("CharWeight"), uno::Any(bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
    });
}

bool Range::bold() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Bold"));
    return detail::unoCall(QStringLiteral("Bold"), [&] {
        float weight = awt::FontWeight::NORMAL;
        props(*m_state)->getPropertyValue(OUString("CharWeight")) >>= weight;
        // The office's weights are 100 for normal, 110 for semibold and 150 for bold, so semibold
        // counts as bold too; the - 1 leaves room for an inexact float.
        return weight > awt::FontWeight::SEMIBOLD - 1;
    });
}

void Range::setItalic(bool italic)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Italic"));
    detail::unoCall(QStringLiteral("Italic"), [&] {
        props(*m_state)->setPropertyValue(OUString("CharPosture"), uno::Any(italic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE));
    });
}

void Range::setFontSize(double points)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Font.Size"));
    // The property is a float, so the double is converted before it goes into the Any.
    detail::unoCall(QStringLiteral("Font.Size"), [&] { props(*m_state)->setPropertyValue(OUString("CharHeight"), uno::Any(float(points))); });
}

void Range::setWrapText(bool wrap)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("WrapText"));
    detail::unoCall(QStringLiteral("WrapText"), [&] { props(*m_state)->setPropertyValue(OUString("IsTextWrapped"), uno::Any(wrap)); });
}

void Range::setAlignment(Align align)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("HorizontalAlignment"));
    // Default keeps this standard setting, under which the office puts texts to the left and
    // numbers to the right.
    table::CellHoriJustify j = table::CellHoriJustify_STANDARD;
    switch (align) {
    case Align::Left: j = table::CellHoriJustify_LEFT; break;
    case Align::Centre: j = table::CellHoriJustify_CENTER; break;
    case Align::Right: j = table::CellHoriJustify_RIGHT; break;
    case Align::Default: break;
    }
    detail::unoCall(QStringLiteral("HorizontalAlignment"), [&] { props(*m_state)->setPropertyValue(OUString("HoriJustify"), uno::Any(j)); });
}

void Range::setNumberFormat(const QString &code)
{
    auto &wb = *m_state->sheet->workbook;
    wb.ensureOpen(QStringLiteral("NumberFormat"));
    // Cells refer to a format by its key in the workbook, so the code is turned into a key first.
    const sal_Int32 key = wb.numberFormat(code);
    detail::unoCall(QStringLiteral("NumberFormat"), [&] { props(*m_state)->setPropertyValue(OUString("NumberFormat"), uno::Any(key)); });
}

void Range::setTopBorder(bool on)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Borders"));
    detail::unoCall(QStringLiteral("Borders"), [&] { borderAt(*m_state, "TopBorder", on); });
}

void Range::setBottomBorder(bool on)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Borders"));
    detail::unoCall(QStringLiteral("Borders"), [&] { borderAt(*m_state, "BottomBorder", on); });
}

void Range::merge()
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("Merge"));
    detail::unoCall(QStringLiteral("Merge"), [&] { uno::Reference<util::XMergeable>(m_state->cells(), uno::UNO_QUERY_THROW)->merge(true); });
}

// Width in characters of the standard font: 12.5 characters become 2500, which is 25 mm. Zero or
// less hides the columns and writes no width.
void Range::setColumnWidth(double characters)
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("ColumnWidth"));
    detail::unoCall(QStringLiteral("ColumnWidth"), [&] {
        const auto columns = columnsOf(*m_state);
        // A spreadsheet hides a column of width 0.
        columns->setPropertyValue(OUString("IsVisible"), uno::Any(characters > 0));
        if (characters > 0)
            columns->setPropertyValue(OUString("Width"), uno::Any(sal_Int32(characters * kCharacterWidth)));
    });
}

// The reverse of setColumnWidth for the first column: 2500 gives 12.5. A hidden column gives 0
// whatever width it still stores, which matches the 0 that hides it.
double Range::columnWidth() const
{
    m_state->sheet->workbook->ensureOpen(QStringLiteral("ColumnWidth"));
    return detail::unoCall(QStringLiteral("ColumnWidth"), [&] {
        uno::Reference<table::XColumnRowRange> crr(m_state->cells(), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> first(crr->getColumns()->getByIndex(0), uno::UNO_QUERY_THROW);
        bool visible = true;
        sal_Int32 width = 0;
        first->getPropertyValue(OUString("IsVisible")) >>= visible;
        first->getPropertyValue(OUString("Width")) >>= width;
        return visible ? width / kCharacterWidth : 0.0;
    });
}

void Range::setColumnWidthMm(double mm)
{
    // Goes by way of characters so that hiding works the same: 25 mm is 2500 / 200 = 12.5
    // characters, which setColumnWidth turns back into 2500, and 0 mm hides the columns.
    setColumnWidth(mm * 100 / kCharacterWidth);
}

} // namespace workbook
