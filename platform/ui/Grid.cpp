/*
 * Presents a QTableWidget as a grid whose row and column numbers include the fixed ones. The fixed
 * row and column are the table's headers and their shared corner is a plain string, so body cells
 * are reached by subtracting m_fixedRows and m_fixedCols. Sizes are read back from the table,
 * while the current cell, column alignments and mouse cell are kept in fields. Changes of
 * structure go through applyStructure(), which brings those fields back in range, and moves of the
 * current cell by mouse, keyboard or code meet in setCurrent(), which raises the events.
 */
#include "platform/ui/Grid.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace ui {

namespace {

[[noreturn]] void badCell()
{
    throw vb::RuntimeError(381, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void badRow()
{
    throw vb::RuntimeError(30009, QStringLiteral("Invalid Row value"));
}

[[noreturn]] void badCol()
{
    throw vb::RuntimeError(30010, QStringLiteral("Invalid Col value"));
}

// Starts from left and vertically centred, and each case changes only the axis that differs.
// Values without a case, flexAlignGeneral among them, keep that start.
Qt::Alignment qtAlignment(int alignment)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (alignment) {
    case flexAlignLeftTop: v = Qt::AlignTop; break;
    case flexAlignLeftBottom: v = Qt::AlignBottom; break;
    case flexAlignCenterTop: h = Qt::AlignHCenter; v = Qt::AlignTop; break;
    case flexAlignCenterCenter: h = Qt::AlignHCenter; break;
    case flexAlignCenterBottom: h = Qt::AlignHCenter; v = Qt::AlignBottom; break;
    case flexAlignRightTop: h = Qt::AlignRight; v = Qt::AlignTop; break;
    case flexAlignRightCenter: h = Qt::AlignRight; break;
    case flexAlignRightBottom: h = Qt::AlignRight; v = Qt::AlignBottom; break;
    default: break;
    }
    return h | v;
}

QTableWidgetItem *newCell()
{
    auto *item = new QTableWidgetItem;
    // Leaving out Qt::ItemIsEditable keeps the cell read-only, while it can still be selected and
    // made current.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

Grid::Grid(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *Grid::createWidget(QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Scrolling by item makes the vertical scroll bar count rows, which setTopRow() relies on when
    // it passes a row number as the bar's value.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    for (QHeaderView *header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Fixed stops the user from dragging header borders; setColWidth() and setRowHeight() can
        // still change the sizes.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const int rowHeight = table->fontMetrics().height() + 4;
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The low minimum lets setRowHeight() go below the style's usual smallest row; the column
    // header gets the same below.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setDefaultSectionSize(64);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setFixedHeight(rowHeight);
    table->verticalHeader()->setFixedWidth(64);
    table->horizontalHeader()->setStretchLastSection(false);
    return table;
}

void Grid::connectWidget(QObject *bridge)
{
    auto *table = as<QTableWidget>();
    // The headers have viewports of their own, so without these two calls filterEvent() would not
    // see the mouse over the fixed row and column.
    watch(table->horizontalHeader()->viewport());
    watch(table->verticalHeader()->viewport());
    QObject::connect(table, &QTableWidget::currentCellChanged, bridge, [this](int row, int col) {
        // The table reports -1 when it has no current cell, for example after its last row goes;
        // that must not become a grid position. Otherwise table cell (0, 0) is grid cell (1, 1)
        // with one fixed row and column.
        if (row >= 0 && col >= 0)
            setCurrent(row + m_fixedRows, col + m_fixedCols, true);
    });
    QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged, bridge, [this] { raise(Scroll); });
    QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, bridge, [this] { raise(Scroll); });
    // Two by two with the default fixed row and column gives one body cell, which is where m_row
    // and m_col start.
    applyStructure(2, 2);
}

QWidget *Grid::mouseWidget() const
{
    // Qt delivers a table's mouse events to its viewport, not to the table. The raw pointer is
    // tested because there may be no widget yet.
    auto *table = static_cast<QTableWidget *>(rawWidget());
    return table ? table->viewport() : nullptr;
}

void Grid::release()
{
    Control::release();
    // The fields return to their declared defaults, so that a widget created later starts with the
    // structure connectWidget() expects and not with the sizes of the old one.
    m_alignments.clear();
    m_corner.clear();
    m_fixedRows = 1;
    m_fixedCols = 1;
    m_row = 1;
    m_col = 1;
    m_mouseRow = 0;
    m_mouseCol = 0;
}

// Takes totals that include the fixed row and column: 5 rows with one fixed leave 4 table rows.
// Shrinking destroys the cells cut off. Callers must set m_fixedRows and m_fixedCols first, since
// both the table size and the header visibility come from them.
void Grid::applyStructure(int rows, int cols)
{
    auto *table = as<QTableWidget>();
    // Removing rows can move the table's own current cell; unblocked, that would call setCurrent()
    // and raise events while the structure is half changed.
    const QSignalBlocker block(table);
    table->setRowCount(std::max(rows - m_fixedRows, 0));
    table->setColumnCount(std::max(cols - m_fixedCols, 0));
    table->horizontalHeader()->setVisible(m_fixedRows > 0);
    table->verticalHeader()->setVisible(m_fixedCols > 0);
    // Header cells stand for the fixed row and column: empty unless written, never numbered.
    for (int r = 0; r < table->rowCount(); ++r)
        if (!table->verticalHeaderItem(r))
            table->setVerticalHeaderItem(r, newCell());
    for (int c = 0; c < table->columnCount(); ++c)
        if (!table->horizontalHeaderItem(c))
            table->setHorizontalHeaderItem(c, newCell());
    // Indexed by grid column, fixed one included. Existing columns keep their alignment and new
    // ones start as general.
    m_alignments.resize(cols, flexAlignGeneral);
    // Pulls the current cell back inside without raising events: with m_row 5 and 3 rows it
    // becomes 2, and with no rows it becomes 0.
    m_row = std::min(m_row, std::max(rows - 1, 0));
    m_col = std::min(m_col, std::max(cols - 1, 0));
}

int Grid::Rows() const
{
    return as<QTableWidget>()->rowCount() + m_fixedRows;
}

void Grid::setRows(int rows)
{
    widget();
    // A total equal to the fixed count is accepted and leaves the body empty.
    if (rows < m_fixedRows)
        badRow();
    applyStructure(rows, Cols());
}

int Grid::Cols() const
{
    return as<QTableWidget>()->columnCount() + m_fixedCols;
}

void Grid::setCols(int cols)
{
    widget();
    if (cols < m_fixedCols)
        badCol();
    applyStructure(Rows(), cols);
}

void Grid::setFixedRows(int rows)
{
    widget();
    // At most one row can be fixed, because the table has a single horizontal header, and a grid
    // without rows cannot have one.
    if (rows < 0 || rows > 1 || rows > Rows())
        throw vb::RuntimeError(30009, QStringLiteral("Invalid Row value"));
    if (rows == m_fixedRows)
        return;
    // Keep every text where it was while the first row moves between header and body.
    const int nr = Rows(), nc = Cols();
    // Row by row, so cell (1, 2) of a grid with 3 columns is at 1 * 3 + 2 = 5. Only texts are
    // saved: fonts and colours of single cells are lost with their items, while column alignments
    // survive in m_alignments.
    std::vector<QString> texts;
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            texts.push_back(TextMatrix(r, c));
    auto *table = as<QTableWidget>();
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    // Must change after the texts are read and before applyStructure(), since TextMatrix() and
    // setTextMatrix() both use it to choose between header, corner and body.
    m_fixedRows = rows;
    applyStructure(nr, nc);
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            setTextMatrix(r, c, texts[static_cast<size_t>(r * nc + c)]);
}

void Grid::setFixedCols(int cols)
{
    widget();
    if (cols < 0 || cols > 1 || cols > Cols())
        throw vb::RuntimeError(30010, QStringLiteral("Invalid Col value"));
    if (cols == m_fixedCols)
        return;
    const int nr = Rows(), nc = Cols();
    std::vector<QString> texts;
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            texts.push_back(TextMatrix(r, c));
    auto *table = as<QTableWidget>();
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    // The same order holds as for the fixed row: read with the old count, empty the table, switch,
    // rebuild, write back.
    m_fixedCols = cols;
    applyStructure(nr, nc);
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            setTextMatrix(r, c, texts[static_cast<size_t>(r * nc + c)]);
}

void Grid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        badCell();
}

// Finds the item behind a grid position, which the caller must have checked. Body items exist only
// once something was written, so without create the result can be null. The corner gives null even
// with create, so the Cell* setters do nothing there. The table owns the items it is given.
QTableWidgetItem *Grid::cell(int row, int col, bool create) const
{
    auto *table = as<QTableWidget>();
    if (row < m_fixedRows && col < m_fixedCols)
        return nullptr; // the corner has no widget cell
    QTableWidgetItem *item = nullptr;
    if (row < m_fixedRows) {
        item = table->horizontalHeaderItem(col - m_fixedCols);
        if (!item && create)
            table->setHorizontalHeaderItem(col - m_fixedCols, item = newCell());
    } else if (col < m_fixedCols) {
        item = table->verticalHeaderItem(row - m_fixedRows);
        if (!item && create)
            table->setVerticalHeaderItem(row - m_fixedRows, item = newCell());
    } else {
        item = table->item(row - m_fixedRows, col - m_fixedCols);
        if (!item && create) {
            item = newCell();
            // setColAlignment() reaches only items that exist, so a body cell created later has to
            // pick up its column's alignment here.
            item->setTextAlignment(qtAlignment(m_alignments[static_cast<size_t>(col)]));
            table->setItem(row - m_fixedRows, col - m_fixedCols, item);
        }
    }
    return item;
}

QString Grid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    if (row < m_fixedRows && col < m_fixedCols)
        return m_corner;
    QTableWidgetItem *item = cell(row, col, false);
    return item ? item->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    if (row < m_fixedRows && col < m_fixedCols) {
        m_corner = text;
        return;
    }
    // Not null here: the position was checked, the corner has returned, and create is set.
    cell(row, col, true)->setText(text);
}

