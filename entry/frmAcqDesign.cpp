// The designed layout of the acquisition window: two frames side by side, entry fields on the left
// and the results panel on the right. Positions are twips.
#include "entry/frmAcq.h"

#include "platform/ui/OleColor.h"
#include "platform/ui/UiConstants.h"

#include <QDate>

namespace {

// The step from one line to the next. A twip is 1/1440 inch, so 330 makes 22 pixels at 96 dpi.
constexpr double kRow = 330;
// Measured from the data entry frame. The two date frames stand 120 further in, so their boxes use
// kBoxLeft - 120 and all line up on the same edge.
constexpr double kBoxLeft = 1800;
constexpr double kBoxWidth = 1455;
// Leaves 45 twips between the boxes of neighbouring rows; a larger height must stay below kRow or
// they touch.
constexpr double kBoxHeight = 285;
constexpr double kPoundLeft = 1620;
// Inside the two date frames the "£" stands right against its box, clear of the captions.
constexpr double kFramePoundLeft = 1575;
// 1575 + 105 = 1680, which is just where the boxes inside the date frames begin (1800 - 120).
// Changing one of these figures means changing the others.
constexpr double kPoundWidth = 105;
const std::int32_t kLightYellow = ui::RGB(255, 255, 128);

} // namespace

void frmAcq::Design()
{
    setCaption(QStringLiteral("frmAcq"));
    Move(0, 0, 10965, 8220);

    // As wide as the window, so a change of the width in Move has to be made here too.
    picBanner.Create(*this, 0, 0, 10965, 255);
    picBanner.setBorderStyle(0);
    for (int i = 0; i < 2; ++i) {
        // The two stand at 5280 and 5580, near the gap between the frames, and start hidden.
        ui::CommandButton &button = cmdResize.Create(i, *this, 5280 + i * 300, 300, 255, 255);
        button.setCaption(i == 0 ? QStringLiteral("<") : QStringLiteral(">"));
        button.setToolTipText(i == 0 ? QStringLiteral("Hide data entry") : QStringLiteral("Hide calculations"));
        button.setVisible(false);
    }
    // The frames run from 120 to 5295 and from 5520 to 10815, which leaves a gap of 225 between
    // them and 150 at the window's right edge.
    frDataEntry.Create(*this, 120, 360, 5175, 7215);
    frDataEntry.setCaption(QStringLiteral("Disposal Details"));
    frCalculations.Create(*this, 5520, 360, 5295, 7215);
    frCalculations.setCaption(QStringLiteral("Calculations"));

    // These three place controls inside the frames, so the frames must have been created by now.
    DesignDataEntry();
    DesignDisposalAndReliefs();
    DesignCalculations();
}

