// The acquisition window's buttons and link labels that open its three dialogs (asset status
// periods, enhancement expenditure, claims) and its four workings windows (indexation, taper relief,
// retirement relief, the March 1982 comparison), the recomputation when each dialog closes, and the
// hover appearance of the links.
#include "entry/frmAcq.h"

#include "engine/clsAcquisition.h"
#include "engine/clsClaims.h"
#include "engine/clsEnhancement.h"
#include "entry/HostMainWindow.h"
#include "entry/TaxRegime.h"
#include "entry/frmAssetStatus.h"
#include "entry/frmClaims.h"
#include "entry/frmEnhancement.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/NumericText.h"
#include "platform/ui/OleColor.h"
#include "reports/frmIndexationCalc.h"
#include "reports/frmNewRetirement.h"
#include "reports/frmPre1982.h"
#include "reports/frmTaperCalc.h"

namespace {

// Shared by both hover styles: pointing at a button only turns its label this colour, while
// pointing at the label itself also underlines it.
const std::int32_t kLinkBlue = ui::RGB(0, 0, 255);

} // namespace

// Connects the controls to this window's handlers. Each handler captures this, so the window must
// exist for as long as its controls can raise events. The result is true in every case.
bool frmAcq::BindLinkEvents()
{
    // Adapts a handler without parameters to the mouse-move signature by discarding the four mouse
    // arguments. The handler is moved into the returned lambda, which therefore owns it.
    const auto moved = [](std::function<void()> handler) {
        return [handler = std::move(handler)](int, int, float, float) { handler(); };
    };
    cmdAssetStatus.Click = [this] { cmdAssetStatus_Click(); };
    cmdClaims.Click = [this] { cmdClaims_Click(); };
    // Control arrays are wired through On, which hands the handler the index of the element that
    // raised the event; single controls take a plain function.
    cmdEnhancementExp.On(&ui::Control::Click, [this](int Index) { cmdEnhancementExp_Click(Index); });
    lblAssStatCmd.Click = [this] { lblAssStatCmd_Click(); };
    lblClaimsCmd.Click = [this] { lblClaimsCmd_Click(); };
    lblEECmd.On(&ui::Control::Click, [this](int Index) { lblEECmd_Click(Index); });

    cmdAssetStatus.MouseMove = moved([this] { cmdAssetStatus_MouseMove(); });
    cmdClaims.MouseMove = moved([this] { cmdClaims_MouseMove(); });
    cmdEnhancementExp.On(&ui::Control::MouseMove,
                         [this](int Index, int, int, float, float) { cmdEnhancementExp_MouseMove(Index); });
    lblAssStatCmd.MouseMove = moved([this] { lblAssStatCmd_MouseMove(); });
    lblClaimsCmd.MouseMove = moved([this] { lblClaimsCmd_MouseMove(); });
    lblEECmd.On(&ui::Control::MouseMove, [this](int Index, int, int, float, float) { lblEECmd_MouseMove(Index); });

    cmdCalcIndex.Click = [this] { cmdCalcIndex_Click(); };
    cmdCalcTaper.Click = [this] { cmdCalcTaper_Click(); };
    cmdCalcRelief.Click = [this] { cmdCalcRelief_Click(); };
    cmd1982.Click = [this] { frmPre1982().Show(ui::vbModal); };
    // Every element of the label array raises this event, but WorkingsLinkLive lets only element 0
    // act as a link.
    lblIndexationAllowance.On(&ui::Control::Click, [this](int Index) {
        if (WorkingsLinkLive(Index, cmdCalcIndex, true))
            cmdCalcIndex_Click();
    });
    lblTaperRelief.On(&ui::Control::Click, [this](int Index) {
        if (WorkingsLinkLive(Index, cmdCalcTaper, true))
            cmdCalcTaper_Click();
    });
    // Passing false leaves retirement relief free of the disposal date limit that applies to the
    // two links above.
    lblRelief.On(&ui::Control::Click, [this](int Index) {
        if (WorkingsLinkLive(Index, cmdCalcRelief, false))
            cmdCalcRelief_Click();
    });
    cmdCalcIndex.MouseMove = moved([this] { lblIndexationAllowance[0].setForeColor(kLinkBlue); });
    cmdCalcTaper.MouseMove = moved([this] { lblTaperRelief[0].setForeColor(kLinkBlue); });
    cmdCalcRelief.MouseMove = moved([this] { lblRelief[0].setForeColor(kLinkBlue); });
    lblIndexationAllowance.On(&ui::Control::MouseMove, [this](int Index, int, int, float, float) {
        if (WorkingsLinkLive(Index, cmdCalcIndex, true))
            ShowLinkHover(lblIndexationAllowance[0]);
    });
    lblTaperRelief.On(&ui::Control::MouseMove, [this](int Index, int, int, float, float) {
        if (WorkingsLinkLive(Index, cmdCalcTaper, true))
            ShowLinkHover(lblTaperRelief[0]);
    });
    lblRelief.On(&ui::Control::MouseMove, [this](int Index, int, int, float, float) {
        if (WorkingsLinkLive(Index, cmdCalcRelief, false))
            ShowLinkHover(lblRelief[0]);
    });
    // Hover styling is undone when the pointer moves over either frame around the controls.
    // Without these two handlers a link would stay blue and underlined after the pointer had left
    // it.
    frDataEntry.MouseMove = moved([this] { Frame_MouseMove(); });
    frCalculations.MouseMove = moved([this] { Frame_MouseMove(); });
    return true;
}

