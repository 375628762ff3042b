// The designed layout of the claims dialog: one frame per relief, top to bottom, with the entry box
// of each claim and the relief it gives side by side, then the total. Positions are twips.
#include "entry/frmClaims.h"

#include "platform/ui/OleColor.h"
#include "platform/ui/UiConstants.h"

namespace {

// The columns run left to right without touching: the first pound mark ends at 4260 + 135 = 4395,
// just before its box at 4410, which ends at 5805; the second mark runs from 5940 to 6075, just
// before the relief box at 6090, which ends at 7425 of the frame's 7800. Widening a box means
// moving the columns to its right.
constexpr double kFrameLeft = 120;
constexpr double kFrameWidth = 7800;
constexpr double kGap = 60;
constexpr double kCheckLeft = 120;
constexpr double kCheckWidth = 4080;
constexpr double kIndentLeft = 480;
constexpr double kPound1 = 4260;
constexpr double kBox1 = 4410;
constexpr double kBox1Width = 1395;
constexpr double kPound2 = 5940;
constexpr double kBox2 = 6090;
constexpr double kBox2Width = 1335;
constexpr double kBoxHeight = 285;
constexpr double kHeadingTop = 360;
// Frame heights, top to bottom.
constexpr double kHoldOverHeight = 1740;
// A frame must be high enough for its last row: here row(1) is 960 and its box ends at 1245,
// within 1380. The frames further down add up these heights to find their own tops, so they shift
// by themselves when one changes.
constexpr double kRollOverHeight = 1380;
constexpr double kRetirementHeight = 2780;
constexpr double kEntrepreneursHeight = 2100;
constexpr double kTotalHeight = 720;

// The top of row r inside a frame.
constexpr double row(int r)
{
    // Rows are 360 apart and boxes 285 high, which leaves 75 between them. The first 600 hold the
    // frame's caption and the column headings, which end at 330 + 255 = 585.
    return 600 + r * 360;
}

// The same colour that setGrey gives in the dialog's rules, so a mark greyed there looks as it did
// when first laid out.
const std::int32_t kGrey = static_cast<std::int32_t>(ui::vbGrayText);

// The mark sits 30 below the top of its box to line up with the figure. Pass grey for a mark whose
// box starts disabled; SetPoundEnabled turns it black together with enabling the box.
void pound(ui::Label &label, ui::Container &in, double left, double top, bool grey)
{
    label.Create(in, left, top + 30, 135, 255);
    label.setBackStyle(0);
    label.setCaption(QStringLiteral("£"));
    if (grey)
        label.setForeColor(kGrey);
}

// Mind the argument order: the width comes before the top here, but after it in Create. Boxes for
// computed reliefs are passed false, since DisplayReliefAmounts writes them and the user does not.
void amountBox(ui::TextBox &box, ui::Container &in, double left, double width, double top, bool enabled)
{
    box.Create(in, left, top, width, kBoxHeight);
    box.setAlignment(ui::vbRightJustify);
    box.setEnabled(enabled);
}

void heading(ui::Label &label, ui::Container &in, double left, double width, const QString &caption)
{
    label.Create(in, left, kHeadingTop - 30, width, 255);
    label.setBackStyle(0);
    label.setCaption(caption);
    label.setAlignment(ui::vbCenter);
    label.setEnabled(false);
}

// Sets up a warning that starts hidden and is made visible when it applies. The label must have
// been created before, as this sets its properties but gives it no parent or place.
void redNote(ui::Label &label, const QString &caption)
{
    label.setBackStyle(0);
    label.setCaption(caption);
    label.setForeColor(ui::vbRed);
    label.setVisible(false);
}

} // namespace

void frmClaims::Design()
{
    setCaption(QStringLiteral("Claims"));
    // The width is 240 + 7800 + 120 = 8160. The height is a fixed number that does not follow the
    // frame heights: the lowest label ends at 9680, so a taller frame needs a larger figure here
    // too.
    Move(0, 0, kFrameLeft * 2 + kFrameWidth + 120, 10200);
    DesignHoldOver();
    DesignRollOver();
    DesignRetirement();
    DesignEntrepreneurs();
    DesignTotal();
    // The labels show the frames' own background.
    for (ui::Label *label : {&lblRetirementReliefAvailable, &lblRedAst, &Label5, &Label1, &lblTotal})
        label->setBackStyle(0);
    // This has to come after the five calls above, because forEach can reach just those array
    // elements that exist by then.
    for (auto *labels : {&lblBusiness, &lblPercent, &lblRetRel, &lblPoundRetRelief, &lblBQual, &lblBalance})
        labels->forEach([](ui::Label &label) { label.setBackStyle(0); });
}