void frmAcq::DesignDataEntry()
{
    // Captions stand 30 twips lower than the box beside them (300 against 270), so that the texts
    // sit at about the same height.
    Label3.Create(frDataEntry, 120, 300, 1600, 255);
    Label3.setCaption(QStringLiteral("Client Name:"));
    // Set before Create, like the styles of the other combo boxes; keep that order when adding
    // one.
    cmbClientName.setForms2(true);
    cmbClientName.Create(frDataEntry, kBoxLeft, 270, 3135, 315);
    Label5.Create(frDataEntry, 120, 300 + kRow, 1600, 255);
    Label5.setCaption(QStringLiteral("Client Reference:"));
    cmbClientRef.setForms2(true);
    cmbClientRef.Create(frDataEntry, kBoxLeft, 270 + kRow, 3135, 315);
    cmbStatus.setStyle(ui::vbComboDropdownList);
    cmbStatus.Create(frDataEntry, kBoxLeft, 270 + 2 * kRow, 1455, 315);
    // The order is relied on: dtxDisposal_Change takes index 0 as an individual and 1 as a trust.
    // Sorting the list or putting an entry in front would change the tax rates.
    cmbStatus.AddItem(QStringLiteral("Individual"));
    cmbStatus.AddItem(QStringLiteral("Trust"));
    cmbStatus.setBackColor(kLightYellow);

    // Ends at 1320 + 1815 = 3135, 60 above the disposal frame; growing it means moving what
    // follows, including the marks placed by sum further down.
    Frame3.Create(frDataEntry, 120, 1320, 4935, 1815);
    Frame3.setCaption(QStringLiteral("Acquisition"));
    lblAcqDate.Create(Frame3, 120, 300, 1455, 255);
    lblAcqDate.setCaption(QStringLiteral("Date:"));
    // Starting bounds: dtxDisposal_LostFocus later sets the maximum from the disposal date.
    dtxAcquisition.Create(Frame3, kBoxLeft - 120, 255, 1290, 315,
                          {{QStringLiteral("MinDate"), QDate(1900, 1, 1)}, {QStringLiteral("MaxDate"), QDate(2051, 1, 1)}});
    Label2.Create(Frame3, 120, 300 + kRow, 1455, 255);
    Label2.setCaption(QStringLiteral("Cost:"));
    // The indexes of these signs do not follow the screen order: 0 and 2 are here, 1 and 3 in the
    // disposal frame, 4 and 5 below. The code for the dates addresses number 6.
    lblPound.Create(0, Frame3, kFramePoundLeft, 300 + kRow, kPoundWidth, 255).setCaption(QStringLiteral("£"));
    txtAcqCost.Create(Frame3, kBoxLeft - 120, 270 + kRow, kBoxWidth, kBoxHeight);
    Label6.Create(Frame3, 120, 300 + 2 * kRow, 1455, 255);
    Label6.setCaption(QStringLiteral("Incidental Costs:"));
    lblPound.Create(2, Frame3, kFramePoundLeft, 300 + 2 * kRow, kPoundWidth, 255).setCaption(QStringLiteral("£"));
    txtAcqIncidental.Create(Frame3, kBoxLeft - 120, 270 + 2 * kRow, kBoxWidth, kBoxHeight);
    lbl1982.Create(Frame3, 120, 300 + 3 * kRow, 1455, 255);
    lbl1982.setCaption(QStringLiteral("31 March 1982 mv:"));
    // The caption, its sign and the box start disabled together. The date handlers enable them as
    // a group once the acquisition date lies before 31/03/1982.
    lbl1982.setEnabled(false);
    ui::Label &pound6 = lblPound.Create(6, Frame3, kFramePoundLeft, 300 + 3 * kRow, kPoundWidth, 255);
    pound6.setCaption(QStringLiteral("£"));
    pound6.setEnabled(false);
    txt1982.Create(Frame3, kBoxLeft - 120, 270 + 3 * kRow, kBoxWidth, kBoxHeight);
    txt1982.setToolTipText(QStringLiteral("31 March 1982 Market Value"));
    txt1982.setEnabled(false);
    // Fits in what is left of the row: the box ends at 3135, and 3195 + 1695 = 4890 stays within
    // the frame's 4935.
    chkRebasing.Create(Frame3, 3195, 270 + 3 * kRow, 1695, kBoxHeight);
    chkRebasing.setCaption(QStringLiteral("Rebasing Election"));
    chkRebasing.setEnabled(false);

    frDisposal.Create(frDataEntry, 120, 3195, 4935, 1455);
    frDisposal.setCaption(QStringLiteral("Disposal"));
    Label4.Create(frDisposal, 120, 300, 1455, 255);
    Label4.setCaption(QStringLiteral("Date:"));
    // The minimum is the same day as kEarliestDisposal in the date handlers; dtxAcquisition_Change
    // raises it for a later acquisition.
    dtxDisposal.Create(frDisposal, kBoxLeft - 120, 255, 1290, 315,
                       {{QStringLiteral("MinDate"), QDate(1998, 4, 6)}, {QStringLiteral("MaxDate"), QDate(2051, 1, 1)}});
    // Taller than the other captions because the text wraps onto a second line.
    Label1.Create(frDisposal, 120, 300 + kRow, 1455, 400);
    Label1.setCaption(QStringLiteral("Proceeds or Market Value:"));
    Label1.setWordWrap(true);
    lblPound.Create(1, frDisposal, kFramePoundLeft, 300 + kRow, kPoundWidth, 255).setCaption(QStringLiteral("£"));
    txtProceeds.Create(frDisposal, kBoxLeft - 120, 270 + kRow, kBoxWidth, kBoxHeight);
    // The extra 60 makes room for the wrapped caption above; the sign and the box of this row
    // carry it as well.
    Label12.Create(frDisposal, 120, 300 + 2 * kRow + 60, 1455, 255);
    Label12.setCaption(QStringLiteral("Incidental Costs:"));
    lblPound.Create(3, frDisposal, kFramePoundLeft, 300 + 2 * kRow + 60, kPoundWidth, 255).setCaption(QStringLiteral("£"));
    txtDispIncidental.Create(frDisposal, kBoxLeft - 120, 270 + 2 * kRow + 60, kBoxWidth, kBoxHeight);
}