// ---- Enabling the dialog buttons ----

void frmAcq::EnableControlsAsDatesSet()
{
    // Does double duty: it enables the dialog buttons and also clears the hover look of their
    // labels. Frame_MouseMove calls it on each movement over a frame, so it has to stay cheap and
    // repeatable.
    lblAssStatCmd.setFontUnderline(false);
    lblEECmd[0].setFontUnderline(false);
    lblEECmd[1].setFontUnderline(false);
    lblClaimsCmd.setFontUnderline(false);
    // Both dates must be real because the handlers behind these buttons convert both with
    // CActualDateLong and hand them on.
    const bool datesSet =
        dtxAcquisition.IsActualDate(dtxAcquisition.Text()) && dtxDisposal.IsActualDate(dtxDisposal.Text());
    const std::int32_t linkColour = datesSet ? ui::vbBlack : static_cast<std::int32_t>(ui::vbGrayText);
    // Only the buttons are disabled; their labels just turn grey and still receive clicks. That is
    // why the label handlers ask the button whether it is enabled.
    cmdAssetStatus.setEnabled(datesSet);
    lblAssStatCmd.setForeColor(linkColour);
    cmdEnhancementExp[0].setEnabled(datesSet);
    cmdEnhancementExp[1].setEnabled(datesSet);
    lblEECmd[0].setForeColor(linkColour);
    lblEECmd[1].setForeColor(linkColour);
    cmdClaims.setEnabled(datesSet);
    lblClaimsCmd.setForeColor(linkColour);
}

void frmAcq::DisableSelectionAppearance()
{
    // Resets the workings links, which always return to black. The dialog links' colour depends on
    // the dates and is left to EnableControlsAsDatesSet.
    lblClaimsCmd.setFontUnderline(false);
    lblRelief[0].setForeColor(ui::vbBlack);
    lblIndexationAllowance[0].setForeColor(ui::vbBlack);
    lblTaperRelief[0].setForeColor(ui::vbBlack);
    lblRelief[0].setFontUnderline(false);
    lblIndexationAllowance[0].setFontUnderline(false);
    lblTaperRelief[0].setFontUnderline(false);
}

void frmAcq::EnableRetirementWorkings()
{
    // The button is off without a claims object and also when the relief is zero, as there would
    // then be no working to show.
    cmdCalcRelief.setEnabled(objClaims && objClaims->GetRetReliefRelief() > 0);
}

// ---- Opening the dialogs ----

void frmAcq::cmdAssetStatus_Click()
{
    const vb::Date acquired(dtxAcquisition.CActualDateLong(dtxAcquisition.Text()));
    const vb::Date disposed(dtxDisposal.CActualDateLong(dtxDisposal.Text()));
    frmAssetStatus().PassVariables(acquired, disposed, objAssetStatuses);
    // The modal call returns only once the dialog has closed, so the steps below see the periods
    // as the user left them.
    frmAssetStatus().Show(ui::vbModal);
    SaveControlsEnableDisable();
    // AllowSave refreshes the asset type only when the dates and amounts are all filled in; this
    // call covers the incomplete case too.
    ShowAssetType();
    // The periods decide the reliefs and the taper: every figure after them follows.
    RefreshResults();
    // The report commands follow whether periods exist.
    if (class frmMDI *main = HostMainWindow())
        main->EnableDisableReportDependingOnAssetStatus();
}

void frmAcq::cmdClaims_Click()
{
    // The claims object is brought up to date from the window before showClaims opens it, so the
    // dialog works from the figures now on screen.
    frmClaims().PassVariables(!dtxAcquisition.Text().isEmpty());
    // The figures as the results panel shows them ("£12,345"); a row showing no figure ("n/a")
    // leaves the claims' copy as it was.
    const auto figure = [](const ui::Label &label) { return vb::parseNumericText(label.Caption()); };
    // The test asks whether a number was found, not whether it is nonzero, so a displayed 0 is
    // still copied.
    if (const auto sub = figure(lblAcqSubTotal[1]))
        objClaims->expenditureSub(*sub);
    if (const auto gain = figure(lblIndexGain[1]))
        objClaims->IndexedGain(*gain);
    // Claims receive proceeds net of disposal costs: "£50,000" with costs of "£1,500" gives
    // 48,500. Costs showing no figure count as 0, whereas proceeds showing none skip the whole
    // assignment.
    if (const auto proceeds = figure(lblProceeds[1]))
        objClaims->Proceeds(*proceeds - figure(lblIncidentalDisposalCosts[1]).value_or(0));
    objClaims->acquisitionDate(vb::Date(dtxAcquisition.CActualDateLong(dtxAcquisition.Text())));
    objClaims->DisposalDate(vb::Date(dtxDisposal.CActualDateLong(dtxDisposal.Text())));
    frmClaims().showClaims(objClaims, false);
    RefreshResults();
    // Comes last because the retirement relief it reads may have been changed in the dialog.
    EnableRetirementWorkings();
}