void Grid::setRow(int row)
{
    widget();
    // A fixed row is allowed as the current row, so the lower limit is 0 and not m_fixedRows.
    if (row < 0 || row >= Rows())
        badRow();
    setCurrent(row, m_col, true);
}

void Grid::setCol(int col)
{
    widget();
    if (col < 0 || col >= Cols())
        badCol();
    setCurrent(m_row, col, true);
}

// The single place where the current cell moves. Naming the cell that is already current does
// nothing, which also ends the echo when the table reports a move this class made.
void Grid::setCurrent(int row, int col, bool raiseEvents)
{
    if (row == m_row && col == m_col)
        return;
    if (raiseEvents)
        raise(LeaveCell);
    m_row = row;
    m_col = col;
    auto *table = as<QTableWidget>();
    // A fixed cell has no counterpart in the table's body, so the table keeps its own current cell
    // then. The blocker stops currentCellChanged from coming back here.
    if (row >= m_fixedRows && col >= m_fixedCols) {
        const QSignalBlocker block(table);
        table->setCurrentCell(row - m_fixedRows, col - m_fixedCols);
    }
    if (raiseEvents) {
        raise(EnterCell);
        raise(RowColChange);
    }
}

double Grid::ColWidth(int col) const
{
    auto *table = as<QTableWidget>();
    if (col < 0 || col >= Cols())
        badCol();
    if (col < m_fixedCols)
        return pixelsToTwipsX(table->verticalHeader()->width());
    return pixelsToTwipsX(table->columnWidth(col - m_fixedCols));
}

