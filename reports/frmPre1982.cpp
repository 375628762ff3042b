/*
 * Works out the gain of one disposal on two cost bases side by side and reduces the pair to a
 * single figure. Loading runs ShowComparison, which takes the amounts from the active acquisition
 * and fills proceeds, cost and unindexed gain, then indexation, then the gain, then the result.
 * The labels are storage as well as display: later steps read amounts back from captions, so each
 * caption must be written before the step that uses it.
 */
#include "reports/frmPre1982.h"

#include "engine/clsAcquisition.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/UiConstants.h"
#include "reports/WorkingsFormat.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"

#include <algorithm>

namespace {

using WorkingsFormat::Pounds;

// ShowComparison compares a caption with this text, so a nil written by Pounds is recognised only
// while Pounds writes it in the same form.
const QString kNil = QStringLiteral("£0");

// The whole pounds a label shows ("£12,345" or "-£1,000").
qint32 ShownPounds(const ui::Label &label)
{
    // The caption must be an amount that CLng can convert. The indexation labels can hold "n/a"
    // and are not read this way.
    return vb::CLng(vb::Variant(label.Caption()));
}

} // namespace

class frmPre1982 &frmPre1982()
{
    return ui::FormRegistry::instance<class frmPre1982>();
}

frmPre1982::frmPre1982() : Form(QStringLiteral("frmPre1982"))
{
    cmdOK.Click = [this] { Unload(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
}

frmPre1982::~frmPre1982() = default;

void frmPre1982::Design()
{
    setCaption(QStringLiteral("Pre 31 March 1982 Acquisition Calculations"));
    Move(0, 0, 7680, 3900);
    CentreOnScreen(*this);
    frRebase.Create(*this, 120, 120, 3615, 2175);
    Frame1.Create(*this, 3840, 120, 3615, 2175);
    DesignColumn(0, frRebase, QStringLiteral("31 March 1982 mv calculation"));
    DesignColumn(1, Frame1, QStringLiteral("Cost calculation"));
    lblChargeableGain.Create(0, *this, 2760, 2460, 3400, 255).setCaption(QStringLiteral("Chargeable Gain/Allowable Loss:"));
    lblChargeableGain.Create(1, *this, 6240, 2460, 1095, 255).setAlignment(ui::vbRightJustify);
    lblChargeableGain[0].setFontBold(true);
    lblChargeableGain[0].setAlignment(ui::vbRightJustify);
    lblChargeableGain[1].setFontBold(true);
    lblChargeableGain[1].setCaption(kNil);
    // Over the indexation lines of the 31 March 1982 column.
    lblOldNoLossOrGain.Create(*this, 240, 1090, 3375, 600);
    lblOldNoLossOrGain.setCaption(QStringLiteral("No gain or loss using cost, so no gain or loss arises."));
    lblOldNoLossOrGain.setWordWrap(true);
    lblOldNoLossOrGain.setAlignment(ui::vbCenter);
    lblOldNoLossOrGain.setBorderStyle(1);
    // ShowComparison reveals this note but does not hide it again, so the hidden state has to be
    // set here.
    lblOldNoLossOrGain.setVisible(false);
    cmdPrint.Create(*this, 4920, 2940, 1215, 375);
    cmdPrint.setCaption(QStringLiteral("&Print"));
    cmdOK.Create(*this, 6240, 2940, 1215, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
}

// Creates element i of every label array inside the given frame. The index must agree with
// ShowComparison, where 0 is the 31 March 1982 value and 1 is the cost.
void frmPre1982::DesignColumn(int i, ui::Frame &frame, const QString &caption)
{
    frame.setCaption(caption);
    constexpr double kCaptionWidth = 2000;
    constexpr double kValueLeft = 2100;
    constexpr double kValueWidth = 1335;
    const auto line = [&](ui::ControlArray<ui::Label> &label, ui::ControlArray<ui::Label> &value, const char *text,
                          double top) {
        label.Create(i, frame, 120, top, kCaptionWidth, 255).setCaption(QLatin1String(text));
        ui::Label &shown = value.Create(i, frame, kValueLeft, top, kValueWidth, 255);
        shown.setAlignment(ui::vbRightJustify);
        shown.setCaption(kNil);
    };
    const auto rule = [&](ui::ControlArray<ui::Label> &rule, double top) {
        // A black label 15 units high serves as a ruled line.
        rule.Create(i, frame, kValueLeft, top, kValueWidth, 15).setBackColor(0);
    };
    line(Label1, lblDisposalProceeds, "Disposal Proceeds:", 300);
    // Both columns get this caption; ShowComparison puts the acquisition date into that of column
    // 1.
    line(lblCostLabel, lblCost, "Cost (31/03/1982)", 600);
    rule(Line1, 900);
    line(Label2, lblUnindexedGain, "Unindexed gain/loss", 1000);
    line(lblMinusIndexlbl, lblMinusIndexation, "Less indexation", 1300);
    rule(Line2, 1600);
    line(lblGainlbl, lblGain, "Gain/loss", 1700);
    rule(Line3, 2000);
}

void frmPre1982::Form_Load()
{
    ShowComparison();
}

// With a shown gain of £1,000, indexation of 300 gives "£300" and indexation of 1,500 gives
// "£1,000". A shown gain below £1, losses included, gives "n/a". The unindexed gain label must
// already be filled.
QString frmPre1982::LessIndexation(int i, double gain, double indexation)
{
    if (ShownPounds(lblUnindexedGain[i]) < 1)
        return QStringLiteral("n/a");
    // Indexation never exceeds the gain it reduces.
    if (gain - indexation < 0)
        return lblUnindexedGain[i].Caption();
    return Pounds(indexation);
}

void frmPre1982::ShowComparison()
{
    clsAcquisition &acquisition = *ActiveDetails().ActiveAcquisition()->objAcq;
    // True selects the 31 March 1982 value, matching i == 0 in the call to AcquisitionTotal below.
    // Both columns share the one indexation figure.
    const double gains[2] = {acquisition.GainBeforeIndexation(true), acquisition.GainBeforeIndexation(false)};
    const double indexation = acquisition.IndexationPossible();
    const vb::Variant acquired = acquisition.acquisitionDate();
    lblCostLabel[1].setCaption(QStringLiteral("Cost (") + WorkingsFormat::DayText(acquired) + QStringLiteral(")"));
    for (int i = 0; i < 2; ++i) {
        lblDisposalProceeds[i].setCaption(Pounds(acquisition.NetProceeds()));
        lblCost[i].setCaption(Pounds(acquisition.AcquisitionTotal(i == 0)));
        lblUnindexedGain[i].setCaption(Pounds(gains[i]));
    }
    // Column 0 tests the gain as shown, column 1 the gain itself.
    lblMinusIndexation[0].setCaption(LessIndexation(0, ShownPounds(lblUnindexedGain[0]), indexation));
    lblMinusIndexation[1].setCaption(LessIndexation(1, gains[1], indexation));
    for (int i = 0; i < 2; ++i) {
        // A loss is not indexed; indexation takes a gain to nil and never into a loss.
        const double gain = gains[i];
        // With indexation of 2,000, a gain of 5,000 shows £3,000, a gain of 1,000 shows £0 and a
        // loss of 400 stays a loss of 400.
        lblGain[i].setCaption(gain < 0 ? Pounds(gain) : gain - indexation >= 0 ? Pounds(gain - indexation) : kNil);
    }
    qint32 result = 0;
    // A nil in the cost column settles the result at 0 whatever column 0 shows. The note lies over
    // the frame's lines, so it is also brought to the front.
    if (lblGain[1].Caption() == kNil) {
        lblOldNoLossOrGain.setVisible(true);
        lblOldNoLossOrGain.ZOrder(0);
    } else {
        const qint32 a = ShownPounds(lblGain[0]);
        const qint32 b = ShownPounds(lblGain[1]);
        // Opposite signs give 0. Otherwise the sign of the sum tells gains from losses: 3,000 and
        // 5,000 give 3,000, while -3,000 and -5,000 give -3,000. The sum is taken in 64 bits
        // because two large 32-bit amounts could overflow.
        if ((a < 0 && b > 0) || (a > 0 && b < 0))
            result = 0;
        else if (qint64(a) + b >= 0)
            result = std::min(a, b);
        else
            result = std::max(a, b);
    }
    lblChargeableGain[1].setCaption(Pounds(result));
}
