// Section page breaks of the main report: a section that an automatic break would split starts on
// the new page instead.
#include "reports/clsReport.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "startup/PelmarSettings.h"

namespace {

constexpr int kSectionsWithANext = 6;

QString sectionStart(int n)
{
    return QStringLiteral("Sect%1Start").arg(n);
}

} // namespace

void clsReport::SetPageBreaks()
{
    const int last = ActiveSheet().range(QStringLiteral("sect6end")).row();
    for (int r = 1; r <= last; ++r) {
        if (PelmarSettings::Get(QStringLiteral("Who")) == QLatin1String("Report "))
            ui::MsgBox(QStringLiteral("SetPageBreaks looking at") + QString::number(r), ui::vbOKOnly);
        // Read afresh for every row: a break set for an earlier row moves the ones after it.
        if (IsAutomaticPageBreak(r))
            MoveBreakToSectionStart(r);
    }
}

bool clsReport::IsAutomaticPageBreak(int row)
{
    try {
        return ActiveSheet().isAutomaticPageBreak(row);
    } catch (...) {
        return false;
    }
}

void clsReport::MoveBreakToSectionStart(int row)
{
    workbook::Sheet &sheet = ActiveSheet();
    for (int n = 1; n <= kSectionsWithANext; ++n) {
        const int start = sheet.range(sectionStart(n)).row();
        const int next = sheet.range(sectionStart(n + 1)).row();
        if (start < row && row < next) {
            sheet.setManualPageBreak(start);
            return;
        }
    }
}
