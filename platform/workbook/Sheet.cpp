/*
 * Turns 1-based rows, columns and names into ranges, shapes, page breaks and page set-up of one
 * spreadsheet sheet, reached through UNO. Ranges are built by rangeAt from a 0-based address and
 * hold the sheet's shared state, so they stay tied to this sheet. Names are resolved by the
 * workbook state, which must be told of inserted rows so that its cached addresses move along.
 * Page-break reads share a list cached in the sheet state, and the workbook's operation counter
 * tells when that list is out of date.
 */
#include "platform/workbook/Sheet.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/detail/Handles.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>

using namespace css;

namespace workbook {

namespace {

constexpr sal_Int32 kA4Width = 21000, kA4Height = 29700; // 1/100 mm

// The address is copied into a state of its own, so a range already taken keeps its rows when
// others are inserted above it.
Range rangeAt(const std::shared_ptr<detail::SheetState> &sheet, const table::CellRangeAddress &address)
{
    auto state = std::make_shared<detail::RangeState>();
    state->sheet = sheet;
    state->address = address;
    return Range(state);
}

// Turns 1-based inclusive bounds into the 0-based address of UNO, which puts columns before rows.
// B4:F9 arrives as row 4, column 2, last row 9, last column 6 and becomes columns 1 to 5 and rows
// 3 to 8. A start below 1, or an end before its start, raises an error here instead of reaching
// the office as a wrong index.
table::CellRangeAddress addressOf(sal_Int16 sheet, int row, int column, int lastRow, int lastColumn)
{
    if (row < 1 || column < 1 || lastRow < row || lastColumn < column)
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("No cell at row %1, column %2").arg(row).arg(column));
    return table::CellRangeAddress(sheet, column - 1, row - 1, lastColumn - 1, lastRow - 1);
}

// Gives the rows of the whole sheet, so index 0 is row 1 and callers subtract one. The query
// throws a UNO exception when it fails, which is why both callers run this inside unoCall.
uno::Reference<table::XTableRows> sheetRows(const detail::SheetState &s)
{
    uno::Reference<table::XColumnRowRange> crr(s.sheet, uno::UNO_QUERY_THROW);
    return crr->getRows();
}

// The rows of the print area, counted from 0. The office reports breaks at its first row and just
// below its last, which start and end the printout: no breaks between pages.
std::pair<sal_Int32, sal_Int32> printRows(const detail::SheetState &s)
{
    uno::Reference<sheet::XPrintAreas> areas(s.sheet, uno::UNO_QUERY_THROW);
    const auto list = areas->getPrintAreas();
    // Without a print area the range starts at row 0 with no practical end, so betweenPages then
    // drops only a break at position 0.
    if (!list.hasElements())
        return {0, SAL_MAX_INT32 - 1};
    // Only the first area counts; setPrintArea sets exactly one.
    return {list[0].StartRow, list[0].EndRow};
}

// With a print area over rows 0 to 49, positions 1 to 49 pass, while 0 and 50 are dropped as the
// edges of the printout.
bool betweenPages(const std::pair<sal_Int32, sal_Int32> &rows, sal_Int32 position)
{
    return position > rows.first && position <= rows.second;
}

// The breaks between pages (row counted from 0, whether manual), from the office's pagination
// brought up to date by the request. A run of reads with nothing between them shares one request.
const QList<std::pair<sal_Int32, bool>> &pageBreaks(detail::SheetState &s)
{
    auto &wb = *s.workbook;
    wb.ensureOpen(QStringLiteral("PageBreak"));
    // ensureOpen has just added one to the counter, so the list is current only if the counter
    // stood at breaksAt before this call. After a read at 41, an immediate second read sees 42 and
    // reuses the list; a row insertion in between makes it 43 and forces a new request. Any new
    // method that changes the document must therefore call ensureOpen, or stale breaks would be
    // returned.
    if (!s.breaksAt || *s.breaksAt + 1 != wb.operations) {
        s.breaks = detail::unoCall(QStringLiteral("PageBreak"), [&] {
            uno::Reference<sheet::XSheetPageBreak> breaks(s.sheet, uno::UNO_QUERY_THROW);
            const auto rows = printRows(s);
            QList<std::pair<sal_Int32, bool>> result;
            for (const auto &b : breaks->getRowPageBreaks())
                if (betweenPages(rows, b.Position))
                    result.append({b.Position, bool(b.ManualBreak)});
            return result;
        });
    }
    // Moved forward on cached reads too, so a loop that tests row after row with
    // isAutomaticPageBreak paginates once. If the request throws, this line is not reached and the
    // next read asks again.
    s.breaksAt = wb.operations;
    return s.breaks;
}

} // namespace