// The index ties the row to its relief and must match the rules: 0 is the hold-over percentage
// shared by s165 and s260, 1 is roll-over and 2 is retirement, whose changes txtBprop_Change also
// passes to the claims object.
void frmClaims::DesignPercentage(int index, ui::Frame &frame, double top)
{
    ui::Label &label = lblBusiness.Create(index, frame, kIndentLeft, top + 30, 2040, 255);
    label.setCaption(QStringLiteral("Business proportion:"));
    label.setEnabled(false);
    ui::TextBox &box = txtBprop.Create(index, frame, 2520, top, 480, kBoxHeight);
    box.setAlignment(ui::vbCenter);
    // Three characters are enough for 100 but also admit 999; the range itself is checked in
    // txtBprop_Change.
    box.setMaxLength(3);
    box.setText(QStringLiteral("100"));
    box.setEnabled(false);
    ui::UpDown &spin = udAcqList.Create(index, frame, 3000, top, 255, kBoxHeight);
    spin.setMin(0);
    spin.setMax(100);
    spin.setIncrement(1);
    // The buddy link lets code set the percentage through the spin button, as chks260_Click does
    // when it puts the shared hold-over figure back to 100.
    spin.setBuddy(&txtBprop[index]);
    spin.setValue(100);
    spin.setEnabled(false);
    ui::Label &percent = lblPercent.Create(index, frame, 3300, top + 30, 240, 255);
    percent.setCaption(QStringLiteral("%"));
    percent.setEnabled(false);
}

void frmClaims::DesignHoldOver()
{
    Frame1.Create(*this, kFrameLeft, 120, kFrameWidth, kHoldOverHeight);
    Frame1.setCaption(QStringLiteral("Hold-over Relief"));
    heading(lblS165, Frame1, kBox1, kBox1Width, QStringLiteral("Consideration"));
    heading(lblS260, Frame1, kBox2, kBox2Width, QStringLiteral("Relief"));
    chkS165.Create(Frame1, kCheckLeft, row(0), kCheckWidth, kBoxHeight);
    chkS165.setCaption(QStringLiteral("s165 for business assets"));
    pound(lblPoundS165, Frame1, kPound1, row(0), true);
    amountBox(txtS165, Frame1, kBox1, kBox1Width, row(0), false);
    pound(lblPoundS165R, Frame1, kPound2, row(0), false);
    amountBox(txtS165R, Frame1, kBox2, kBox2Width, row(0), false);
    // The percentage stands between the two claims because it scales both: CalculateTotalRelief
    // multiplies the s165 and the s260 relief by it.
    DesignPercentage(0, Frame1, row(1));
    chks260.Create(Frame1, kCheckLeft, row(2), kCheckWidth, kBoxHeight);
    chks260.setCaption(QStringLiteral("s260 for other gifts"));
    pound(lblPoundS260, Frame1, kPound1, row(2), true);
    amountBox(txtS260, Frame1, kBox1, kBox1Width, row(2), false);
    pound(lblPoundS260R, Frame1, kPound2, row(2), false);
    amountBox(txtS260R, Frame1, kBox2, kBox2Width, row(2), false);
}

void frmClaims::DesignRollOver()
{
    Frame2.Create(*this, kFrameLeft, 120 + kHoldOverHeight + kGap, kFrameWidth, kRollOverHeight);
    Frame2.setCaption(QStringLiteral("Roll-over Relief"));
    // The longer caption needs more room, so the label grows by 240 on either side and stays
    // centred over its box; it ends at 4170 + 1875 = 6045, short of the next heading at 6090.
    heading(lblS152, Frame2, kBox1 - 240, kBox1Width + 480, QStringLiteral("Amount Reinvested"));
    heading(Label2, Frame2, kBox2, kBox2Width, QStringLiteral("Relief"));
    chks152.Create(Frame2, kCheckLeft, row(0), kCheckWidth, kBoxHeight);
    chks152.setCaption(QStringLiteral("s152 on replacement of business assets"));
    pound(lblPoundS152, Frame2, kPound1, row(0), true);
    amountBox(txtS152, Frame2, kBox1, kBox1Width, row(0), false);
    pound(lblPoundS152R, Frame2, kPound2, row(0), false);
    amountBox(txtS152R, Frame2, kBox2, kBox2Width, row(0), false);
    DesignPercentage(1, Frame2, row(1));
}

