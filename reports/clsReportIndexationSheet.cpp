// The sheet "Indexation": the indexation workings of the active acquisition, one row a line.
#include "reports/clsReport.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsIndexation.h"
#include "engine/clsIndexationItem.h"
#include "entry/frmAcq.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "reports/IndexationOfAcquisition.h"
#include "reports/WorkingsFormat.h"

void clsReport::WriteIndexationSheet(clsActiveDetails &objActive)
{
    workbook::Sheet &sheet = SelectSheet(QStringLiteral("Indexation"));
    frmAcq *window = objActive.ActiveAcquisition();
    if (!window)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    const clsAcquisition &acquisition = *window->objAcq;
    clsIndexation indexation;
    // With the acquisition's own enhancement items, as its workings window and its allowance have
    // them: without them the sheet would leave the items out and give a smaller total.
    IndexationOfAcquisition::SetDetails(indexation, acquisition, acquisition.expenditures().get());
    const vb::Date disposal = IndexationOfAcquisition::DisposalDate(acquisition);
    const QString disposalText = WorkingsFormat::DayText(disposal);
    // A line feed is the line break inside a cell.
    const QString note = IndexationOfAcquisition::EndDateNote(disposal, QStringLiteral("\n"));

    int row = 6;
    for (const std::shared_ptr<clsIndexationItem> &line : indexation.IndexationWorkings()) {
        ++row;
        sheet.cells(row, 2).setValue(line->blnEnhancement ? QStringLiteral("Enhancement") : QStringLiteral("Acquisition"));
        sheet.cells(row, 3).setValue(line->lngStartingValue);
        sheet.cells(row, 4).setValue(vb::Date(line->dtAcquisitionDate));
        if (line->sngRPI > 0) {
            // The factor as the decimal it is, not its single-precision neighbour 0.233999997.
            sheet.cells(row, 5).setValue(vb::parseNumericText(vb::singleText(line->sngRPI)).value_or(0));
            sheet.cells(row, 6).setValue(line->EndValue());
        } else {
            sheet.cells(row, 5).setValue(QStringLiteral("N/A"));
            sheet.cells(row, 6).setValue(QStringLiteral("N/A"));
        }
    }
    sheet.cells(row + 1, 6).setValue(indexation.dblIndexationEndValue);
    sheet.cells(row + 3, 2).setValue(QStringLiteral("Disposal Date: ") + disposalText);
    sheet.cells(row + 4, 2).setValue(note);
    if (!note.isEmpty()) {
        // A cell shows its line break only when it wraps; across the columns each line fits on its own.
        workbook::Range across = sheet.area(QStringLiteral("B%1:F%1").arg(row + 4));
        across.merge();
        across.setWrapText(true);
        across.autoFitRows();
    }
}
