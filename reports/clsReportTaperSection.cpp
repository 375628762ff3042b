// The taper relief section of the main report: a business and a non-business block, computed afresh.
#include "reports/clsReport.h"

#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsTaper.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Sheet.h"
#include "shell/ActiveDetails.h"
#include "startup/modSetupGlobal.h"

namespace {

// Counted from the row of the proportion cell, not from the heading above it.
constexpr int kBlockRowsBelow = 6;

// A loss of zero or below shows as a dash, so the cell receives text instead of a number.
vb::Variant lossesOrDash(double losses)
{
    return losses > 0 ? vb::Variant(losses) : vb::Variant(QStringLiteral("-"));
}

} // namespace

// Writes through named ranges of the active sheet, so the report sheet must be active on entry.
// Two or more relief percentages mean mixed use and fill both blocks; with fewer, the acquisition
// type picks the one block that stays visible.
void clsReport::WriteTaperSection(qint32 gain, double losses, vb::Date acquisitionDate, vb::Date disposalDate,
                                  clsAssetStatuses &periods)
{
    workbook::Sheet &sheet = ActiveSheet();
    auto set = [&](const char *name, const vb::Variant &value) { sheet.range(QString::fromLatin1(name)).setValue(value); };
    // Hides eight rows: the heading one row above the proportion cell, that row itself and six
    // below. A proportion cell in row 20 hides rows 19 to 26.
    auto hideBlock = [&](const char *proportion) {
        const int row = sheet.range(QString::fromLatin1(proportion)).row();
        HideRows(row - 1, row + kBlockRowsBelow);
    };
    clsTaper taper;
    taper.SetDatabase(ActiveDetails().dbMain);
    double value = gain;
    taper.CalculateTaperRelief(value, losses, acquisitionDate, disposalDate, periods);
    // Hiding does not end the method; the values are still written into the hidden rows.
    if (modSetupGlobal::blnNoTaper)
        HideRows(sheet.range(QStringLiteral("TaperReliefStart")).row(), sheet.range(QStringLiteral("TotalTaper")).row());

    const QList<float> percentage = taper.ReliefPercentage();
    // An empty list counts as 0% relief, which avoids reading a first element that does not exist.
    const double single = percentage.isEmpty() ? 0 : percentage[0];
    // Index 0 is the business part and index 1 the non-business part. Percentages are divided by
    // 100 because the cells take fractions, so 75 is written as 0.75.
    if (percentage.size() >= 2) {
        set("BGainRelieved", taper.PriorToSplitRelief_MixedOnly(true) / 100);
        set("NBGainRelieved", taper.PriorToSplitRelief_MixedOnly(false) / 100);
        set("LossesB", lossesOrDash(taper.LossesBusiness()));
        set("LossesNB", lossesOrDash(taper.LossesNonBusiness()));
        set("PropB", vb::CDbl(vb::Variant(taper.MixedSplit(true))) / 100);
        set("PropNB", vb::CDbl(vb::Variant(taper.MixedSplit(false))) / 100);
        set("BActualGain", percentage[0] > 0 ? percentage[0] / 100.0 : 0.0);
        set("BGainRel", taper.GainRelieved(0));
        set("NBActualGain", percentage[1] > 0 ? percentage[1] / 100.0 : 0.0);
        set("NBGainRel", taper.GainRelieved(1));
    } else if (taper.AcquisitionType() == QLatin1String("Business")) {
        set("BGainRelieved", single / 100);
        set("PropB", std::int32_t(1));
        set("BActualGain", single / 100);
        set("BGainRel", taper.GainRelieved(0));
        // With one kind of use the whole gain belongs to it, hence the proportion of 1 above and
        // no second block.
        hideBlock("PropNB");
    } else {
        set("NBGainRelieved", single / 100);
        set("PropNB", std::int32_t(1));
        set("NBActualGain", single / 100);
        set("NBGainRel", taper.GainRelieved(1));
        // This branch also takes a type other than "Business" that came with fewer than two
        // percentages.
        hideBlock("PropB");
    }
    // Both headings, a hidden block's too.
    for (const auto &[name, business] : {std::pair{"PropB", true}, std::pair{"PropNB", false}}) {
        // The heading cell sits one row up and one column left of the proportion cell, so moving
        // the named range in the template moves the heading too.
        const workbook::Range proportion = sheet.range(QString::fromLatin1(name));
        sheet.cells(proportion.row() - 1, proportion.column() - 1)
            .setValue(vb::Variant((business ? QStringLiteral("Business Relief (") : QStringLiteral("Non-Business Relief ("))
                                  + AssetPeriodsText(business) + QStringLiteral(")")));
    }
}

// Reads the asset statuses of the active acquisition, so one must be active. Two matching periods
// read "Period 01/01/1999 to 05/04/2000, 06/04/2000 to 31/12/2001".
QString clsReport::AssetPeriodsText(bool business)
{
    QString text;
    for (const auto &period : ActiveDetails().ActiveAcquisition()->AssetStatuses()->assets()) {
        if (period->Business() != business)
            continue;
        text += text.isEmpty() ? QStringLiteral("Period ") : QStringLiteral(", ");
        text += vb::Format(vb::Variant(period->DateMin()), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" to ")
              + vb::Format(vb::Variant(period->DateMax()), QStringLiteral("dd/mm/yyyy"));
    }
    // Empty when no period is of the wanted kind, which leaves empty brackets in that heading.
    return text;
}
