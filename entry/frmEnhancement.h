#pragma once

#include "components/datetext/DateText.h"
#include "platform/basic/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QString>
#include <memory>

class clsExpenditures;

/**
 * The enhancement expenditure dialog: the items of one acquisition, each a date and an amount, in
 * the order added. Items are added through the entry area and removed with the Delete button beside
 * their row; dates outside the holding period are offered the nearer limit, and dates before
 * 1 April 1982 are refused.
 *
 *     frmEnhancement().PassVariables(acquired, disposed, window.objExpenditures);   // shows it
 *
 * OK replaces the items, Cancel leaves them; either way the dialog hands its changed flag to the
 * active acquisition's blnExpenditureChanged. An amount that is no number is refused where it is
 * typed; nothing is written to the database here.
 */
class frmEnhancement : public ui::Form {
public:
    frmEnhancement();
    ~frmEnhancement() override;

    // Sets the date limits to the holding period and shows the dialog modally with the items.
    void PassVariables(vb::Date dtAcquisition, vb::Date dtDisposal, std::shared_ptr<clsExpenditures> expends);
    // The first item row (from 1) that the list shows.
    int CurrentRowIndex();
    // Enables Add exactly when both the date and the amount box hold something.
    void CheckIfCanAdd();
    // Keeps the items to edit and shows the dialog modally.
    void showExpenditures(std::shared_ptr<clsExpenditures> EnhExp);

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{this, "Label1"};
    prjDateTB::DateText dtxEnhance{this, "dtxEnhance"};
    ui::Label Label2{this, "Label2"};
    // The "£" before the amount box (the system names it "lbl£").
    ui::Label lblPound{this, "lbl£"};
    ui::TextBox txtEnhance{this, "txtEnhance"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::Frame frExisting{this, "frExisting"};
    ui::Grid flxEnhance{this, "flxEnhance"};
    ui::ControlArray<ui::CommandButton> cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &Cancel) override;

private:
    // Events (frmEnhancement.cpp)
    void BindEvents();
    void cmdAdd_Click();
    void cmdDelete_Click(int Index);
    void dtxEnhance_DateTooHighError();
    void dtxEnhance_DateTooLowError();
    void dtxEnhance_Validate(bool &Cancel);
    void txtEnhance_Change();
    void txtEnhance_GotFocus();
    void txtEnhance_LostFocus();
    void flxEnhance_Scroll();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Offers the limit instead of a date beyond it.
    void OfferLimit(const QString &prompt, vb::Date limit);
    // Refuses a date before 1 April 1982, which belongs to the acquisition cost.
    void RefusePre1982Date();
    // Adds the entry of the two boxes to the list; false when the amount is no number.
    bool AddEntry();
    // Rebuilds the items of objExpenditures from the list.
    void StoreItems();

    // The list (frmEnhancementList.cpp)
    void AddListRow(const QString &dateText, double amount);
    void DeleteListRow(int row);
    int ItemRows() const { return flxEnhance.Rows() - 1; }
    double ButtonHeight() const;

    std::shared_ptr<clsExpenditures> objExpenditures;
    bool blnChanged = false;
    // Set as the date box is left when the date must be corrected first; its range events come
    // before its Validate, which keeps the focus in the box.
    bool blnKeepDateFocus = false;
    // The amount box's last text that read as a number (or was empty).
    QString strLastAmount;
    // The items are listed once a load, at the first activation.
    bool blnItemsShown = false;
};

// The program's one enhancement expenditure dialog.
class frmEnhancement &frmEnhancement();
