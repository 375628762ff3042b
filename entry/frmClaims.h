#pragma once

#include "components/datetext/DateText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <memory>
#include <vector>

class clsClaims;
class clsAssetStatuses;

/**
 * The claims dialog: hold-over relief under s165 and s260, roll-over relief under s152, retirement
 * relief and entrepreneurs' relief, each with the relief the claims object derives, and their total.
 * It edits the acquisition window's clsClaims in place: check boxes and amounts reach it as the user
 * types, the business percentages and the override at OK. There is no Cancel.
 *
 *     frmClaims().PassVariables(acquisitionDateEntered);
 *     frmClaims().showClaims(claims, false);   // modal; OK checks entrepreneurs' relief first
 *
 * Entrepreneurs' relief is kept within the lifetime limit of the disposal date. A percentage outside
 * 0 to 100, or an amount that is no number or beyond 32 bits, is refused in a box as it is typed.
 */
class frmClaims : public ui::Form {
public:
    frmClaims();
    ~frmClaims() override;

    // The lifetime limit of entrepreneurs' relief for the disposal date, and its wording.
    qint32 lMaxEntreRelief = 0;
    QString strReliefTxt;

    // Keeps the claims to edit, then shows the dialog modally; with Do_Not_Show it loads it unseen
    // and runs OK at once.
    void showClaims(std::shared_ptr<clsClaims> acqClaims, bool Do_Not_Show);
    // Copies the boxes into the claims (as at OK).
    void SaveData();
    // Keeps whether the acquisition date is entered.
    void PassVariables(bool dtAcqSet);
    // Disables OK while the business qualifying date is needed and missing; otherwise stores it.
    void BQEnableDisableOK();

