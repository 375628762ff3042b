// The sheet "Retirement": the two bands of the last retirement relief calculation and their total
// for the qualifying period of the active acquisition.
#include "reports/clsReport.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "reports/WorkingsFormat.h"

void clsReport::WriteRetirementSheet(qint32 FullReliefOn, qint32 FullReliefValue, qint32 FiftyPercentReliefOn,
                                     qint32 FiftyPercentValue, float sngProportion, clsActiveDetails &MyActive)
{
    workbook::Sheet &sheet = SelectSheet(QStringLiteral("Retirement"));
    frmAcq *window = MyActive.ActiveAcquisition();
    // Without an acquisition window there are no dates to quote, so the error is raised before any
    // cell is written.
    if (!window)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    const clsAcquisition &acquisition = *window->objAcq;
    const QString acquired = WorkingsFormat::DayText(acquisition.acquisitionDate());
    const QString disposed = WorkingsFormat::DayText(acquisition.DisposalDate());
    // Added in 64 bits: two band reliefs near the 32-bit limit still make one figure.
    const qint64 sum = qint64(FullReliefValue) + FiftyPercentValue;

    sheet.area(QStringLiteral("B6")).setValue(QStringLiteral("Full Relief on: ") + QString::number(FullReliefOn));
    sheet.area(QStringLiteral("D6")).setValue(FullReliefValue);
    sheet.area(QStringLiteral("B8")).setValue(QStringLiteral("50% Relief on: ") + QString::number(FiftyPercentReliefOn));
    sheet.area(QStringLiteral("D8")).setValue(FiftyPercentValue);
    // The test is for exactly 1; anything else takes the reduced wording below.
    if (sngProportion == 1) {
        sheet.area(QStringLiteral("B10")).setValue(
            QStringLiteral("Acqusition date of ") + acquired + QStringLiteral(" and disposal date of ") + disposed +
            QStringLiteral(" indicates holding of 10 years or more, allowing for full relief on ") + QString::number(sum));
        // The sum of two 32-bit values fits a double exactly, so the cast loses nothing.
        sheet.area(QStringLiteral("B12")).setValue(double(sum));
        return;
    }
    sheet.area(QStringLiteral("B10")).setValue(
        QStringLiteral("Acquisition date of ") + acquired + QStringLiteral(" and disposal date of ") + disposed +
        QStringLiteral(" indicates a holding of ") + vb::doubleText(vb::Round(double(sngProportion) * 100, 1)) +
        QStringLiteral("% of maximum qualifying period of 10 years. This reduces the total value from ") +
        QString::number(sum) + QStringLiteral(" to that shown below."));
    // The unrounded proportion is used here, while the text rounds to one decimal: a third of
    // 90000 reads 33.3% but gives about 30000, not 29970.
    sheet.area(QStringLiteral("B12")).setValue(double(sum) * sngProportion);
}
