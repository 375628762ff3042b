// The sheet "Main" of the optimisation report: one row per candidate disposal date, the lowest bold.
#include "reports/clsReport.h"

#include "engine/clsOptimise.h"
#include "entry/frmAcq.h"
#include "platform/basic/Format.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"

namespace {

// Candidate 1 goes to row 5, candidate 2 to row 6, and so on.
constexpr int kFirstRow = 5;
constexpr int kColumnB = 2, kColumnC = 3;

} // namespace

// Needs at least one candidate, since the first is read without a check; the caller must rule out
// an empty list.
void clsReport::WriteOptimisationSheet(frmAcq &AcqForm, const OptimiseCollection &colOpt)
{
    workbook::Sheet &sheet = SelectSheet(QStringLiteral("Main"));
    // Of equal lowest values the first wins.
    double lowest = colOpt.first()->dblValue + 1;
    // Counted from 1, with 0 for none yet. The start value is one above the first candidate: for
    // 900, 700 and 700 it is 901, the first pass takes 900, the second 700, and the result is 2.
    int lowestAt = 0;
    for (int i = 1; i <= colOpt.size(); ++i) {
        if (colOpt[i - 1]->dblValue < lowest) {
            lowest = colOpt[i - 1]->dblValue;
            lowestAt = i;
        }
    }
    Status(QStringLiteral("Creating Report: Writing client data..."), 30);
    sheet.range(QStringLiteral("ClientName")).setValue(vb::Variant(QStringLiteral("Client Name: ") + AcqForm.cmbClientName.Text()));
    sheet.range(QStringLiteral("ClientRef")).setValue(vb::Variant(QStringLiteral("Client Reference: ") + AcqForm.cmbClientRef.Text()));
    for (int i = 1; i <= colOpt.size(); ++i) {
        // Progress moves on by ten for each row, from 40 at the first.
        Status(QStringLiteral("Creating Report: Writing yearly data..."), 30 + 10 * i);
        const int row = i + kFirstRow - 1;
        const clsOptimise &candidate = *colOpt[i - 1];
        sheet.cells(row, kColumnB).setValue(vb::Variant(vb::Format(vb::Variant(candidate.dtDate), QStringLiteral("dd/mm/yyyy"))));
        // Written as text in whole pounds. The bold row was chosen on the unrounded values, so of
        // 700.4 and 700.2, both shown as £700, the second is bold.
        sheet.cells(row, kColumnC).setValue(vb::Variant(QStringLiteral("£") + vb::Format(vb::Variant(candidate.dblValue), QStringLiteral("#,##0"))));
        if (i == lowestAt)
            sheet.area(QStringLiteral("B%1:C%1").arg(row)).setBold(true);
    }
}
