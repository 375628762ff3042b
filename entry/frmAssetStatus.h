#pragma once

#include "components/datetext/DateText.h"
#include "platform/basic/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"

#include <QString>
#include <memory>

class clsAssetStatuses;

/**
 * The asset status dialog: the holding period of one acquisition cut into a chain of consecutive
 * business and non-business periods. Grid row k holds period k's start and end date; the type label,
 * Split and Merge buttons beside it act on that period. The first start date (the acquisition date)
 * and the last end date (the disposal date) are grey and cannot be edited; a date committed in the
 * floating date editor moves the linked date of the neighbouring period. At most 11 periods.
 *
 *     frmAssetStatus().PassVariables(acquired, disposed, window.AssetStatuses());
 *     frmAssetStatus().Show(ui::vbModal);   // OK replaces the periods, Cancel leaves them
 *
 * Either way the dialog hands blnChanged to the active acquisition's blnAssetsChanged as it closes.
 * Dates outside the editor's limits are refused in a box; nothing is written to the database here.
 */
class frmAssetStatus : public ui::Form {
public:
    frmAssetStatus();
    ~frmAssetStatus() override;

    // The user changed something since the dialog was loaded.
    bool blnChanged = false;

    // Enables or disables every Split button with its glyph (the spare row's too) and OK.
    void EnableDisableButtons(bool blnEnable);
    // Keeps the holding period and the periods to edit; does not show the dialog.
    void PassVariables(vb::Date dtAcquisition, vb::Date dtDisposal, std::shared_ptr<clsAssetStatuses> statusassets);
    // Shows every Split button at ten periods and hides them at eleven.
    void CheckControlArraySize();
    // Moves the dates of a Split of the period in grid row SplittingRow - 1.
    void AlterCellText(int SplittingRow);
    // Moves the dates of a Merge of the period in grid row MergingRow + 1 into the period above.
    void MergeCellText(int MergingRow);
    // Switches the type of period Index (0-based) and alternates every other period from it.
    void SetBNB(int Index);
    // Keeps the periods to edit.
    void showAssets(std::shared_ptr<clsAssetStatuses> assets);

    ui::Grid flxStatus{this, "flxStatus"};
    prjDateTB::DateText dtxDataEntry{this, "dtxDataEntry"};
    ui::Label Shape1{this, "Shape1"};
    ui::ControlArray<ui::Label> lblBNB{this, "lblBNB"};
    ui::ControlArray<ui::CommandButton> cmdAdd{this, "cmdAdd"};
    ui::ControlArray<ui::Label> lblAdd{this, "lblAdd"};
    ui::ControlArray<ui::CommandButton> cmdMerge{this, "cmdMerge"};
    ui::ControlArray<ui::Label> lblMerge{this, "lblMerge"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &Cancel) override;

private:
    // Events (frmAssetStatus.cpp)
    void BindEvents();
    void PlaceRowControls();
    void flxStatus_MouseDown();
    void dtxDataEntry_KeyUp(int KeyCode);
    void dtxDataEntry_Validate(bool &Cancel);
    void dtxDataEntry_LostFocus();
    void cmdAdd_Click(int Index);
    void cmdMerge_Click(int Index);
    void lblBNB_Click(int Index);
    void lblBNB_Change(int Index);
    void lblBNB_MouseMove(int Index);
    void Shape1_MouseMove();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Rebuilds the periods of statusassets from the grid and the type labels.
    void StorePeriods();

    // The chain (frmAssetStatusChain.cpp)
    void ShowPeriods();
    void AddPeriodControls();
    void RemovePeriodControls();
    void LoadPeriodElement(int index);
    bool AnyCellEmpty();
    bool CellLocked(int row, int col);
    void SetCellColour(int row, int col, std::int32_t colour);
    int LastRow() const { return flxStatus.Rows() - 1; }
    // The date text as the editor writes it (dd/mm/yyyy); empty stays empty.
    QString Rewritten(const QString &text) const;
    QString DayText(double day) const;

    // The floating date editor (frmAssetStatusEditor.cpp)
    void OpenEditor();
    void SetEditorLimits(int row, int col);
    // Commits the editor into the current cell; false when the entry was refused.
    bool CommitEditor();

    vb::Date dtAcquisitionDate;
    vb::Date dtDisposalDate;
    std::shared_ptr<clsAssetStatuses> objStatusAssets;
    // The last validation of the editor; kept from one opening of the dialog to the next.
    int intValidatedRow = 0;
    int intValidatedCol = 0;
    QString strValidatedText;
    bool blnValidationRefused = false;
    bool blnCommitting = false;
    // The periods are shown once a load, at the first activation.
    bool blnPeriodsShown = false;
};

// The program's one asset status dialog.
class frmAssetStatus &frmAssetStatus();
