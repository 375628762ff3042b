#pragma once

#include "components/datetext/DateText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>

class clsAcquisition;
class clsAssetStatuses;
class clsClaims;
class clsExpenditures;

/**
 * The acquisition window: one MDI child per open acquisition, in which the user enters one asset
 * acquired on one date and disposed of on another and sees the capital gains computation recomputed
 * as they type. The active-details object creates it, keeps it in colAcq under its ID, binds it with
 * ChildLoadID and fills its boxes from the stored row; every change handler hands its value to objAcq,
 * whose chain writes the result labels (element 0 of each result array is the caption, element 1 the
 * figure).
 *
 *     auto window = std::make_shared<frmAcq>();
 *     objActiveDetails->colAcq.append({"42", window});
 *     window->ChildLoadID(42);
 *     window->txtProceeds.setText("100,000");   // the results follow at once
 *
 * Errors of binding and of the database reads go to the caller.
 */
class frmAcq : public ui::Form {
public:
    frmAcq();
    ~frmAcq() override;

    // ---- Public variables ----
    std::shared_ptr<clsAcquisition> objAcq;
    bool blnSlideInEffect = false;
    qint32 ScreenView = 0;
    // The acquisition ID as decimal text; empty until the window is bound.
    QString FormsID;
    // Set by the main window's timer once the window has loaded.
    bool blnLoaded = false;
    qint16 CalculationsFrameLeft = 0;
    QString CalculationsFrameCaption;
    qint16 FirstFrameLeft = 0;
    qint16 ShrunkWidth = 0;
    QString ReplicaName;
    qint16 ReplicaCount = 0;
    qint32 ReplicaParentID = 0;

    // ---- Public members ----
    // The window's asset status periods, the same object as objAcq's.
    const std::shared_ptr<clsAssetStatuses> &AssetStatuses() const { return objAssetStatuses; }
    // Writes DefaultAnnualExemption into the exemption box once the window has loaded.
    void SetDefaultAnnualExemption();
    // The annual exemption of the disposal's tax year (today's when no disposal date) for the
    // taxpayer status chosen in cmbStatus; the latest year held when the tax year has no row.
    qint32 DefaultAnnualExemption();
    // True when the mandatory data is incomplete, or every entry field equals the stored row.
    bool HasAcquisitionDataBeenSaved();
    // Runs the handling of the disposal date box losing the focus for the date now in it.
    void CallDisposalDateChange();
    // Makes this window the active acquisition and refreshes its results.
    void DoActivation();
    // Binds a new window to an acquisition ID and builds and loads its calculation objects.
    void ChildLoadID(qint32 id, qint32 lngParentID = 0);
    // Deletes the child rows of the ID when tblAcquisition has no row with it.
    void ReleaseMainWindowCommands(class frmMDI &main);
    void DestroyRecordsInOtherTablesIfNotSaved(qint32 lngAcqID);
    // True when both dates are valid, cost and proceeds are entered and the asset type is known.
    bool AllowSave();
    // Shows the mandatory-data notice and enables the main window's save commands by AllowSave.
    void SaveControlsEnableDisable();
    // Write the window's claims, enhancement items and asset status periods under the ID (-1: the
    // active ID), each as one unit of work that joins the caller's transaction. Errors go to the caller.
    void SaveClaimData(qint32 lngSaveAsID);
    void saveEnhancementExpenditures(qint32 lngSaveAsID);
    void saveAssetStatus(qint32 lngSaveAsID);
    // Writes the results the window shows, tagged with the running program's version, into the
    // verification database; asks before it overwrites that version's row. Errors go to the caller.
    void recordResults();
    // Sets the regime flags from the dates and hides the indexation row from 06/04/2008.
    void ShowIndexationAndTaperRows();
    // Enables the asset status, enhancement and claims buttons, and colours their links, when both
    // dates are real dates; greys them otherwise. Takes the underline off those links.
    void EnableControlsAsDatesSet();
    // Takes the hover appearance off the claims link and the workings links.
    void DisableSelectionAppearance();

