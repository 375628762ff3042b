/*
 * Turns a test's wishes into mouse and key events on the Qt widgets behind the form controls.
 * dated() brings a window to the point where its dialog buttons can be clicked, and the static
 * helpers then work on that window or on a dialog. Most events go through QTest, while hover()
 * builds its own mouse move.
 */
#include "entry/tests/DialogsFixture.h"

#include "platform/ui/FormRegistry.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

namespace pelmartest {

DialogsTest::~DialogsTest()
{
    ui::ModalHook::clear();
    // This runs before the base destructor closes the acquisition windows.
    ui::FormRegistry::resetAll();
}

frmAcq &DialogsTest::dated(qint32 id, const char *acquired, const char *disposed)
{
    frmAcq &w = open(id);
    w.cmbStatus.setListIndex(0);
    enter(w.dtxAcquisition, QLatin1String(acquired));
    enter(w.dtxDisposal, QLatin1String(disposed));
    // The buttons are enabled by the mouse move, not by the dates alone, so this comes after both
    // dates are in.
    hover(w.frDataEntry);
    return w;
}

void DialogsTest::typeDate(prjDateTB::DateText &box, const QString &text)
{
    box.SetFocus();
    QTest::keyClicks(box.widget()->findChild<QLineEdit *>(), text);
}

void DialogsTest::click(ui::Control &control)
{
    QTest::mouseClick(control.widget(), Qt::LeftButton);
}

void DialogsTest::tick(ui::Control &checkBox)
{
    QWidget *widget = checkBox.widget();
    // Aims near the left edge, where the box is drawn; the middle of a wide control could lie
    // beyond its caption.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

void DialogsTest::clickCell(ui::Grid &grid, int row, int col)
{
    auto *table = qobject_cast<QTableWidget *>(grid.widget());
    ASSERT_NE(table, nullptr);
    // The header is a separate widget and not a row of the table's model, so it is clicked on its
    // own viewport.
    if (row == 0) {
        QWidget *header = table->horizontalHeader()->viewport();
        const int x = table->columnViewportPosition(col) + table->columnWidth(col) / 2;
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        return;
    }
    // Grid row 1 is model row 0. The rectangle is in viewport coordinates, so the cell must be
    // scrolled into view for the click to land on it.
    const QRect cell = table->visualRect(table->model()->index(row - 1, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void DialogsTest::hover(ui::Control &control)
{
    // The mouse comes to rest on a spot of the control itself, not on a control inside it.
    QWidget *widget = control.widget();
    QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // Starts from the centre and, if a child covers it, tries points 4 pixels apart. The break
    // ends only the inner loop; the outer one then stops because the new point has no child. If
    // children cover every point tried, the centre is kept.
    for (int y = 1; y < widget->height() && widget->childAt(at.toPoint()); y += 4)
        for (int x = 1; x < widget->width(); x += 4)
            if (!widget->childAt(x, y)) {
                at = QPointF(x, y);
                break;
            }
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent directly to the widget, so it is handled before hover() returns and the real pointer
    // plays no part.
    QCoreApplication::sendEvent(widget, &move);
}

void DialogsTest::pressEnter(ui::Control &control)
{
    // A date box takes its keys in the edit box inside it.
    QWidget *input = control.widget()->findChild<QLineEdit *>();
    QTest::keyClick(input ? input : control.widget(), Qt::Key_Return);
}

void DialogsTest::settle()
{
    QCoreApplication::processEvents();
}

} // namespace pelmartest
