// The designed layout of the taper workings window: the information frame, the calculation frame
// with its two parts (the second hidden until a mixed holding shows it), and the result frame.
#include "reports/frmTaperCalc.h"

#include "platform/ui/UiConstants.h"
#include "reports/TablePicture.h"
#include "shell/CentreOnScreen.h"

namespace {

constexpr double kFrameWidth = 6135;
// Amounts in all three frames run from 3600 to 4815, so with the frames at the same left edge they
// line up; the table buttons start at 5040 and stay clear of them.
constexpr double kValueLeft = 3600;
constexpr double kValueWidth = 1215;

} // namespace

// Builds each frame before its labels, since the frame is passed to them as parent. The positions
// of the result frame and the OK button and the window height are only starting values, which
// DisplayDetails replaces once it knows the layout.
void frmTaperCalc::Design()
{
    setCaption(QStringLiteral("Taper Relief Calculation"));
    Move(0, 0, 6495, 7560);
    // Centring comes after Move because it depends on the size set there.
    CentreOnScreen(*this);

    frInformation.Create(*this, 120, 120, kFrameWidth, 1500);
    frInformation.setCaption(QStringLiteral("Information"));
    Label1.Create(frInformation, 120, 300, 2400, 255);
    Label1.setCaption(QStringLiteral("Type of Acquisition:"));
    lblType.Create(frInformation, kValueLeft, 300, kValueWidth + 1200, 255);
    Label2.Create(frInformation, 120, 570, 2400, 255);
    Label2.setCaption(QStringLiteral("Acquisition Date:"));
    lblA.Create(frInformation, kValueLeft, 570, kValueWidth, 255);
    Label3.Create(frInformation, 120, 840, 2400, 255);
    Label3.setCaption(QStringLiteral("Disposal Date:"));
    lblD.Create(frInformation, kValueLeft, 840, kValueWidth, 255);
    lblStartingValue.Create(0, frInformation, 120, 1110, 3000, 255).setCaption(QStringLiteral("Gain before Taper Relief:"));
    lblStartingValue.Create(1, frInformation, kValueLeft, 1110, kValueWidth, 255).setAlignment(ui::vbRightJustify);

    DesignCalculation();

    frResult.Create(*this, 120, 5730, kFrameWidth, 615);
    frResult.setCaption(QStringLiteral("Result"));
    lblResult.Create(0, frResult, 120, 270, 3400, 255)
        .setCaption(QStringLiteral("Gain after Taper Relief (chargeable gain):"));
    lblResult.Create(1, frResult, kValueLeft, 270, kValueWidth, 255).setAlignment(ui::vbRightJustify);

    cmdOk.Create(*this, 5040, 6450, 1215, 375);
    cmdOk.setCaption(QStringLiteral("&OK"));
    // Enter and Esc both press OK, as the window has nothing to cancel.
    cmdOk.setDefault(true);
    cmdOk.setCancel(true);
}

void frmTaperCalc::DesignCalculation()
{
    // Tall enough for both parts and the total, whose label ends at 3660 + 255 = 3915;
    // DisplaySingle cuts it to 1920.
    frCalculation.Create(*this, 120, 1700, kFrameWidth, 3930);
    frCalculation.setCaption(QStringLiteral("Calculation"));
    // Each part: its paragraph, then caption, percentage, "=", amount and its table button.
    const struct {
        // Index of the part in the control arrays: 0 is business, 1 non-business, the order in
        // which DisplayMixed fills them.
        int first;
        double top;
        const char *caption;
    } parts[] = {{0, 240, "Business relief:"}, {1, 2160, "Non-business relief:"}};
    for (const auto &part : parts) {
        const int i = part.first;
        ui::Label &text = lblExplanation.Create(i, frCalculation, 120, part.top, 5880, 1050);
        text.setCaption(QStringLiteral("information"));
        text.setWordWrap(true);
        text.setVisible(false);
        // The paragraph is 1050 high, so the figures start 150 below it: at 1440 for the first
        // part and 3360 for the second.
        const double row = part.top + 1200;
        // Three labels a part: i = 1 gives elements 3, 4 and 5, the ones hidden after the loop.
        lblTaperRelief.Create(3 * i, frCalculation, 120, row, 2300, 255).setCaption(QLatin1String(part.caption));
        lblTaperRelief.Create(3 * i + 1, frCalculation, 2460, row, 900, 255).setAlignment(ui::vbRightJustify);
        lblEqual.Create(i, frCalculation, 3420, row, 180, 255).setCaption(QStringLiteral("="));
        lblTaperRelief.Create(3 * i + 2, frCalculation, kValueLeft, row, kValueWidth, 255)
            .setAlignment(ui::vbRightJustify);
        // Raised by 75 because the button is taller than the text line, 375 against 255.
        ui::CommandButton &button = cmdViewTable.Create(i, frCalculation, 5040, row - 75, 405, 375);
        button.setPicture(TablePicture());
        button.setToolTipText(QStringLiteral("Show the taper table"));
    }
    for (int i = 3; i <= 5; ++i)
        lblTaperRelief[i].setVisible(false);
    lblEqual[1].setVisible(false);
    cmdViewTable[1].setVisible(false);
    Line1.Create(frCalculation, 60, 1920, kFrameWidth - 120, 15);
    Line1.setBackColor(0x808080);
    lblMixTotal.Create(frCalculation, kValueLeft, 3660, kValueWidth, 255);
    lblMixTotal.setAlignment(ui::vbRightJustify);
    lblMixTotal.setFontBold(true);
    lblMixTotal.setVisible(false);
}
