// The asset status dialog's life cycle, its buttons and type labels, and the storing of the periods.
#include "entry/frmAssetStatus.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsAcquisition.h"
#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "entry/frmAcq.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"
#include "startup/modSetupGlobal.h"

namespace {

const QString kBusiness = QStringLiteral("Business");

} // namespace

class frmAssetStatus &frmAssetStatus()
{
    return ui::FormRegistry::instance<class frmAssetStatus>();
}

frmAssetStatus::frmAssetStatus() : Form(QStringLiteral("frmAssetStatus"))
{
    // A failing handler shows the error box; the dialog and the window behind it stay.
    setGuardsHandlers(true);
    BindEvents();
}

frmAssetStatus::~frmAssetStatus() = default;

void frmAssetStatus::BindEvents()
{
    flxStatus.MouseDown = [this](int, int, float, float) { flxStatus_MouseDown(); };
    dtxDataEntry.KeyUp = [this](int &KeyCode, int) { dtxDataEntry_KeyUp(KeyCode); };
    dtxDataEntry.Validate = [this](bool &Cancel) { dtxDataEntry_Validate(Cancel); };
    dtxDataEntry.LostFocus = [this] { dtxDataEntry_LostFocus(); };
    cmdAdd.On(&ui::Control::Click, [this](int Index) { cmdAdd_Click(Index); });
    cmdMerge.On(&ui::Control::Click, [this](int Index) { cmdMerge_Click(Index); });
    // The glyphs lie on their buttons: a click on one is a click on its button.
    lblAdd.On(&ui::Control::Click, [this](int Index) {
        if (cmdAdd[Index].Enabled() && cmdAdd[Index].Visible())
            cmdAdd_Click(Index);
    });
    lblMerge.On(&ui::Control::Click, [this](int Index) {
        if (cmdMerge[Index].Enabled() && cmdMerge[Index].Visible())
            cmdMerge_Click(Index);
    });
    lblBNB.On(&ui::Control::Click, [this](int Index) { lblBNB_Click(Index); });
    lblBNB.On(&ui::Label::Change, [this](int Index) { lblBNB_Change(Index); });
    lblBNB.On(&ui::Control::MouseMove, [this](int Index, int, int, float, float) { lblBNB_MouseMove(Index); });
    Shape1.MouseMove = [this](int, int, float, float) { Shape1_MouseMove(); };
    flxStatus.MouseMove = [this](int, int, float, float) { Shape1_MouseMove(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

// ---- Public members ----

void frmAssetStatus::PassVariables(vb::Date dtAcquisition, vb::Date dtDisposal,
                                   std::shared_ptr<clsAssetStatuses> statusassets)
{
    dtAcquisitionDate = dtAcquisition;
    dtDisposalDate = dtDisposal;
    showAssets(std::move(statusassets));
}

void frmAssetStatus::showAssets(std::shared_ptr<clsAssetStatuses> assets)
{
    objStatusAssets = std::move(assets);
}

void frmAssetStatus::EnableDisableButtons(bool blnEnable)
{
    cmdAdd.forEach([blnEnable](ui::CommandButton &button) { button.setEnabled(blnEnable); });
    lblAdd.forEach([blnEnable](ui::Label &glyph) { glyph.setEnabled(blnEnable); });
    cmdOK.setEnabled(blnEnable);
}

// ---- Life cycle ----

void frmAssetStatus::Form_Load()
{
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
    flxStatus.setRowHeight(1, dtxDataEntry.Height());
    flxStatus.setColWidth(0, dtxDataEntry.Width());
    flxStatus.setColWidth(1, dtxDataEntry.Width());
    flxStatus.setTextMatrix(0, 0, QStringLiteral("Start Date"));
    flxStatus.setTextMatrix(0, 1, QStringLiteral("End Date"));
    flxStatus.setRow(0);
    flxStatus.setCol(0);
    PlaceRowControls();
    blnChanged = false;
    blnPeriodsShown = false;
}

void frmAssetStatus::PlaceRowControls()
{
    // The grid is just tall enough for its header and eleven periods, so it never scrolls, and each
    // period's controls stand level with its row.
    const double h = dtxDataEntry.Height();
    const double frame = flxStatus.CellTop();
    const double firstRowTop = flxStatus.Top() + frame + flxStatus.RowHeight(0);
    flxStatus.setHeight(2 * frame + flxStatus.RowHeight(0) + 11 * h);
    flxStatus.setWidth(2 * frame + 2 * dtxDataEntry.Width());
    Shape1.setHeight(flxStatus.Height());
    Label1.setTop(flxStatus.Top() + frame);
    Label2.setTop(flxStatus.Top() + frame);
    for (int i = 0; i < 2; ++i) {
        const double top = firstRowTop + i * h;
        lblBNB[i].setTop(top);
        cmdAdd[i].setTop(top);
        lblAdd[i].setTop(top + 30);
        cmdMerge[i].setTop(top);
        lblMerge[i].setTop(top + 30);
    }
}

void frmAssetStatus::Form_Activate()
{
    // The window system may activate the dialog again while it is open (the focus coming back from
    // another window); the chain on screen is the one being edited by then.
    if (blnPeriodsShown)
        return;
    blnPeriodsShown = true;
    ShowPeriods();
}

void frmAssetStatus::Form_Unload(bool &Cancel)
{
    (void)Cancel;
    // The dialog is opened only from the active acquisition window.
    if (modSetupGlobal::objActiveDetails)
        if (frmAcq *window = modSetupGlobal::objActiveDetails->ActiveAcquisition(); window && window->objAcq)
            window->objAcq->blnAssetsChanged = blnChanged;
}

// ---- Buttons and type labels ----

void frmAssetStatus::cmdAdd_Click(int Index)
{
    AddPeriodControls();
    AlterCellText(Index + 2);
    EnableDisableButtons(!AnyCellEmpty());
}

void frmAssetStatus::cmdMerge_Click(int Index)
{
    RemovePeriodControls();
    MergeCellText(Index);
    EnableDisableButtons(!AnyCellEmpty());
}

void frmAssetStatus::lblBNB_Click(int Index)
{
    SetBNB(Index);
    blnChanged = true;
}

void frmAssetStatus::lblBNB_Change(int Index)
{
    ui::Label &type = lblBNB[Index];
    type.setForeColor(type.Caption() == QStringLiteral("Non Business") ? ui::RGB(128, 0, 128) : ui::RGB(0, 128, 0));
    blnChanged = true;
}

void frmAssetStatus::lblBNB_MouseMove(int Index)
{
    lblBNB[Index].setFontUnderline(true);
}

void frmAssetStatus::Shape1_MouseMove()
{
    lblBNB.forEach([](ui::Label &type) {
        if (type.Visible())
            type.setFontUnderline(false);
    });
}

void frmAssetStatus::cmdOK_Click()
{
    // An entry still in the editor counts, as one confirmed with Enter does; an entry just refused
    // on leaving the editor keeps the dialog open.
    if (dtxDataEntry.Visible()) {
        const bool justRefused = blnValidationRefused && intValidatedRow == flxStatus.Row()
                                 && intValidatedCol == flxStatus.Col() && strValidatedText == dtxDataEntry.Text();
        if (justRefused || !CommitEditor())
            return;
    }
    if (AnyCellEmpty()) {
        EnableDisableButtons(false);
        return;
    }
    StorePeriods();
    Unload();
}

void frmAssetStatus::cmdCancel_Click()
{
    Unload();
}

void frmAssetStatus::StorePeriods()
{
    AssetStatusCollection periods;
    for (int row = 1; row <= LastRow(); ++row) {
        auto period = std::make_shared<clsAssetStatus>();
        period->DateMin(vb::Date(dtxDataEntry.CActualDateLong(flxStatus.TextMatrix(row, 0))));
        period->DateMax(vb::Date(dtxDataEntry.CActualDateLong(flxStatus.TextMatrix(row, 1))));
        period->ChainNumber(static_cast<qint16>(row));
        period->Business(lblBNB[row - 1].Caption() == kBusiness);
        periods.append(period);
    }
    if (objStatusAssets)
        objStatusAssets->assets(periods);
}