void Grid::setColWidth(int col, double twips)
{
    auto *table = as<QTableWidget>();
    if (col < 0 || col >= Cols())
        badCol();
    // A negative width is cut to 0 pixels before it reaches the table.
    const int px = std::max(twipsToPixelsX(twips), 0);
    if (col < m_fixedCols)
        table->verticalHeader()->setFixedWidth(px);
    else
        table->setColumnWidth(col - m_fixedCols, px);
}

double Grid::RowHeight(int row) const
{
    auto *table = as<QTableWidget>();
    if (row < 0 || row >= Rows())
        badRow();
    if (row < m_fixedRows)
        return pixelsToTwipsY(table->horizontalHeader()->height());
    return pixelsToTwipsY(table->rowHeight(row - m_fixedRows));
}

void Grid::setRowHeight(int row, double twips)
{
    auto *table = as<QTableWidget>();
    if (row < 0 || row >= Rows())
        badRow();
    const int px = std::max(twipsToPixelsY(twips), 0);
    if (row < m_fixedRows)
        table->horizontalHeader()->setFixedHeight(px);
    else
        table->setRowHeight(row - m_fixedRows, px);
}

int Grid::ColAlignment(int col) const
{
    widget();
    if (col < 0 || col >= Cols())
        badCol();
    return m_alignments[static_cast<size_t>(col)];
}