Sheet::Sheet(std::shared_ptr<detail::SheetState> state) : m_state(std::move(state)) {}

QString Sheet::name() const
{
    return m_state->name;
}

void Sheet::select()
{
    m_state->workbook->ensureOpen(QStringLiteral("Select"));
    // Recorded in the workbook state because Workbook::activeSheet answers from this name, not
    // from the office's view. It therefore works for a document without a controller, where the
    // query below gives an empty reference and the view is left alone.
    m_state->workbook->activeSheet = m_state->name;
    detail::unoCall(QStringLiteral("Select"), [&] {
        uno::Reference<frame::XModel> model(m_state->workbook->document, uno::UNO_QUERY_THROW);
        uno::Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), uno::UNO_QUERY);
        if (view.is())
            view->setActiveSheet(m_state->sheet);
    });
}

Range Sheet::range(const QString &name) const
{
    auto &wb = *m_state->workbook;
    wb.ensureOpen(QStringLiteral("Range"));
    // An unknown name and a name that refers to no cells carry the same error number but different
    // messages, so the existence test comes first.
    if (!wb.hasName(name))
        raiseWorkbookError(ErrObjectDefined,
                           QStringLiteral("Method 'Range' of object '_Worksheet' failed: no name '%1'").arg(name));
    const auto cells = wb.cellsOfName(name);
    if (!cells)
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("The name '%1' refers to no cells").arg(name));
    // A reference parsed from text carries the sheet's name but no sheet index, while one resolved
    // by the office carries an index and an empty name. Each kind is compared by the part it has.
    const bool here = cells->sheetName.isEmpty() ? cells->address.Sheet == m_state->index : cells->sheetName == m_state->name;
    if (!here)
        raiseWorkbookError(ErrObjectDefined,
                           QStringLiteral("Method 'Range' of object '_Worksheet' failed: '%1' is on another sheet").arg(name));
    table::CellRangeAddress address = cells->address;
    // Needed for a parsed reference, whose Sheet field was never filled in; for one resolved by
    // the office it changes nothing.
    address.Sheet = m_state->index;
    return rangeAt(m_state, address);
}

// Takes the smallest rectangle that holds both names, so their order does not matter: B4 with F9
// and F9 with B4 both give B4:F9. Both names must lie on this sheet, or the single-name lookup
// raises.
Range Sheet::range(const QString &firstName, const QString &lastName) const
{
    const Range first = range(firstName);
    const Range last = range(lastName);
    return rangeAt(m_state, addressOf(m_state->index, std::min(first.row(), last.row()),
                                      std::min(first.column(), last.column()),
                                      std::max(first.lastRow(), last.lastRow()),
                                      std::max(first.lastColumn(), last.lastColumn())));
}

Range Sheet::cells(int row, int column) const
{
    return rangeAt(m_state, addressOf(m_state->index, row, column, row, column));
}

// Covers column 1 only, so rows(3, 5) is A3:A5. That is enough for the methods that act on whole
// rows, but a value or format set through it reaches just those cells of column A.
Range Sheet::rows(int first, int last) const
{
    return rangeAt(m_state, addressOf(m_state->index, first, 1, last, 1));
}

// Covers row 1 only, so columns(2, 4) is B1:D1, which is enough to set widths.
Range Sheet::columns(int first, int last) const
{
    return rangeAt(m_state, addressOf(m_state->index, 1, first, 1, last));
}

Range Sheet::area(const QString &a1) const
{
    m_state->workbook->ensureOpen(QStringLiteral("Range"));
    const auto address = detail::unoCall(QStringLiteral("Range %1").arg(a1), [&] {
        uno::Reference<sheet::XCellRangeAddressable> cells(m_state->sheet->getCellRangeByName(detail::toOU(a1)),
                                                           uno::UNO_QUERY_THROW);
        // The office parses the text and returns a 0-based address with the sheet index filled in,
        // so addressOf is not needed.
        return cells->getRangeAddress();
    });
    return rangeAt(m_state, address);
}

void Sheet::insertRows(int row, int count)
{
    m_state->workbook->ensureOpen(QStringLiteral("Insert"));
    if (row < 1 || count < 1)
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("Insert: no row %1").arg(row));
    detail::unoCall(QStringLiteral("Insert"), [&] { sheetRows(*m_state)->insertByIndex(row - 1, count); });
    // Comes after the insertion, so a failed insertion leaves the cached name addresses as they
    // were. Without this step a name below the new rows would still resolve to its old cells.
    m_state->workbook->rowsInserted(m_state->name, row - 1, count);
}