void frmClaims::DesignRetirement()
{
    Frame3.Create(*this, kFrameLeft, 120 + kHoldOverHeight + kRollOverHeight + 2 * kGap, kFrameWidth, kRetirementHeight);
    Frame3.setCaption(QStringLiteral("Retirement Relief"));
    chkRetRelief.Create(Frame3, kCheckLeft, row(0), kCheckWidth, kBoxHeight);
    chkRetRelief.setCaption(QStringLiteral("Retirement relief"));
    pound(lblPoundRetReliefR, Frame3, kPound2, row(0), false);
    amountBox(txtRetReliefR, Frame3, kBox2, kBox2Width, row(0), false);
    const char *const captions[] = {"Previous Relief", "Previous Indexed Gain"};
    // Indexes 0 and 1 of these arrays belong to retirement relief, and chkRetRelief_Click enables
    // and clears exactly these two. The entrepreneurs' frame continues the label arrays from 2, so
    // a further row here would need the numbers there moved.
    for (int i = 0; i < 2; ++i) {
        ui::Label &label = lblRetRel.Create(i, Frame3, kIndentLeft, row(1 + i) + 30, 3600, 255);
        label.setCaption(QLatin1String(captions[i]));
        label.setForeColor(kGrey);
        label.setEnabled(false);
        ui::Label &mark = lblPoundRetRelief.Create(i, Frame3, kPound1, row(1 + i) + 30, 135, 255);
        mark.setCaption(QStringLiteral("£"));
        mark.setForeColor(kGrey);
        mark.setEnabled(false);
        ui::TextBox &box = txtRetRelief.Create(i, Frame3, kBox1, row(1 + i), kBox1Width, kBoxHeight);
        box.setAlignment(ui::vbRightJustify);
        box.setEnabled(false);
    }
    DesignPercentage(2, Frame3, row(3));
    ui::Label &qualifying = lblBQual.Create(0, Frame3, kIndentLeft, row(4) + 30, 3060, 255);
    qualifying.setCaption(QStringLiteral("Qualifying period of business:"));
    dtxBusinessQualify.Create(Frame3, 3420, row(4), 1215, kBoxHeight);
    dtxBusinessQualify.setEnabled(false);
    dtxBusinessQualify.setLast21stCenturyYear(0);
    dtxBusinessQualify.setForeColour(kGrey);
    // Clear of the date box, which keeps its own width.
    lblRedAst.Create(Frame3, 4725, row(4) + 30, 135, 255);
    lblRedAst.setCaption(QStringLiteral("*"));
    lblRedAst.setForeColor(ui::vbRed);
    lblRedAst.setToolTipText(QStringLiteral("Required data"));
    lblRedAst.setEnabled(false);
    // The row is packed closely: the date box ends at 4635, the asterisk runs from 4725 to 4860,
    // and this label starts there and ends at 7680, 120 inside the frame.
    ui::Label &toDisposal = lblBQual.Create(1, Frame3, 4860, row(4) + 30, kFrameWidth - 4980, 255);
    toDisposal.setCaption(QStringLiteral("to disposal date"));
    lblRetirementReliefAvailable.Create(Frame3, kCheckLeft, row(5) + 30, kFrameWidth - 240, 255);
    redNote(lblRetirementReliefAvailable, QStringLiteral("  No retirement relief available with current disposal date"));
}