void Grid::setColAlignment(int col, int alignment)
{
    widget();
    if (col < 0 || col >= Cols())
        badCol();
    m_alignments[static_cast<size_t>(col)] = alignment;
    // Starts below the fixed row, so column headings keep their own alignment; cells not yet
    // created are skipped.
    for (int r = m_fixedRows; r < Rows(); ++r)
        if (QTableWidgetItem *item = cell(r, col, false))
            item->setTextAlignment(qtAlignment(alignment));
}

bool Grid::CellFontBold() const
{
    QTableWidgetItem *item = cell(m_row, m_col, false);
    return item && item->font().bold();
}

void Grid::setCellFontBold(bool bold)
{
    if (QTableWidgetItem *item = cell(m_row, m_col, true)) {
        QFont f = item->font();
        f.setBold(bold);
        item->setFont(f);
    }
}

std::int32_t Grid::CellForeColor() const
{
    QTableWidgetItem *item = cell(m_row, m_col, false);
    // An item whose colour was never set has no brush, and reads as 0, the same as a missing item.
    if (!item || item->foreground().style() == Qt::NoBrush)
        return 0;
    return fromQColor(item->foreground().color());
}

void Grid::setCellForeColor(std::int32_t colour)
{
    if (QTableWidgetItem *item = cell(m_row, m_col, true))
        item->setForeground(toQColor(colour));
}

void Grid::setCellBackColor(std::int32_t colour)
{
    if (QTableWidgetItem *item = cell(m_row, m_col, true))
        item->setBackground(toQColor(colour));
}

double Grid::ColPos(int col) const
{
    auto *table = as<QTableWidget>();
    if (col < 0 || col >= Cols())
        badCol();
    if (col < m_fixedCols)
        return 0;
    // The table measures from its viewport, which begins right of the fixed column, so that width
    // is added. With 64 pixel columns, unscrolled, column 2 starts at 64 + 64 = 128 pixels.
    // Columns scrolled off to the left can give negative positions.
    const int header = m_fixedCols ? table->verticalHeader()->width() : 0;
    return pixelsToTwipsX(header + table->columnViewportPosition(col - m_fixedCols));
}

double Grid::RowPos(int row) const
{
    auto *table = as<QTableWidget>();
    if (row < 0 || row >= Rows())
        badRow();
    if (row < m_fixedRows)
        return 0;
    const int header = m_fixedRows ? table->horizontalHeader()->height() : 0;
    return pixelsToTwipsY(header + table->rowViewportPosition(row - m_fixedRows));
}

double Grid::CellLeft() const
{
    // ColPos() starts inside the table's frame, so the frame's thickness is added to measure from
    // the outer edge.
    return pixelsToTwipsX(as<QTableWidget>()->frameWidth()) + ColPos(m_col);
}

double Grid::CellTop() const
{
    return pixelsToTwipsY(as<QTableWidget>()->frameWidth()) + RowPos(m_row);
}

double Grid::CellWidth() const
{
    return ColWidth(m_col);
}

double Grid::CellHeight() const
{
    return RowHeight(m_row);
}

int Grid::TopRow() const
{
    auto *table = as<QTableWidget>();
    // Gives -1 when the body has no row at the top, in which case the first non-fixed row is
    // reported. Table row 3 with one fixed row is grid row 4.
    const int top = table->rowAt(0);
    return (top < 0 ? 0 : top) + m_fixedRows;
}

void Grid::setTopRow(int row)
{
    auto *table = as<QTableWidget>();
    if (row < m_fixedRows || row >= Rows())
        badRow();
    // Rows just added reach the scroll range only at the next layout; lay out now so they can be shown.
    table->doItemsLayout();
    table->verticalScrollBar()->setValue(row - m_fixedRows);
}

bool Grid::RowIsVisible(int row) const
{
    auto *table = as<QTableWidget>();
    if (row < 0 || row >= Rows())
        badRow();
    if (row < m_fixedRows)
        return true;
    const int y = table->rowViewportPosition(row - m_fixedRows);
    // Only the top edge counts: a row cut off at the bottom is visible, one partly scrolled off
    // the top is not.
    return y >= 0 && y < table->viewport()->height();
}