// The break above the row: none, or whether it is a manual one.
std::optional<bool> Sheet::breakAbove(int row) const
{
    // Positions count from 0: the break above row 12 is the entry at position 11.
    for (const auto &[position, manual] : pageBreaks(*m_state))
        if (position == row - 1)
            return manual;
    return std::nullopt;
}

bool Sheet::isAutomaticPageBreak(int row) const
{
    const auto manual = breakAbove(row);
    // The outer test asks whether there is a break at all, the inner one whether it is manual; a
    // row without a break gives false here and in isManualPageBreak.
    return manual && !*manual;
}

bool Sheet::isManualPageBreak(int row) const
{
    return breakAbove(row).value_or(false);
}

void Sheet::setManualPageBreak(int row)
{
    m_state->workbook->ensureOpen(QStringLiteral("PageBreak"));
    detail::unoCall(QStringLiteral("PageBreak"), [&] {
        uno::Reference<beans::XPropertySet> r(sheetRows(*m_state)->getByIndex(row - 1), uno::UNO_QUERY_THROW);
        r->setPropertyValue(OUString("IsStartOfNewPage"), uno::Any(true));
    });
}

QList<int> Sheet::pageStarts() const
{
    QList<int> result;
    // A break at position 49 means that a page starts at row 50. Manual and automatic breaks are
    // both listed.
    for (const auto &entry : pageBreaks(*m_state))
        result << entry.first + 1;
    return result;
}

Shape Sheet::shape(const QString &name) const
{
    m_state->workbook->ensureOpen(QStringLiteral("Shapes"));
    auto state = detail::unoCall(QStringLiteral("Shapes"), [&] {
        uno::Reference<drawing::XDrawPageSupplier> supplier(m_state->sheet, uno::UNO_QUERY_THROW);
        uno::Reference<container::XIndexAccess> shapes(supplier->getDrawPage(), uno::UNO_QUERY_THROW);
        for (sal_Int32 i = 0; i < shapes->getCount(); ++i) {
            // The plain query leaves the reference empty for an item that has no name interface,
            // so such an item is passed over instead of ending the search.
            uno::Reference<container::XNamed> named(shapes->getByIndex(i), uno::UNO_QUERY);
            if (named.is() && detail::toQ(named->getName()).compare(name, Qt::CaseInsensitive) == 0) {
                auto s = std::make_shared<detail::ShapeState>();
                // Holding the sheet's state keeps it, and through it the workbook's state, alive
                // as long as the shape is in use.
                s->sheet = m_state;
                s->shape.set(named, uno::UNO_QUERY_THROW);
                return s;
            }
        }
        return std::shared_ptr<detail::ShapeState>();
    });
    if (!state)
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("The item with the name '%1' was not found").arg(name));
    return Shape(state);
}