void frmAcq::DesignDisposalAndReliefs()
{
    // Runs down the frame row by row: 4740, 5070, 5400 for the asset status, 5730, 6060, 6390 for
    // the tax rate and 6750 for the description.
    double top = 4740;
    lblEECmd.Create(0, frDataEntry, 120, top, 2025, 255).setCaption(QStringLiteral("Enhancement Expenditure:"));
    // Index 0 is the button on the entry side; its twin, index 1, stands in the results panel.
    ui::CommandButton &enhancement = cmdEnhancementExp.Create(0, frDataEntry, 2160, top - 30, 375, kBoxHeight);
    enhancement.setCaption(QStringLiteral("£"));
    enhancement.setEnabled(false);
    top += kRow;
    lblClaimsCmd.Create(frDataEntry, 120, top, 1935, 255);
    lblClaimsCmd.setCaption(QStringLiteral("Claims:"));
    cmdClaims.Create(frDataEntry, 2160, top - 30, 375, kBoxHeight);
    cmdClaims.setCaption(QStringLiteral("£"));
    cmdClaims.setEnabled(false);
    top += kRow;
    lblAssStatCmd.Create(frDataEntry, 120, top, 1935, 255);
    lblAssStatCmd.setCaption(QStringLiteral("Asset Status"));
    cmdAssetStatus.Create(frDataEntry, 2160, top - 30, 375, kBoxHeight);
    cmdAssetStatus.setCaption(QStringLiteral("£"));
    cmdAssetStatus.setEnabled(false);
    lblAssetGeneral.Create(frDataEntry, 2640, top, 2295, 255);
    // The same text that ShowAssetType writes when there are no periods and that the label's
    // change handler tests for.
    lblAssetGeneral.setCaption(QStringLiteral("(Unknown)"));
    lblAssetGeneral.setForeColor(static_cast<std::int32_t>(ui::vbGrayText));
    top += kRow;
    Label14.Create(frDataEntry, 120, top, 1455, 255);
    Label14.setCaption(QStringLiteral("Annual Exemption:"));
    // 1620 + 135 = 1755, so outside the date frames the sign ends a little before the box at 1800.
    lblPound.Create(4, frDataEntry, kPoundLeft, top, 135, 255).setCaption(QStringLiteral("£"));
    txtAnnualExemption.Create(frDataEntry, kBoxLeft, top - 30, kBoxWidth, kBoxHeight);
    top += kRow;
    Label7.Create(frDataEntry, 120, top, 1455, 255);
    Label7.setCaption(QStringLiteral("Losses:"));
    lblPound.Create(5, frDataEntry, kPoundLeft, top, 135, 255).setCaption(QStringLiteral("£"));
    txtLoses.Create(frDataEntry, kBoxLeft, top - 30, kBoxWidth, kBoxHeight);
    top += kRow;
    Label9.Create(frDataEntry, 120, top, 1455, 255);
    Label9.setCaption(QStringLiteral("Tax Rate:"));
    // This style has an edit field, so a rate that is not in the list can be typed, unlike the
    // status box, where one must be picked.
    cmbTaxRate.setStyle(ui::vbComboDropdown);
    cmbTaxRate.Create(frDataEntry, kBoxLeft, top - 30, 855, 315);
    cmbTaxRate.setText(QStringLiteral("Combo1"));
    Label10.Create(frDataEntry, kBoxLeft + 900, top, 255, 255);
    Label10.setCaption(QStringLiteral("%"));
    // The additional 30 allows for the combo box, which is 315 high where the plain boxes are 285.
    top += kRow + 30;
    Label8.Create(frDataEntry, 120, top, 1455, 255);
    Label8.setCaption(QStringLiteral("Description:"));
    txtDescription.Create(frDataEntry, kBoxLeft, top - 30, 3135, kBoxHeight);

    // The marks of the mandatory entries: client, acquisition date, cost, disposal date, proceeds,
    // asset status.
    const double markTops[] = {300, 1320 + 300, 1320 + 300 + kRow, 3195 + 300, 3195 + 300 + kRow, 4740 + 2 * kRow};
    // Paired with the tops by index. The marks belong to the data entry frame even where they
    // stand beside a box of an inner frame, so the tops add that frame's own: 1320 + 300 = 1620
    // for the acquisition date.
    const double markLefts[] = {4980, 3240, 3240, 3240, 3240, 2040};
    // The count must match both arrays; a new mandatory entry needs a top, a left and a higher
    // limit.
    for (int i = 0; i < 6; ++i) {
        ui::Label &mark = lblRedAst.Create(i, frDataEntry, markLefts[i], markTops[i], 135, 255);
        mark.setCaption(QStringLiteral("*"));
        mark.setForeColor(ui::vbRed);
        mark.setToolTipText(QStringLiteral("Required data"));
    }
    // Beside the tax rate, clear of the description box below.
    Label11.Create(frDataEntry, 3360, 4740 + 5 * kRow, 1695, 255);
    Label11.setCaption(QStringLiteral("= Mandatory field"));
    txtHidden.Create(frDataEntry, 120, 6840, 255, kBoxHeight);
    txtHidden.setVisible(false);
    Text1.Create(frDataEntry, 480, 6840, 255, kBoxHeight);
    Text1.setVisible(false);
}

