/*
 * Recalculates the taper relief of the active acquisition and lays its workings out in one window.
 * SetDetails has to run before the window loads: it stores the inputs and leaves a filled clsTaper
 * in TaperDetails, which Form_Load then reads through DisplayDetails. Two relief percentages
 * select the mixed layout, anything else the single one, and both share the dates and the result.
 * The table buttons carry their table name in the tag, so the click handler set up in the
 * constructor needs to know nothing of the calculation.
 */
#include "reports/frmTaperCalc.h"

#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatuses.h"
#include "engine/clsTaper.h"
#include "entry/frmAcq.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/FormRegistry.h"
#include "reports/WorkingsFormat.h"
#include "reports/frmShowDataModal.h"
#include "shell/ActiveDetails.h"

namespace {

using WorkingsFormat::DayText;
using WorkingsFormat::Pounds;

// One decimal is kept, so a share of 35.68 reads "35.7%" and a whole 10 still shows as "10.0%".
QString Percentage(float value)
{
    return vb::Format(vb::Round(value, 1), QStringLiteral("0.0")) + QStringLiteral("%");
}

} // namespace

class frmTaperCalc &frmTaperCalc()
{
    return ui::FormRegistry::instance<class frmTaperCalc>();
}

frmTaperCalc::frmTaperCalc() : Form(QStringLiteral("frmTaperCalc"))
{
    cmdOk.Click = [this] { Unload(); };
    cmdViewTable.On(&ui::Control::Click,
                    [this](int Index) { frmShowDataModal().DisplayDataName(cmdViewTable[Index].Tag()); });
}

frmTaperCalc::~frmTaperCalc() = default;

// assets must not be null, as it is dereferenced below, and there must be an active acquisition to
// take the gain from.
void frmTaperCalc::SetDetails(double Losses, vb::Date Acquisition, vb::Date Disposal,
                              std::shared_ptr<clsAssetStatuses> assets)
{
    dblLosses = Losses;
    dtAcquisition = Acquisition;
    dtDisposal = Disposal;
    objAssets = std::move(assets);
    TaperDetails = std::make_shared<clsTaper>();
    dblGainBeforeTaper = ActiveDetails().ActiveAcquisition()->objAcq->GainBeforeTaper();
    // Goes in as the gain and comes back as the relief; the result line later subtracts it from
    // dblGainBeforeTaper, which keeps the untouched gain.
    dblRelief = dblGainBeforeTaper;
    TaperDetails->CalculateTaperRelief(dblRelief, dblLosses, dtAcquisition, dtDisposal, *objAssets);
}

void frmTaperCalc::Form_Load()
{
    DisplayDetails();
}

void frmTaperCalc::DisplayDetails()
{
    if (TaperDetails->ReliefPercentage().size() == 2)
        DisplayMixed();
    else
        DisplaySingle();
    lblA.setCaption(DayText(dtAcquisition));
    lblD.setCaption(DayText(dtDisposal));
    lblResult[1].setCaption(vb::Format(dblGainBeforeTaper - dblRelief, QStringLiteral("£###,###,##0")));
    lblType.setCaption(TaperDetails->AcquisitionType());
    // DisplaySingle shortens the calculation frame, so whatever lies below is stacked again from
    // its real height. At a height of 1920 the result frame moves to 1700 + 1920 + 50 = 3670, the
    // button to 4385, and the window height becomes 5260.
    frResult.setTop(frCalculation.Top() + frCalculation.Height() + 50);
    cmdOk.setTop(frResult.Top() + frResult.Height() + 100);
    setHeight(cmdOk.Top() + cmdOk.Height() + 500);
}

void frmTaperCalc::DisplayMixed()
{
    const QList<float> percentages = TaperDetails->ReliefPercentage();
    const QStringList tables = TaperDetails->TaperTableUsed();
    lblStartingValue[0].setCaption(QStringLiteral("Gain before losses:"));
    // The gain before taper is already net of losses, so they are added back: 99,000 with losses
    // of 1,000 shows £100,000.
    lblStartingValue[1].setCaption(Pounds(dblLosses + dblGainBeforeTaper));
    for (ui::Label *shown : {&lblExplanation[0], &lblExplanation[1], &lblTaperRelief[3], &lblTaperRelief[4],
                             &lblTaperRelief[5], &lblEqual[1]})
        shown->setVisible(true);
    lblTaperRelief[1].setCaption(Percentage(percentages[0]));
    // The percentage is a share of the whole gain, already cut down to this part of the period. It
    // is used unrounded, so the amount can differ slightly from one worked out from the label.
    lblTaperRelief[2].setCaption(Pounds(percentages[0] / 100.0 * dblGainBeforeTaper));
    lblTaperRelief[4].setCaption(Percentage(percentages[1]));
    lblTaperRelief[5].setCaption(Pounds(percentages[1] / 100.0 * dblGainBeforeTaper));
    cmdViewTable[0].setTag(tables.value(0));
    cmdViewTable[1].setTag(tables.value(1));
    cmdViewTable[1].setVisible(true);
    lblMixTotal.setVisible(true);
    lblMixTotal.setCaption(Pounds(dblRelief));
    lblExplanation[0].setCaption(MixedExplanation(true));
    lblExplanation[1].setCaption(MixedExplanation(false));
}

void frmTaperCalc::DisplaySingle()
{
    // Without any asset status period the calculation sets no type and no percentage.
    const float percentage = TaperDetails->ReliefPercentage().value(0, 0);
    const QString type = TaperDetails->AcquisitionType();
    lblStartingValue[0].setCaption(QStringLiteral("Gain before Taper Relief:"));
    lblStartingValue[1].setCaption(Pounds(dblGainBeforeTaper));
    lblTaperRelief[1].setCaption(Percentage(percentage));
    lblTaperRelief[2].setCaption(Pounds(dblRelief));
    cmdViewTable[0].setTag(TaperDetails->TaperTableUsed().value(0));
    lblTaperRelief[0].setCaption(type + QStringLiteral(" relief"));
    // Ends the frame where the dividing line is drawn, which cuts the second part off from view.
    frCalculation.setHeight(1920);
    lblExplanation[0].setVisible(true);
    lblExplanation[0].setCaption(QStringLiteral("Simple ") + type.toLower() +
                                 QStringLiteral(" relief calculation. Click the button below to show the "
                                                "corresponding taper relief data table"));
}

QString frmTaperCalc::MixedExplanation(bool blnBusiness) const
{
    const QString startType = TaperDetails->MixedStartDateType();
    QString text = QStringLiteral("Proportion of period which has ") +
                   (blnBusiness ? QStringLiteral("business") : QStringLiteral("non-business")) +
                   QStringLiteral(" asset status from ") + startType;
    // The start type may itself be a date; only a description gets the actual start date added in
    // brackets.
    if (!vb::IsDate(vb::Variant(startType)))
        text += QStringLiteral("(") + DayText(TaperDetails->MixedStartDate()) + QStringLiteral(")");
    text += QStringLiteral(" to disposal date is ") + TaperDetails->MixedSplit(blnBusiness) + QStringLiteral("%.");
    const double losses = blnBusiness ? TaperDetails->LossesBusiness() : TaperDetails->LossesNonBusiness();
    if (losses > 0)
        text += QStringLiteral("\r\nLosses of ") + Pounds(losses) +
                QStringLiteral(" are also attributed to this proportion of the gain.");
    text += QStringLiteral("\r\nThis reduces the gain relieved (of the total gain before taper) from ") +
            vb::doubleText(TaperDetails->PriorToSplitRelief_MixedOnly(blnBusiness)) +
            QStringLiteral("% to the figure below;");
    return text;
}
