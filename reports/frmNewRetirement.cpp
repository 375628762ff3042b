/*
 * Lays out a window of labels and fills it from a claims object and from the indexed gain of the
 * active acquisition. ShowRetirement is the way in: it keeps the claims, writes the captions and
 * then shows the window modally, so the caller gets control back once OK has unloaded it. The
 * order of its questions to the claims matters, because the relief total is worked out first and
 * leaves behind the band figures shown after it.
 */
#include "reports/frmNewRetirement.h"

#include "engine/clsAcquisition.h"
#include "engine/clsClaims.h"
#include "entry/frmAcq.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/UiConstants.h"
#include "reports/WorkingsFormat.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"

using WorkingsFormat::Pounds;

// The function has the same name as the class and hides it, so the type must be written with the
// word class, here and in the template argument.
class frmNewRetirement &frmNewRetirement()
{
    return ui::FormRegistry::instance<class frmNewRetirement>();
}

frmNewRetirement::frmNewRetirement() : Form(QStringLiteral("frmNewRetirement"))
{
    cmdOK.Click = [this] { Unload(); };
}

frmNewRetirement::~frmNewRetirement() = default;

void frmNewRetirement::Design()
{
    setCaption(QStringLiteral("Retirement Calculation"));
    Move(0, 0, 8100, 3960);
    CentreOnScreen(*this);
    // The value column ends at 6360 + 1455 = 7815, the same right edge as the note (120 + 7695)
    // and the OK button (6600 + 1215).
    constexpr double kValueLeft = 6360;
    constexpr double kValueWidth = 1455;
    const auto row = [&](ui::Label &caption, const char *text, ui::Label &value, double top) {
        caption.Create(*this, 120, top, 3000, 255);
        caption.setCaption(QLatin1String(text));
        value.Create(*this, kValueLeft, top, kValueWidth, 255);
        value.setAlignment(ui::vbRightJustify);
    };
    row(Label2, "Indexed Gain:", lblIG, 120);
    Label3.Create(*this, 120, 420, 2000, 255);
    Label3.setCaption(QStringLiteral("Business proportion:"));
    lblBProp.Create(*this, 2160, 420, 735, 255);
    lblBProp.setAlignment(ui::vbRightJustify);
    Label6.Create(*this, 6060, 420, 180, 255);
    Label6.setCaption(QStringLiteral("="));
    lblAfterProp.Create(*this, kValueLeft, 420, kValueWidth, 255);
    lblAfterProp.setAlignment(ui::vbRightJustify);
    lblNote.Create(*this, 120, 780, 7695, 495);
    lblNote.setWordWrap(true);
    const auto band = [&](ui::Label &caption, ui::Label &gain, ui::Label &text, ui::Label &relief, double top) {
        caption.Create(*this, 120, top, 1400, 255);
        caption.setCaption(QStringLiteral("100% Relief on"));
        gain.Create(*this, 1560, top, 1200, 255);
        gain.setAlignment(ui::vbRightJustify);
        text.Create(*this, 2880, top, 3300, 255);
        text.setCaption(QStringLiteral("to a maximum of £250,000 gives a relief of"));
        relief.Create(*this, kValueLeft, top, kValueWidth, 255);
        relief.setAlignment(ui::vbRightJustify);
    };
    band(lblFullRelief, lbl100, lblExplanation1, lbl100Result, 1440);
    band(lbl50Relief, lbl50, lblExplanation2, lbl50Result, 1740);
    // band() writes the 100% wording for both rows, so the second caption is replaced after the
    // call. ShowRetirement later overwrites the percentages and the £250,000 with the figures of
    // the claims.
    lbl50Relief.setCaption(QStringLiteral("50% Relief on"));
    row(Label1, "Previous relief:", lblPrevious, 2040);
    row(Label5, "Total:", lblTotal, 2340);
    Label5.setVisible(false);
    lblTotal.setVisible(false);
    row(Label4, "Total Amount Exempt from Tax:", lblFinalTotal, 2640);
    Label4.setFontBold(true);
    lblFinalTotal.setFontBold(true);
    cmdOK.Create(*this, 6600, 3120, 1215, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
}

// The claims must not be null and an acquisition must be active. The window keeps its share of the
// claims until the next call replaces it.
void frmNewRetirement::ShowRetirement(std::shared_ptr<clsClaims> myClaims)
{
    objRetirementClaims = std::move(myClaims);
    clsClaims &claims = *objRetirementClaims;
    lblFullRelief.setCaption(vb::singleText(claims.get100Percentage()) + QStringLiteral("% Relief on"));
    lbl50Relief.setCaption(vb::singleText(claims.get50Percentage()) + QStringLiteral("% Relief on"));
    lblExplanation1.setCaption(QStringLiteral("to a maximum of £") +
                               vb::Format(claims.get100Maximum(true), QStringLiteral("#,##0")) +
                               QStringLiteral(" gives a relief of"));
    lblExplanation2.setCaption(QStringLiteral("to a maximum of £") +
                               vb::Format(claims.get50Maximum(true), QStringLiteral("#,##0")) +
                               QStringLiteral(" gives a relief of"));
    // This also leaves in the claims the band figures read next.
    lblTotal.setCaption(Pounds(claims.GetRetReliefRelief()));
    const qint32 full = claims.Relief100Percent(true);
    lbl100.setCaption(Pounds(full));
    lbl100Result.setCaption(Pounds(full));
    // This is the gain in the half band, not the relief. Dividing by 2.0 keeps the odd half:
    // 10,001 gives 5,000.5 before formatting.
    const qint32 half = claims.Relief50Percent(true);
    lbl50.setCaption(Pounds(half));
    lbl50Result.setCaption(Pounds(half / 2.0));
    lblPrevious.setCaption(Pounds(claims.PreviousRetRelief()));
    lblNote.setCaption(claims.ExplanationOfBreakdown());
    // This gain comes from the active acquisition and not from the claims, so the claims passed in
    // have to belong to that acquisition.
    const double indexedGain = ActiveDetails().ActiveAcquisition()->objAcq->IndexedGain();
    lblIG.setCaption(Pounds(indexedGain));
    lblBProp.setCaption(QString::number(claims.RetirementBusinessPercent()) + QStringLiteral("%"));
    // A business percentage of 75 gives 0.75, so an indexed gain of 40,000 shows 30,000.
    lblAfterProp.setCaption(Pounds(claims.RetirementBusinessPercent() / 100.0 * indexedGain));
    lblFinalTotal.setCaption(Pounds(claims.GetRetReliefRelief()));
    // A modal Show returns only after the window closes, so the captions must be complete by now.
    Show(ui::vbModal);
}
