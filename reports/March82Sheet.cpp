/*
 * Copies label captions from the comparison window into named ranges of the sheet, calculating
 * nothing itself. Write fills the optional note, the client lines, two columns of five figures and
 * two single cells, calling progress between the stages. A range name that is missing stops the
 * work there: what was written before stays in the sheet and the later progress values are not
 * reported.
 */
#include "reports/March82Sheet.h"

#include "platform/workbook/Range.h"
#include "platform/workbook/Shape.h"
#include "platform/workbook/Sheet.h"
#include "reports/frmPre1982.h"

namespace March82Sheet {

namespace {

// The five lines of one column, from the proceeds down to the gain or loss.
void WriteColumn(workbook::Sheet &sheet, const QString &prefix, class frmPre1982 &comparison, int i)
{
    // Each range name is the column's prefix plus a name from this table, so prefix "O" and "Cost"
    // address the range "OCost". The pairing is fixed here and not by likeness of names:
    // "IndexedLoss" takes lblUnindexedGain.
    const struct {
        const char *name;
        ui::ControlArray<ui::Label> *labels;
    } lines[] = {{"Disposal", &comparison.lblDisposalProceeds},
                 {"Cost", &comparison.lblCost},
                 {"IndexedLoss", &comparison.lblUnindexedGain},
                 {"Minus", &comparison.lblMinusIndexation},
                 {"GainLoss", &comparison.lblGain}};
    for (const auto &line : lines)
        sheet.range(prefix + QLatin1String(line.name)).setValue((*line.labels)[i].Caption());
}

} // namespace

void Write(workbook::Sheet &sheet, class frmPre1982 &comparison, const QString &clientName, const QString &clientRef,
           const std::function<void(int)> &progress)
{
    // While the label is hidden the note is left exactly as the template has it, text and print
    // setting included.
    if (comparison.lblOldNoLossOrGain.Visible()) {
        workbook::Shape note = sheet.shape(QStringLiteral("tbNoCalc"));
        note.setText(comparison.lblOldNoLossOrGain.Caption());
        note.setPrintable(true);
    }
    progress(35);
    sheet.range(QStringLiteral("ClientName")).setValue(QStringLiteral("Client Name: ") + clientName);
    sheet.range(QStringLiteral("ClientRef")).setValue(QStringLiteral("Client Ref: ") + clientRef);
    // The second argument picks the ranges and the last one the label element: the "O" ranges take
    // element 1 of each control array, the "R" ranges element 0.
    WriteColumn(sheet, QStringLiteral("O"), comparison, 1);
    progress(50);
    WriteColumn(sheet, QStringLiteral("R"), comparison, 0);
    progress(70);
    sheet.range(QStringLiteral("ODate")).setValue(comparison.lblCostLabel[1].Caption());
    sheet.range(QStringLiteral("RFinal")).setValue(comparison.lblChargeableGain[1].Caption());
    progress(80);
}

} // namespace March82Sheet