void frmClaims::DesignEntrepreneurs()
{
    const double frameTop = 120 + kHoldOverHeight + kRollOverHeight + kRetirementHeight + 3 * kGap;
    Frame5.Create(*this, kFrameLeft, frameTop, kFrameWidth, kEntrepreneursHeight);
    Frame5.setCaption(QStringLiteral("Entrepreneur Relief"));
    // Narrower than the other check boxes, to leave room for the red note beside it: the box ends
    // at 2520 in the frame, which is 2640 on the form, and the note starts at 2760.
    chkEntre.Create(Frame5, kCheckLeft, row(0), 2400, kBoxHeight);
    chkEntre.setCaption(QStringLiteral("Entrepreneur Relief"));
    chkEntre.setEnabled(false);
    ui::Label &previous = lblRetRel.Create(2, Frame5, kIndentLeft, row(1) + 30, 3600, 255);
    previous.setCaption(QStringLiteral("Previous Eligible Gains claimed"));
    lblPoundRetRelief.Create(2, Frame5, kPound1, row(1) + 30, 135, 255).setCaption(QStringLiteral("£"));
    // The caption is split over two labels that meet at 480 + 2220 = 2700, so "this year" is an
    // element of its own, with index 4.
    ui::Label &claiming = lblRetRel.Create(3, Frame5, kIndentLeft, row(2) + 30, 2220, 255);
    claiming.setCaption(QStringLiteral("Eligible Gain claiming"));
    lblRetRel.Create(4, Frame5, kIndentLeft + 2220, row(2) + 30, 1200, 255).setCaption(QStringLiteral("this year"));
    lblPoundRetRelief.Create(3, Frame5, kPound1, row(2) + 30, 135, 255).setCaption(QStringLiteral("£"));
    chkOverrideGain.Create(Frame5, kPound2, row(2), kFrameWidth - kPound2 - 120, kBoxHeight);
    chkOverrideGain.setCaption(QStringLiteral("Override Gain"));
    lblBalance.Create(4, Frame5, kIndentLeft, row(3) + 30, 3600, 255).setCaption(QStringLiteral("Balance available"));
    Label5.Create(Frame5, kPound1, row(3) + 30, 135, 255);
    Label5.setCaption(QStringLiteral("£"));
    amountBox(txtBalance, Frame5, kBox1, kBox1Width, row(3), false);
    Frame5.setEnabled(false);

    lblEntrepreneurReliefAvailable.Create(*this, kFrameLeft + 2640, frameTop + row(0) - 60, kFrameWidth - 2760, 480);
    lblEntrepreneurReliefAvailable.setWordWrap(true);
    redNote(lblEntrepreneurReliefAvailable, QStringLiteral("  No Entrepreneur relief available with current disposal date"));
    // These two boxes are children of the form, not of Frame5, so the frame being disabled does
    // not reach them and their own enabled state decides. Their positions therefore add the
    // frame's left and top: 120 + 4410 = 4530 across, and 6200 + 960 = 7160 down for this one.
    amountBox(txtPrevReli, *this, kFrameLeft + kBox1, kBox1Width, frameTop + row(1), false);
    amountBox(txtGain, *this, kFrameLeft + kBox1, kBox1Width, frameTop + row(2), true);
}

void frmClaims::DesignTotal()
{
    // One more gap than there are frames above it less one: 120 + 1740 + 1380 + 2780 + 2100 + 240
    // = 8360.
    const double frameTop =
        120 + kHoldOverHeight + kRollOverHeight + kRetirementHeight + kEntrepreneursHeight + 4 * kGap;
    Frame4.Create(*this, kFrameLeft, frameTop, kFrameWidth, kTotalHeight);
    Frame4.setCaption(QStringLiteral("Total Relief"));
    Label1.Create(Frame4, kCheckLeft, 360, 2400, 285);
    Label1.setCaption(QStringLiteral("Total Relief:"));
    Label1.setFontBold(true);
    // Starts 600 further left than the relief column to hold a longer figure in bold, yet ends at
    // the same 7425, so the total lines up under the reliefs.
    lblTotal.Create(Frame4, kBox2 - 600, 360, kBox2Width + 600, 285);
    lblTotal.setAlignment(ui::vbRightJustify);
    lblTotal.setFontBold(true);

    lblRetWarning.Create(*this, kFrameLeft, frameTop + kTotalHeight + 120, kFrameWidth - 1335, 480);
    lblRetWarning.setWordWrap(true);
    redNote(lblRetWarning, QStringLiteral(" Note: Acquisition date needed before   retirement relief can be calculated"));
    // The button's right edge is 7920, flush with the frames, and the warning to its left ends at
    // 6585, 240 before it. As the default button it also answers the Enter key.
    cmdOK.Create(*this, kFrameLeft + kFrameWidth - 1095, frameTop + kTotalHeight + 120, 1095, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
}
