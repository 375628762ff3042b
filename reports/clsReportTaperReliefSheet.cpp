// The sheet "Taper Relief": the taper relief of the gain before taper, worked afresh, with the split
// between business and non-business use for a mixed holding.
#include "reports/clsReport.h"

#include "engine/clsTaper.h"
#include "platform/basic/NumericText.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "reports/WorkingsFormat.h"

void clsReport::WriteTaperReliefSheet(qint32 gain, double losses, vb::Date acquisitionDate, vb::Date disposalDate,
                                      clsAssetStatuses &assets)
{
    clsTaper taper;
    double relief = gain;
    taper.CalculateTaperRelief(relief, losses, acquisitionDate, disposalDate, assets);
    SelectSheet(QStringLiteral("Taper Relief"));
    workbook::Sheet &sheet = ActiveSheet();
    sheet.range(QStringLiteral("acquisitiontype")).setValue(taper.AcquisitionType());
    sheet.range(QStringLiteral("acquisitiondate")).setValue(acquisitionDate);
    sheet.range(QStringLiteral("disposaldate")).setValue(disposalDate);
    sheet.range(QStringLiteral("gainbeforetaper")).setValue(gain);
    // The percentages go in as fractions.
    sheet.range(QStringLiteral("stdBRelief")).setValue(taper.PriorToSplitRelief_MixedOnly(true) / 100);
    sheet.range(QStringLiteral("stdNBRelief")).setValue(taper.PriorToSplitRelief_MixedOnly(false) / 100);
    // A holding of one kind has no split: its share texts are empty.
    if (taper.AcquisitionType() != QLatin1String("Mixed"))
        return;
    const QString start = WorkingsFormat::DayText(taper.MixedStartDate());
    for (const char *info : {"propBinfo", "propNBinfo"}) {
        workbook::Range range = sheet.range(QLatin1String(info));
        range.setValue(range.text() + QStringLiteral(" ") + start);
    }
    sheet.range(QStringLiteral("Bprop")).setValue(vb::parseNumericText(taper.MixedSplit(true)).value_or(0) / 100);
    sheet.range(QStringLiteral("nBprop")).setValue(vb::parseNumericText(taper.MixedSplit(false)).value_or(0) / 100);
}