    // "Hold-over Relief"
    ui::Frame Frame1{this, "Frame1"};
    ui::Label lblS165{this, "lblS165"};
    ui::Label lblS260{this, "lblS260"};
    ui::CheckBox chkS165{this, "chkS165"};
    ui::Label lblPoundS165{this, "lbl£s165"};
    ui::TextBox txtS165{this, "txtS165"};
    ui::Label lblPoundS165R{this, "lbl£s165R"};
    ui::TextBox txtS165R{this, "txtS165R"};
    ui::ControlArray<ui::Label> lblBusiness{this, "lblBusiness"};
    ui::ControlArray<ui::TextBox> txtBprop{this, "txtBprop"};
    ui::ControlArray<ui::UpDown> udAcqList{this, "udAcqList"};
    ui::ControlArray<ui::Label> lblPercent{this, "lblPercent"};
    ui::CheckBox chks260{this, "chks260"};
    ui::Label lblPoundS260{this, "lbl£s260"};
    ui::TextBox txtS260{this, "txtS260"};
    ui::Label lblPoundS260R{this, "lbl£s260R"};
    ui::TextBox txtS260R{this, "txtS260R"};
    // "Roll-over Relief"
    ui::Frame Frame2{this, "Frame2"};
    ui::Label lblS152{this, "lblS152"};
    ui::Label Label2{this, "Label2"};
    ui::CheckBox chks152{this, "chks152"};
    ui::Label lblPoundS152{this, "lbl£s152"};
    ui::TextBox txtS152{this, "txtS152"};
    ui::Label lblPoundS152R{this, "lbl£s152R"};
    ui::TextBox txtS152R{this, "txtS152R"};
    // "Retirement Relief"
    ui::Frame Frame3{this, "Frame3"};
    ui::CheckBox chkRetRelief{this, "chkRetRelief"};
    ui::ControlArray<ui::Label> lblRetRel{this, "lblRetRel"};
    ui::ControlArray<ui::Label> lblPoundRetRelief{this, "lbl£RetRelief"};
    ui::ControlArray<ui::TextBox> txtRetRelief{this, "txtRetRelief"};
    ui::Label lblPoundRetReliefR{this, "lbl£RetReliefR"};
    ui::TextBox txtRetReliefR{this, "txtRetReliefR"};
    ui::ControlArray<ui::Label> lblBQual{this, "lblBQual"};
    prjDateTB::DateText dtxBusinessQualify{this, "dtxBusinessQualify"};
    ui::Label lblRedAst{this, "lblRedAst"};
    ui::Label lblRetirementReliefAvailable{this, "lblRetirementReliefAvailable"};
    // "Entrepreneur Relief"
    ui::Frame Frame5{this, "Frame5"};
    ui::CheckBox chkEntre{this, "chkEntre"};
    ui::ControlArray<ui::Label> lblBalance{this, "lblBalance"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox txtBalance{this, "txtBalance"};
    ui::CheckBox chkOverrideGain{this, "chkOverrideGain"};
    // Over the entrepreneurs' frame without belonging to it: disabling the frame leaves them be.
    ui::Label lblEntrepreneurReliefAvailable{this, "lblEntrepreneurReliefAvailable"};
    ui::TextBox txtPrevReli{this, "txtPrevReli"};
    ui::TextBox txtGain{this, "txtGain"};
    // "Total Relief"
    ui::Frame Frame4{this, "Frame4"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblTotal{this, "lblTotal"};
    ui::Label lblRetWarning{this, "lblRetWarning"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &Cancel) override;

private:
    // Design (frmClaimsDesign.cpp)
    void DesignHoldOver();
    void DesignRollOver();
    void DesignRetirement();
    void DesignEntrepreneurs();
    void DesignTotal();
    void DesignPercentage(int index, ui::Frame &frame, double top);

    // Opening, OK and closing (frmClaims.cpp)
    void BindEvents();
    void LoadFromClaims();
    void ShowEntrepreneursAvailability();
    void cmdOK_Click();
    bool ValidateEntrepreneursRelief();
    void UpdateClaimsFromForm();

    // The check box rules (frmClaimsRules.cpp)
    void chkS165_Click();
    void chks260_Click();
    void chks152_Click();
    void chkRetRelief_Click();
    void chkEntre_Click();
    void chkOverrideGain_Click();
    void txtBprop_Change(int Index);
    void SetPercentageEnabled(int index, bool enabled);
    // Enables a "£" label and its box; a disabled label turns grey.
    static void SetPoundEnabled(ui::Label &pound, ui::TextBox &box, bool enabled);

    // Amounts, reliefs and the total (frmClaimsAmounts.cpp)
    void AmountBox_Change(ui::TextBox &box);
    void AmountBox_GotFocus(ui::TextBox &box);
    void AmountBox_LostFocus(ui::TextBox &box);
    void DigitBox_KeyPress(ui::TextBox &box, int &KeyAscii, int maxLength);
    void EntrepreneursBox_Validate(ui::TextBox &box, bool &Cancel);
    void EntrepreneursBox_LostFocus(ui::TextBox &box);
    void txtPrevReli_Change();
    void txtGain_Change();
    void dtxBusinessQualify_Changed();
    void dtxBusinessQualify_DateTooHighError();
    // Refuses a text that is no whole number of pounds within 32 bits; true when it was refused
    // and the box went back to its last accepted text.
    bool RefusedAmount(ui::TextBox &box);
    void DisplayReliefAmounts();
    void CalculateTotalRelief();
    void CalculateEligibleGain(bool blnFillGain);
    void CheckEntrepreneursLimits();
    std::shared_ptr<clsAssetStatuses> ActiveAssetStatuses() const;

    std::shared_ptr<clsClaims> objAcqClaims;
    bool blnAcqDateSet = false;
    bool blnLoading = false;
    bool blnClaimsEdited = false;
    double dblOriginalGain = 0;
    // Not reset between openings: until the eligible gain is computed it holds the last one.
    double dblMaxEligibleGain = 0;
    // Set while the previous-gains box is being left: a limit message then keeps the focus in it.
    bool blnLeavingPrevious = false;
    bool blnKeepPreviousFocus = false;
    // The claims as showClaims found them.
    std::vector<double> m_claimsAtOpening;
    // The last text of each amount box that was accepted.
    std::map<const ui::TextBox *, QString> m_accepted;
};

// The program's one claims dialog.
class frmClaims &frmClaims();