void frmAcq::cmdEnhancementExp_Click(int Index)
{
    // Both buttons act alike.
    (void)Index;
    const vb::Date acquired(dtxAcquisition.CActualDateLong(dtxAcquisition.Text()));
    const vb::Date disposed(dtxDisposal.CActualDateLong(dtxDisposal.Text()));
    // No Show call follows, unlike in cmdAssetStatus_Click: the sums below use whatever
    // objExpenditures holds once PassVariables returns.
    frmEnhancement().PassVariables(acquired, disposed, objExpenditures);
    objAcq->Enhancement->PerformSumCalculation(*objExpenditures);
    objAcq->DisplayEnhancementExpenditure();
    // The sums change the allowable expenditure: the chain runs on down to the tax.
    RefreshResults();
}

// ---- Opening the workings windows ----

void frmAcq::cmdCalcIndex_Click()
{
    frmIndexationCalc().showIndexationCalc(objExpenditures);
}

void frmAcq::cmdCalcTaper_Click()
{
    // Without both dates there is no taper relief to explain.
    const vb::Variant acquired = objAcq->acquisitionDate();
    const vb::Variant disposed = objAcq->DisposalDate();
    if (acquired.isEmpty() || disposed.isEmpty())
        return;
    // The losses are held as text; text without a number counts as 0.
    const double losses = vb::parseNumericText(objAcq->Losses()).value_or(0);
    frmTaperCalc().SetDetails(losses, vb::CDate(acquired), vb::CDate(disposed), objAssetStatuses);
    frmTaperCalc().Show(ui::vbModal);
}

void frmAcq::cmdCalcRelief_Click()
{
    frmNewRetirement().ShowRetirement(objClaims);
}

bool frmAcq::WorkingsLinkLive(int Index, const ui::CommandButton &button, bool beforeApril2008Only)
{
    // The label follows its button's enabled state, so a single decision governs both ways of
    // opening the window.
    if (Index != 0 || !button.Enabled())
        return false;
    if (!beforeApril2008Only)
        return true;
    // Indexation and taper relief belong to disposals before 06/04/2008.
    const QString disposal = dtxDisposal.Text();
    // The date check must come first, as it keeps text that is not a date away from the
    // conversion. A disposal on 05/04/2008 keeps the link live; one on 06/04/2008 does not.
    return IsActualDate(disposal) && TaxRegimeOf(CActualDateLong(disposal)) == TaxRegime::BeforeApril2008;
}

// ---- Link labels ----

void frmAcq::lblAssStatCmd_Click()
{
    // A greyed label can still be clicked, so the button's state decides whether the dialog opens.
    if (cmdAssetStatus.Enabled())
        cmdAssetStatus_Click();
}

void frmAcq::lblClaimsCmd_Click()
{
    if (cmdClaims.Enabled())
        cmdClaims_Click();
}

void frmAcq::lblEECmd_Click(int Index)
{
    // Label and button share an index, so each label answers to its own button.
    if (cmdEnhancementExp[Index].Enabled())
        cmdEnhancementExp_Click(Index);
}

// ---- Hover appearance ----

void frmAcq::cmdAssetStatus_MouseMove()
{
    if (cmdAssetStatus.Enabled())
        lblAssStatCmd.setForeColor(kLinkBlue);
}

void frmAcq::cmdClaims_MouseMove()
{
    if (cmdClaims.Enabled())
        lblClaimsCmd.setForeColor(kLinkBlue);
}

void frmAcq::cmdEnhancementExp_MouseMove(int Index)
{
    lblEECmd[Index].setForeColor(kLinkBlue);
}

void frmAcq::ShowLinkHover(ui::Label &link)
{
    // Both settings persist until Frame_MouseMove resets them.
    link.setForeColor(kLinkBlue);
    link.setFontUnderline(true);
}

void frmAcq::lblAssStatCmd_MouseMove()
{
    if (cmdAssetStatus.Enabled())
        ShowLinkHover(lblAssStatCmd);
}

void frmAcq::lblClaimsCmd_MouseMove()
{
    if (cmdClaims.Enabled())
        ShowLinkHover(lblClaimsCmd);
}

void frmAcq::lblEECmd_MouseMove(int Index)
{
    if (cmdEnhancementExp[Index].Enabled())
        ShowLinkHover(lblEECmd[Index]);
}

void frmAcq::Frame_MouseMove()
{
    // Both calls are needed: the first restores the dialog links to the state their dates allow,
    // the second restores the workings links.
    EnableControlsAsDatesSet();
    DisableSelectionAppearance();
}