// Places the box at the top-left corner of the anchor's first cell, then finds it again by name to
// return it. The name should be unused on the sheet, since shape() returns the first match in any
// letter case.
Shape Sheet::addTextShape(const QString &name, const Range &anchor, double widthMm, double heightMm)
{
    m_state->workbook->ensureOpen(QStringLiteral("AddTextbox"));
    detail::unoCall(QStringLiteral("AddTextbox"), [&] {
        uno::Reference<lang::XMultiServiceFactory> factory(m_state->workbook->document, uno::UNO_QUERY_THROW);
        uno::Reference<drawing::XShape> shape(factory->createInstance(OUString("com.sun.star.drawing.TextShape")),
                                              uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> cell(
            m_state->sheet->getCellByPosition(anchor.column() - 1, anchor.row() - 1), uno::UNO_QUERY_THROW);
        awt::Point at;
        cell->getPropertyValue(OUString("Position")) >>= at;
        uno::Reference<drawing::XDrawPageSupplier> supplier(m_state->sheet, uno::UNO_QUERY_THROW);
        // The shape joins the draw page before its position, size, anchor and name are set, so
        // that these apply to a shape that already belongs to the sheet.
        supplier->getDrawPage()->add(shape);
        shape->setPosition(at);
        // UNO sizes are whole 1/100 mm: a width of 62.5 mm becomes 6250.
        shape->setSize(awt::Size(sal_Int32(widthMm * 100), sal_Int32(heightMm * 100)));
        // Held by its cell, so that rows inserted above it move it down with the rows.
        uno::Reference<beans::XPropertySet>(shape, uno::UNO_QUERY_THROW)->setPropertyValue(OUString("Anchor"), uno::Any(cell));
        uno::Reference<container::XNamed>(shape, uno::UNO_QUERY_THROW)->setName(detail::toOU(name));
    });
    return shape(name);
}

void Sheet::setVisible(bool visible)
{
    m_state->workbook->ensureOpen(QStringLiteral("Visible"));
    detail::unoCall(QStringLiteral("Visible"), [&] {
        uno::Reference<beans::XPropertySet>(m_state->sheet, uno::UNO_QUERY_THROW)
            ->setPropertyValue(OUString("IsVisible"), uno::Any(visible));
    });
}

bool Sheet::visible() const
{
    m_state->workbook->ensureOpen(QStringLiteral("Visible"));
    return detail::unoCall(QStringLiteral("Visible"), [&] {
        bool on = true;
        uno::Reference<beans::XPropertySet>(m_state->sheet, uno::UNO_QUERY_THROW)->getPropertyValue(OUString("IsVisible")) >>= on;
        return on;
    });
}

void Sheet::setPrintArea(const Range &area)
{
    m_state->workbook->ensureOpen(QStringLiteral("PrintArea"));
    detail::unoCall(QStringLiteral("PrintArea"), [&] {
        uno::Reference<sheet::XPrintAreas> areas(m_state->sheet, uno::UNO_QUERY_THROW);
        // The sequence of one address replaces all earlier print areas of the sheet. printRows
        // reads it back to decide which breaks lie between pages.
        areas->setPrintAreas(uno::Sequence<table::CellRangeAddress>(&area.m_state->address, 1));
    });
}

void Sheet::setPageSetup(const PageSetup &setup)
{
    m_state->workbook->ensureOpen(QStringLiteral("PageSetup"));
    detail::unoCall(QStringLiteral("PageSetup"), [&] {
        // A page style of the sheet's own, so that sheets do not share their set-up.
        uno::Reference<style::XStyleFamiliesSupplier> families(m_state->workbook->document, uno::UNO_QUERY_THROW);
        uno::Reference<container::XNameContainer> styles(
            families->getStyleFamilies()->getByName(OUString("PageStyles")), uno::UNO_QUERY_THROW);
        const OUString styleName = detail::toOU(QStringLiteral("Page ") + m_state->name);
        // The style is created on the first call and reused afterwards, so a second set-up of the
        // same sheet overwrites the values in place. It must be in the family before the sheet can
        // refer to it by name.
        if (!styles->hasByName(styleName)) {
            uno::Reference<lang::XMultiServiceFactory> factory(m_state->workbook->document, uno::UNO_QUERY_THROW);
            styles->insertByName(styleName, uno::Any(factory->createInstance(OUString("com.sun.star.style.PageStyle"))));
        }
        uno::Reference<beans::XPropertySet>(m_state->sheet, uno::UNO_QUERY_THROW)
            ->setPropertyValue(OUString("PageStyle"), uno::Any(styleName));
        uno::Reference<beans::XPropertySet> page(styles->getByName(styleName), uno::UNO_QUERY_THROW);
        page->setPropertyValue(OUString("IsLandscape"), uno::Any(setup.landscape));
        // Width and height are swapped here as well as the flag being set: landscape gives 29700
        // by 21000, portrait 21000 by 29700.
        page->setPropertyValue(OUString("Width"), uno::Any(setup.landscape ? kA4Height : kA4Width));
        page->setPropertyValue(OUString("Height"), uno::Any(setup.landscape ? kA4Width : kA4Height));
        // Margins go from millimetres to whole 1/100 mm, so the default 15 becomes 1500.
        page->setPropertyValue(OUString("LeftMargin"), uno::Any(sal_Int32(setup.marginLeft * 100)));
        page->setPropertyValue(OUString("RightMargin"), uno::Any(sal_Int32(setup.marginRight * 100)));
        page->setPropertyValue(OUString("TopMargin"), uno::Any(sal_Int32(setup.marginTop * 100)));
        page->setPropertyValue(OUString("BottomMargin"), uno::Any(sal_Int32(setup.marginBottom * 100)));
        page->setPropertyValue(OUString("HeaderIsOn"), uno::Any(false));
        page->setPropertyValue(OUString("FooterIsOn"), uno::Any(false));
        if (setup.fitPagesWide > 0) {
            page->setPropertyValue(OUString("ScaleToPagesX"), uno::Any(sal_Int16(setup.fitPagesWide)));
            // Zero leaves the number of pages down open, so the scale follows from the width alone
            // and long sheets run on over more pages.
            page->setPropertyValue(OUString("ScaleToPagesY"), uno::Any(sal_Int16(0)));
        }
    });
}

} // namespace workbook