    // ---- Controls ----
    ui::PictureBox picBanner{this, "picBanner"};
    ui::ControlArray<ui::CommandButton> cmdResize{this, "cmdResize"};
    ui::Frame frDataEntry{this, "frDataEntry"};
    ui::Frame frCalculations{this, "frCalculations"};

    ui::Label Label3{this, "Label3"};
    ui::ComboBox cmbClientName{this, "cmbClientName"};
    ui::Label Label5{this, "Label5"};
    ui::ComboBox cmbClientRef{this, "cmbClientRef"};
    ui::ComboBox cmbStatus{this, "cmbStatus"};
    ui::Frame Frame3{this, "Frame3"};
    ui::Label lblAcqDate{this, "lblAcqDate"};
    prjDateTB::DateText dtxAcquisition{this, "dtxAcquisition"};
    ui::Label Label2{this, "Label2"};
    // The "£" marks beside the amount boxes (the system names the array "lbl£").
    ui::ControlArray<ui::Label> lblPound{this, "lbl£"};
    ui::TextBox txtAcqCost{this, "txtAcqCost"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox txtAcqIncidental{this, "txtAcqIncidental"};
    ui::Label lbl1982{this, "lbl1982"};
    ui::TextBox txt1982{this, "txt1982"};
    ui::CheckBox chkRebasing{this, "chkRebasing"};
    ui::Frame frDisposal{this, "frDisposal"};
    ui::Label Label4{this, "Label4"};
    prjDateTB::DateText dtxDisposal{this, "dtxDisposal"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox txtProceeds{this, "txtProceeds"};
    ui::Label Label12{this, "Label12"};
    ui::TextBox txtDispIncidental{this, "txtDispIncidental"};
    ui::ControlArray<ui::Label> lblEECmd{this, "lblEECmd"};
    ui::ControlArray<ui::CommandButton> cmdEnhancementExp{this, "cmdEnhancementExp"};
    ui::Label lblClaimsCmd{this, "lblClaimsCmd"};
    ui::CommandButton cmdClaims{this, "cmdClaims"};
    ui::Label lblAssStatCmd{this, "lblAssStatCmd"};
    ui::CommandButton cmdAssetStatus{this, "cmdAssetStatus"};
    ui::Label lblAssetGeneral{this, "lblAssetGeneral"};
    ui::Label Label14{this, "Label14"};
    ui::TextBox txtAnnualExemption{this, "txtAnnualExemption"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox txtLoses{this, "txtLoses"};
    ui::Label Label9{this, "Label9"};
    ui::ComboBox cmbTaxRate{this, "cmbTaxRate"};
    ui::Label Label10{this, "Label10"};
    ui::Label Label8{this, "Label8"};
    ui::TextBox txtDescription{this, "txtDescription"};
    ui::ControlArray<ui::Label> lblRedAst{this, "lblRedAst"};
    ui::Label Label11{this, "Label11"};
    ui::TextBox txtHidden{this, "txtHidden"};
    ui::TextBox Text1{this, "Text1"};

    ui::ControlArray<ui::Label> lblAllowableExpenditure{this, "lblAllowableExpenditure"};
    ui::CommandButton cmd1982{this, "cmd1982"};
    ui::CommandButton cmdCalcIndex{this, "cmdCalcIndex"};
    ui::CommandButton cmdCalcTaper{this, "cmdCalcTaper"};
    ui::CommandButton cmdCalcRelief{this, "cmdCalcRelief"};
    ui::ControlArray<ui::Label> lblRelief{this, "lblRelief"};
    ui::TextBox txtRelief{this, "txtRelief"};
    ui::Label lblIndex82{this, "lblIndex82"};
    ui::Label lblAcq82{this, "lblAcq82"};
    ui::Label lblManatoryNotFinished{this, "lblManatoryNotFinished"};
    ui::Label lblPelmarDue{this, "lblPelmarDue"};

    // Result rows: element 0 the caption, element 1 the figure.
    ui::ControlArray<ui::Label> lblProceeds{this, "lblProceeds"};
    ui::ControlArray<ui::Label> lblIncidentalDisposalCosts{this, "lblIncidentalDisposalCosts"};
    ui::ControlArray<ui::Label> lblNetProceeds{this, "lblNetProceeds"};
    ui::ControlArray<ui::Label> lblAcquisitionCost{this, "lblAcquisitionCost"};
    ui::ControlArray<ui::Label> lblIncidentalAcquisitionCosts{this, "lblIncidentalAcquisitionCosts"};
    ui::Label lblEnhancementExpenditure{this, "lblEnhancementExpenditure"};
    ui::ControlArray<ui::Label> lblAcqSubTotal{this, "lblAcqSubTotal"};
    ui::ControlArray<ui::Label> lblGainB4IndexAllow{this, "lblGainB4IndexAllow"};
    ui::ControlArray<ui::Label> lblIndexationAllowance{this, "lblIndexationAllowance"};
    ui::ControlArray<ui::Label> lblIndexGain{this, "lblIndexGain"};
    ui::ControlArray<ui::Label> lblGainBeforeTaper{this, "lblGainBeforeTaper"};
    ui::ControlArray<ui::Label> lblTaperRelief{this, "lblTaperRelief"};
    ui::ControlArray<ui::Label> lblChargeableGain{this, "lblChargeableGain"};
    ui::ControlArray<ui::Label> lblLoses{this, "lblLoses"};
    ui::ControlArray<ui::Label> lblAnnualExemption{this, "lblAnnualExemption"};
    ui::ControlArray<ui::Label> lblGainTaxable{this, "lblGainTaxable"};
    // (0) caption of the main tax line, (1) its tax, (2) the total tax.
    ui::ControlArray<ui::Label> lblPelmar{this, "lblPelmar"};
    // (2) caption of the entrepreneurs' relief line, (3) its tax.
    ui::ControlArray<ui::Label> lblPelmar10{this, "lblPelmar10"};
    ui::ControlArray<ui::Label> lblDueDate{this, "lblDueDate"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_GotFocus() override;
    void Form_Resize() override;
    void Form_Unload(bool &Cancel) override;

private:
    void BindEvents();
    void DesignDataEntry();
    void DesignDisposalAndReliefs();
    void DesignCalculations();
    void DesignResultRow(ui::ControlArray<ui::Label> &row, const QString &caption, double top);

    // Life cycle
    void cmdResize_Click(int Index);
    void cmbClientName_Click();
    void cmbClientRef_Click();
    void cmbClientName_GotFocus();
    void cmbClientRef_GotFocus();
    void txtHidden_GotFocus();
    void SetDefaultSize(int mode);
    bool AnythingEntered();

    // Dates and regimes
    void dtxAcquisition_Change();
    void dtxDisposal_Change();
    void dtxDisposal_LostFocus();
    void chkRebasing_Click();
    void cmbTaxRate_Change();
    void Show1982Controls();
    // Sets the shared regime flags from the dates; false when the disposal box holds no date.
    bool SetRegimeFlags();
    // Enables or disables the main window's optimise entry, its toolbar button "Optimise" and the
    // optimisation report entries.
    void EnableOptimiseCommands(bool enabled);
    // The optimisation report entries alone, as a disposal date before April 2008 sets them.
    void EnableOptimiseReports(bool enabled);
    // True when the acquisition of this window has a stored row.
    bool AcquisitionRecordExists();

    // Amount fields and results
    // True when the box's text was refused (not a number, or too large) and the box rewritten.
    bool AmountRefused(ui::TextBox &box);
    void AmountBox_GotFocus(ui::TextBox &box);
    void AmountBox_LostFocus(ui::TextBox &box, const QString &mask);
    void txtProceeds_Change();
    void txtDispIncidental_Change();
    void txtAcqCost_Change();
    void txtAcqIncidental_Change();
    void txt1982_Change();
    void txtLoses_Change();
    void txtAnnualExemption_Change();
    void txtRelief_KeyPress(int &KeyAscii);
    void txtRelief_Change();
    void txtRelief_GotFocus();
    void txtRelief_LostFocus();
    void lblAssetGeneral_Change();
    void lblLoses_Change(int Index);
    void lblIndexationAllowance_Change(int Index);
    void lblTaperRelief_Change(int Index);
    void RefreshResults();
    // Writes "n/a" in the indexation and taper rows under the rules from April 2008.
    void ShowRowsNotApplicable();
    void UpdateCostSubtotal();
    void PassValuesToClaims();
    void ShowAssetType();
    void CheckEntrepreneursReliefLimit();

    // The date boxes' view of their text: a complete date ("." read as "/") or nothing.
    static bool IsActualDate(const QString &DateString);
    static qint32 CActualDateLong(const QString &DateString);
    // The box's date as dd/mm/yyyy while it holds a complete date, else the empty text.
    static QString DateText(const prjDateTB::DateText &box);

    // The last text of each amount box that was taken.
    std::map<const ui::TextBox *, QString> m_acceptedAmounts;
    // The last tax rate text that was taken.
    QString m_acceptedRate;
    std::shared_ptr<clsClaims> objClaims;
    std::shared_ptr<clsExpenditures> objExpenditures;
    std::shared_ptr<clsAssetStatuses> objAssetStatuses;
    bool blnPost2008Rules = false;
    QString strDueDate;

    // Links to the dialogs (frmAcqLinks.cpp)
    bool BindLinkEvents();
    void cmdAssetStatus_Click();
    void cmdClaims_Click();
    void cmdEnhancementExp_Click(int Index);
    void lblAssStatCmd_Click();
    void lblClaimsCmd_Click();
    void lblEECmd_Click(int Index);
    void cmdAssetStatus_MouseMove();
    void cmdClaims_MouseMove();
    void cmdEnhancementExp_MouseMove(int Index);
    void lblAssStatCmd_MouseMove();
    void lblClaimsCmd_MouseMove();
    void lblEECmd_MouseMove(int Index);
    void Frame_MouseMove();
    void cmdCalcIndex_Click();
    void cmdCalcTaper_Click();
    void cmdCalcRelief_Click();
    // True when a click on element Index of a workings link runs its button: element 0 only, with the
    // button enabled, and for the indexation and taper links a disposal date before 06/04/2008.
    bool WorkingsLinkLive(int Index, const ui::CommandButton &button, bool beforeApril2008Only);
    // Blue and underlined, as a link under the mouse.
    static void ShowLinkHover(ui::Label &link);
    // Enables the retirement relief workings button when the claims give retirement relief.
    void EnableRetirementWorkings();
    // Declared after every control: binds the link handlers as the window is constructed.
    bool blnLinksBound = BindLinkEvents();

    // Dates, regimes and the tax rate (frmAcqDates.cpp, frmAcqTaxRates.cpp)
    bool BindDateEvents();
    void dtxAcquisition_DateTooHighError();
    void dtxAcquisition_LostFocus();
    void dtxDisposal_DateTooLowError();
    void cmbStatus_Click();
    // Fills the tax rate list with the rates of the latest year held up to the tax year (0: any).
    void FillTaxRateList(bool blnIndividual, qint16 intTaxYear);
    // The rate of the stored tblAcquisition row of the active ID as plain number text (empty when
    // the field holds nothing); no value when the ID has no row.
    std::optional<QString> SavedTaxRate();
    // The annual exemption of the disposal date's tax year for the chosen status, "#,##0".
    void WriteDisposalYearExemption();
    // Writes the rate text as the window's own choice (not the user's).
    void SetRateText(const QString &text);
    // The last rate the user typed or chose, or that was loaded; the window's own writes pass it by.
    QString strRateChosen;
    bool blnWindowSetsRate = false;
    // The date texts the periods were last fitted to; no value forces the next fit.
    std::optional<QString> strAcquisitionFitted = QString();
    std::optional<QString> strDisposalFitted = QString();

    // Fitting the child rows to changed dates (frmAcqFitting.cpp)
    void FitAssetStatusesToDisposal();
    void FitAssetStatusesToAcquisition();
    void CheckEnhancementDates();
    bool DeleteEnhancementsOutsideDates(bool blnAfterDisposal);

    // Declared after every control: binds the date handlers as the window is constructed.
    bool blnDateEventsBound = BindDateEvents();
};
