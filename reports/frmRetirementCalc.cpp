/*
 * Displays the relief figures held in modRelief's shared variables and scales their total by the
 * qualifying proportion. It works out no relief itself: Form_Load shows whatever the variables
 * hold at that moment, so the relief calculation has to run before the window loads. The dates in
 * the sentence come from the active acquisition, so the figures must have been worked out for that
 * same acquisition.
 */
#include "reports/frmRetirementCalc.h"

#include "engine/clsAcquisition.h"
#include "engine/modRelief.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/UiConstants.h"
#include "reports/WorkingsFormat.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"

namespace {

// The closing 0 makes a zero amount appear as £0, since # places show nothing for missing digits.
const QString kAmount = QStringLiteral("£###,###,##0");

} // namespace

class frmRetirementCalc &frmRetirementCalc()
{
    return ui::FormRegistry::instance<class frmRetirementCalc>();
}

frmRetirementCalc::frmRetirementCalc() : Form(QStringLiteral("frmRetirementCalc"))
{
    cmdOK.Click = [this] { Unload(); };
}

frmRetirementCalc::~frmRetirementCalc() = default;

void frmRetirementCalc::Design()
{
    setCaption(QStringLiteral("Retirement Calculation"));
    Move(0, 0, 6000, 3900);
    CentreOnScreen(*this);
    // Each entry pairs a caption with its value label at one height, 300 units below the entry
    // before it. The total is created separately because it is bold.
    const struct {
        ui::Label *caption;
        ui::Label *value;
        const char *text;
        double top;
    } rows[] = {{&Label1, &lblFullGain, "Gain relieved in full:", 120},
                {&Label2, &lblFullRelief, "Relief at 100%:", 420},
                {&Label3, &lbl50Gain, "Gain relieved at half:", 720},
                {&Label4, &lbl50Relief, "Relief at 50%:", 1020}};
    for (const auto &row : rows) {
        row.caption->Create(*this, 120, row.top, 3000, 255);
        row.caption->setCaption(QLatin1String(row.text));
        row.value->Create(*this, 4200, row.top, 1500, 255);
        row.value->setAlignment(ui::vbRightJustify);
    }
    lblExplanation.Create(*this, 120, 1440, 5580, 735);
    lblExplanation.setWordWrap(true);
    Label5.Create(*this, 120, 2340, 3000, 255);
    Label5.setCaption(QStringLiteral("Total:"));
    Label5.setFontBold(true);
    lblTotal.Create(*this, 4200, 2340, 1500, 255);
    lblTotal.setAlignment(ui::vbRightJustify);
    lblTotal.setFontBold(true);
    cmdOK.Create(*this, 4485, 2820, 1215, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

void frmRetirementCalc::Form_Load()
{
    lblFullGain.setCaption(vb::Format(modRelief::lngFullGain, kAmount));
    lblFullRelief.setCaption(vb::Format(modRelief::lngFullRelief, kAmount));
    lbl50Gain.setCaption(vb::Format(modRelief::lng50PercentGain, kAmount));
    lbl50Relief.setCaption(vb::Format(modRelief::lng50PercentRelief, kAmount));
    const float proportion = modRelief::sngQualifyingProportion;
    // Converting the first term to double makes the whole sum floating, so adding the two reliefs
    // cannot overflow an integer.
    double total = double(modRelief::lngFullRelief) + modRelief::lng50PercentRelief;
    // Reliefs of 100,000 and 25,000 with a proportion of 0.5 give a total of 62,500. The lines
    // above the total stay unscaled, and a proportion of 1 or more changes nothing.
    if (proportion < 1)
        total *= proportion;
    lblTotal.setCaption(vb::Format(total, kAmount));
    const clsAcquisition &acquisition = *ActiveDetails().ActiveAcquisition()->objAcq;
    // Rounding to one decimal hides the inexactness of a float: 0.7 times 100 comes out just under
    // 70 and is shown as 70.
    lblExplanation.setCaption(QStringLiteral("Acquisition date of ") + WorkingsFormat::DayText(acquisition.acquisitionDate()) +
                              QStringLiteral(" and disposal date of ") + WorkingsFormat::DayText(acquisition.DisposalDate()) +
                              QStringLiteral(" indicates a holding of ") +
                              vb::doubleText(vb::Round(proportion * 100.0, 1)) +
                              QStringLiteral("% of maximum qualifying period of 10 years."));
}