bool Grid::ColIsVisible(int col) const
{
    auto *table = as<QTableWidget>();
    if (col < 0 || col >= Cols())
        badCol();
    if (col < m_fixedCols)
        return true;
    const int x = table->columnViewportPosition(col - m_fixedCols);
    return x >= 0 && x < table->viewport()->width();
}

void Grid::Clear()
{
    // Only texts are emptied, so fonts, colours and alignments stay on the cells.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            setTextMatrix(r, c, QString());
}

void Grid::AddItem(const QString &item, int index)
{
    auto *table = as<QTableWidget>();
    const int at = index < 0 ? Rows() : index;
    // Rows() itself is allowed and means appending; a position among the fixed rows is not.
    if (at < m_fixedRows || at > Rows())
        badRow();
    {
        const QSignalBlocker block(table);
        table->insertRow(at - m_fixedRows);
    }
    // The table already has the new row, so the totals do not change; the call gives that row its
    // empty header cell.
    applyStructure(Rows(), Cols());
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Parts beyond the last column are dropped, and columns without a part stay empty. The first
    // part goes to column 0, which is the row's header when a column is fixed.
    for (int c = 0; c < Cols() && c < parts.size(); ++c)
        setTextMatrix(at, c, parts[c]);
    // A row inserted at or above the current one pushes it down: current row 3 becomes 4 after an
    // insert at 2. Appending leaves it alone.
    if (m_row >= at)
        m_row = std::min(m_row + 1, Rows() - 1);
}

void Grid::RemoveItem(int index)
{
    auto *table = as<QTableWidget>();
    if (index < m_fixedRows || index >= Rows())
        badRow();
    // With one fixed row, 3 rows can go down to 2, but the next removal is refused.
    if (Rows() - m_fixedRows <= 1)
        throw vb::RuntimeError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    {
        const QSignalBlocker block(table);
        table->removeRow(index - m_fixedRows);
    }
    // Removing from 5 rows while row 4 is current leaves rows 0 to 3, so the current row becomes
    // 3.
    if (m_row >= Rows())
        m_row = Rows() - 1;
}

void Grid::cellAt(const QPoint &pos, int &row, int &col) const
{
    auto *table = as<QTableWidget>();
    const int r = table->rowAt(pos.y());
    const int c = table->columnAt(pos.x());
    // -1 has to be kept as it is: adding one fixed row to it would give 0 and pass empty space off
    // as the header.
    row = r < 0 ? -1 : r + m_fixedRows;
    col = c < 0 ? -1 : c + m_fixedCols;
}

bool Grid::filterEvent(QObject *watched, QEvent *event)
{
    auto *table = static_cast<QTableWidget *>(rawWidget());
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!table || !(press || release || event->type() == QEvent::MouseMove))
        return Control::filterEvent(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    int row = -1, col = -1;
    if (watched == table->viewport()) {
        cellAt(pos, row, col);
    } else if (watched == table->horizontalHeader()->viewport()) {
        row = 0;
        const int c = table->columnAt(pos.x());
        col = c < 0 ? -1 : c + m_fixedCols;
    } else if (watched == table->verticalHeader()->viewport()) {
        col = 0;
        const int r = table->rowAt(pos.y());
        row = r < 0 ? -1 : r + m_fixedRows;
    } else {
        return Control::filterEvent(watched, event);
    }
    // Stored before the base class sees the event, so its handlers read the cell of this event.
    // Over empty space the last cell found is kept.
    if (row >= 0 && col >= 0) {
        m_mouseRow = row;
        m_mouseCol = col;
    }
    // A press on a cell makes it current before MouseDown runs, as in the flex grid.
    if (press && mouse->button() == Qt::LeftButton && row >= m_fixedRows && col >= m_fixedCols)
        setCurrent(row, col, true);
    if (watched != table->viewport()) {
        // Presses on the fixed row or column reach the grid's mouse events too.
        QMouseEvent moved(event->type(), pos, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        Control::filterEvent(table->viewport(), &moved);
    } else {
        Control::filterEvent(watched, event);
    }
    if (release && mouse->button() == Qt::LeftButton)
        raise(Click);
    // The base class's answer is dropped, so the table still gets the event. Its own handling of a
    // press then finds the cell already current and raises nothing twice.
    return false;
}

} // namespace ui