void frmAcq::DesignResultRow(ui::ControlArray<ui::Label> &row, const QString &caption, double top)
{
    // Index 0 is the caption and index 1 the figure, a split the handlers rely on whenever they
    // read or write a result.
    row.Create(0, frCalculations, 120, top, 3135, 255).setCaption(caption);
    // Ends at 3360 + 1575 = 4935, just short of the "?" buttons at 4980.
    ui::Label &figure = row.Create(1, frCalculations, 3360, top, 1575, 255);
    // The change handlers for indexation and taper treat this very text as no figure and keep the
    // workings button off.
    figure.setCaption(QStringLiteral("£0"));
    figure.setAlignment(ui::vbRightJustify);
}

void frmAcq::DesignCalculations()
{
    double top = 300;
    // dtxDisposal_LostFocus rewrites this caption with the disposal date between the brackets.
    DesignResultRow(lblProceeds, QStringLiteral("Proceeds ():"), top);
    // The argument itself moves top down one row, so controls created after the call with a plain
    // top land on the same line. Taking a row out moves up everything below it that is placed
    // through top.
    DesignResultRow(lblIncidentalDisposalCosts, QStringLiteral("Incidental Costs of Disposal:"), top += kRow);
    DesignResultRow(lblNetProceeds, QStringLiteral("Net Proceeds:"), top += kRow);
    // A heading without a figure: only index 0 exists, so there is no index 1 to write to.
    ui::Label &heading = lblAllowableExpenditure.Create(0, frCalculations, 120, top += kRow, 3135, 255);
    heading.setCaption(QStringLiteral("Allowable Expenditure"));
    heading.setFontBold(true);
    cmd1982.Create(frCalculations, 4980, top, 255, 255);
    cmd1982.setCaption(QStringLiteral("?"));
    cmd1982.setToolTipText(QStringLiteral("March 1982 Calculation workings."));
    // Show1982Controls decides on its visibility from the acquisition date and the election.
    cmd1982.setVisible(false);
    // Rewritten by dtxAcquisition_Change, with the acquisition date or 31/03/1982 in the brackets,
    // or without any.
    DesignResultRow(lblAcquisitionCost, QStringLiteral("Acquisition Cost ():"), top += kRow);
    // Lies over the right-hand part of the row's caption, which runs on to 3255, and starts
    // hidden.
    lblAcq82.Create(frCalculations, 2520, top, 855, 255);
    lblAcq82.setCaption(QStringLiteral("(1982 mv)"));
    lblAcq82.setVisible(false);
    DesignResultRow(lblIncidentalAcquisitionCosts, QStringLiteral("Incidental Costs of Acquisition:"), top += kRow);
    lblEECmd.Create(1, frCalculations, 120, top += kRow, 2535, 255).setCaption(QStringLiteral("Enhancement Expenditure:"));
    ui::CommandButton &enhancement = cmdEnhancementExp.Create(1, frCalculations, 2640, top - 15, 375, 270);
    enhancement.setCaption(QStringLiteral("£"));
    enhancement.setEnabled(false);
    // A single label and not a pair, because the caption of this row belongs to lblEECmd; so its
    // start text and alignment are set here and not by DesignResultRow.
    lblEnhancementExpenditure.Create(frCalculations, 3360, top, 1575, 255);
    lblEnhancementExpenditure.setCaption(QStringLiteral("£0"));
    lblEnhancementExpenditure.setAlignment(ui::vbRightJustify);
    // More than a display: PassValuesToClaims reads the expenditure back from this figure, so its
    // text must stay readable as a number.
    DesignResultRow(lblAcqSubTotal, QStringLiteral("Expenditure Sub Total:"), top += kRow);
    DesignResultRow(lblGainB4IndexAllow, QStringLiteral("Gain/Loss Before Indexation Allowance:"), top += kRow);
    DesignResultRow(lblIndexationAllowance, QStringLiteral("Indexation Allowance:"), top += kRow);
    cmdCalcIndex.Create(frCalculations, 4980, top, 255, 255);
    cmdCalcIndex.setCaption(QStringLiteral("?"));
    cmdCalcIndex.setEnabled(false);
    lblIndex82.Create(frCalculations, 2520, top, 855, 255);
    lblIndex82.setCaption(QStringLiteral("(1982 mv)"));
    lblIndex82.setVisible(false);
    // Read back by PassValuesToClaims as the gain for the claims.
    DesignResultRow(lblIndexGain, QStringLiteral("Gain:"), top += kRow);
    // Built by hand because the figure is a box the user can type in. It takes the place and width
    // of the figures above, and only the caption is a label.
    lblRelief.Create(0, frCalculations, 120, top += kRow, 3135, 255).setCaption(QStringLiteral("Relief:"));
    txtRelief.Create(frCalculations, 3360, top - 30, 1575, kBoxHeight);
    txtRelief.setAlignment(ui::vbRightJustify);
    cmdCalcRelief.Create(frCalculations, 4980, top, 255, 255);
    cmdCalcRelief.setCaption(QStringLiteral("?"));
    cmdCalcRelief.setToolTipText(QStringLiteral("View retirement calculations"));
    cmdCalcRelief.setEnabled(false);
    DesignResultRow(lblLoses, QStringLiteral("Losses:"), top += kRow);
    DesignResultRow(lblGainBeforeTaper, QStringLiteral("Gain After Losses/Relief:"), top += kRow);
    DesignResultRow(lblTaperRelief, QStringLiteral("Taper Relief:"), top += kRow);
    cmdCalcTaper.Create(frCalculations, 4980, top, 255, 255);
    cmdCalcTaper.setCaption(QStringLiteral("?"));
    cmdCalcTaper.setEnabled(false);
    DesignResultRow(lblChargeableGain, QStringLiteral("Chargeable Gain:"), top += kRow);
    DesignResultRow(lblAnnualExemption, QStringLiteral("Less Annual Exemption:"), top += kRow);
    DesignResultRow(lblGainTaxable, QStringLiteral("Gain Taxable:"), top += kRow);
    DesignResultRow(lblPelmar, QStringLiteral("Pelmar at _%:"), top += kRow);
    // Kept apart from top: the hidden second tax line and the total below it are placed from here,
    // while top goes on to the due date.
    const double secondLine = top + kRow;
    // Only indexes 2 and 3 are created here, 2 as the caption and 3 as the figure, so the usual 0
    // and 1 must not be used on this array.
    ui::Label &erCaption = lblPelmar10.Create(2, frCalculations, 120, secondLine, 3135, 255);
    erCaption.setCaption(QStringLiteral("Pelmar at _%:"));
    erCaption.setVisible(false);
    ui::Label &erTax = lblPelmar10.Create(3, frCalculations, 3360, secondLine, 1575, 255);
    erTax.setCaption(QStringLiteral("£0"));
    erTax.setAlignment(ui::vbRightJustify);
    erTax.setVisible(false);
    // A third member of the tax row's array, next to the caption 0 and the figure 1 made by
    // DesignResultRow. It stands two rows below them.
    ui::Label &total = lblPelmar.Create(2, frCalculations, 3360, secondLine + kRow, 1575, 255);
    total.setCaption(QStringLiteral("£0"));
    total.setAlignment(ui::vbRightJustify);
    total.setFontBold(true);
    total.setVisible(false);
    // Puts the due date on the same line as the hidden second tax line, at 6570. The two would
    // overlap if that line were shown with the due date still in this place.
    top += kRow;
    lblDueDate.Create(0, frCalculations, 120, top, 3135, 255).setCaption(QStringLiteral("Due date:"));
    ui::Label &due = lblDueDate.Create(1, frCalculations, 3360, top, 1575, 255);
    due.setAlignment(ui::vbRightJustify);
    // Hidden at the start, though dtxDisposal_LostFocus keeps its text up to date.
    lblPelmarDue.Create(frCalculations, 120, secondLine + 2 * kRow, 4815, 255);
    lblPelmarDue.setVisible(false);
    // The caption's leading blanks are wider than the label in some faces: against the right edge the
    // notice itself always shows, and the blanks fall away to the left.
    lblManatoryNotFinished.Create(frCalculations, 120, 6840, 5055, 255);
    lblManatoryNotFinished.setAlignment(ui::vbRightJustify);
    lblManatoryNotFinished.setCaption(QString(98, QLatin1Char(' '))
                                      + QStringLiteral("Mandatory field entry required before final calculation"));
}
