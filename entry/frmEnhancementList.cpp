// The list of the enhancement dialog: one grid row per item, in the order added, and beside the
// rows in view a Delete button each (six at most; scrolling moves the rows, not the buttons).
#include "entry/frmEnhancement.h"

#include "platform/basic/Format.h"

namespace {

constexpr int kRowsInView = 6;

} // namespace

double frmEnhancement::ButtonHeight() const
{
    return cmdDelete[0].Height();
}

int frmEnhancement::CurrentRowIndex()
{
    for (int row = 1; row <= ItemRows(); ++row)
        if (flxEnhance.RowIsVisible(row))
            return row;
    return 1;
}

void frmEnhancement::AddListRow(const QString &dateText, double amount)
{
    const double h = ButtonHeight();
    const int n = cmdDelete.UBound();
    if (!cmdDelete[n].Visible()) {
        // Before the first item only the designed button exists, hidden.
        cmdDelete[n].setVisible(true);
    } else if ((n + 1) * h + flxEnhance.RowHeight(0) + 0.75 * h < flxEnhance.Height()) {
        ui::CommandButton &button = cmdDelete.Load(n + 1);
        button.Move(cmdDelete[n].Left(), cmdDelete[n].Top() + h);
        button.setVisible(true);
    }
    flxEnhance.AddItem(dateText + QLatin1Char('\t') + vb::Format(amount, QStringLiteral("£###,###,###.00")));
    flxEnhance.setRowHeight(ItemRows(), h);
    // The new item comes into view; the list stops at its last page.
    flxEnhance.setTopRow(ItemRows());
}

void frmEnhancement::DeleteListRow(int row)
{
    if (cmdDelete.UBound() == 0) {
        cmdDelete[0].setVisible(false);
        flxEnhance.setRows(1);
        return;
    }
    // While every row is in view each has its button; beyond that the six buttons stay.
    if (ItemRows() * ButtonHeight() + flxEnhance.RowHeight(0) < flxEnhance.Height())
        cmdDelete.Unload(cmdDelete.UBound());
    flxEnhance.RemoveItem(row);
}

void frmEnhancement::flxEnhance_Scroll()
{
    int inView = 0;
    for (int row = 1; row <= ItemRows() && inView < kRowsInView; ++row)
        if (flxEnhance.RowIsVisible(row))
            ++inView;
    cmdDelete.forEach([inView](ui::CommandButton &button) { button.setVisible(button.Index() < inView); });
}
