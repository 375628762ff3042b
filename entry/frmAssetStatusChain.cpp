// The chain of periods of the asset status dialog: showing the stored periods, the rows of period
// controls beside the grid, Split and Merge, and the alternation of the types.
#include "entry/frmAssetStatus.h"

#include "engine/clsAssetStatus.h"
#include "engine/clsAssetStatuses.h"
#include "platform/basic/Format.h"
#include "platform/ui/OleColor.h"

#include <cmath>

namespace {

const QString kBusiness = QStringLiteral("Business");
const QString kNonBusiness = QStringLiteral("Non Business");
constexpr int kStartCol = 0;
constexpr int kEndCol = 1;
constexpr int kMostPeriods = 11;
const std::int32_t kLocked = static_cast<std::int32_t>(ui::vbGrayText);

QString opposite(const QString &type)
{
    return type == kBusiness ? kNonBusiness : kBusiness;
}

} // namespace

// ---- Cells ----

QString frmAssetStatus::DayText(double day) const
{
    return vb::Format(vb::Date(std::floor(day)), QStringLiteral("dd/mm/yyyy"));
}

QString frmAssetStatus::Rewritten(const QString &text) const
{
    return text.isEmpty() ? QString() : DayText(dtxDataEntry.CActualDateLong(text));
}

void frmAssetStatus::SetCellColour(int row, int col, std::int32_t colour)
{
    const int currentRow = flxStatus.Row();
    const int currentCol = flxStatus.Col();
    flxStatus.setRow(row);
    flxStatus.setCol(col);
    flxStatus.setCellForeColor(colour);
    flxStatus.setRow(currentRow);
    flxStatus.setCol(currentCol);
}

bool frmAssetStatus::CellLocked(int row, int col)
{
    // Cells are black or grey; the grey ones are locked.
    const int currentRow = flxStatus.Row();
    const int currentCol = flxStatus.Col();
    flxStatus.setRow(row);
    flxStatus.setCol(col);
    const bool locked = flxStatus.CellForeColor() != ui::vbBlack;
    flxStatus.setRow(currentRow);
    flxStatus.setCol(currentCol);
    return locked;
}

bool frmAssetStatus::AnyCellEmpty()
{
    for (int row = 0; row <= LastRow(); ++row)
        for (int col = kStartCol; col <= kEndCol; ++col)
            if (flxStatus.TextMatrix(row, col).isEmpty())
                return true;
    return false;
}

// ---- Showing the periods ----

void frmAssetStatus::ShowPeriods()
{
    const AssetStatusCollection periods = objStatusAssets ? objStatusAssets->assets() : AssetStatusCollection();
    if (periods.isEmpty()) {
        // The proposal: one period of the design's type over the whole holding.
        flxStatus.setTextMatrix(1, kStartCol, DayText(dtAcquisitionDate.serial));
        flxStatus.setTextMatrix(1, kEndCol, DayText(dtDisposalDate.serial));
        SetCellColour(1, kStartCol, kLocked);
        SetCellColour(1, kEndCol, kLocked);
        return;
    }
    int row = 0;
    for (const std::shared_ptr<clsAssetStatus> &period : periods) {
        ++row;
        if (flxStatus.Rows() != row + 1) {
            flxStatus.setRows(row + 1);
            flxStatus.setRowHeight(row, dtxDataEntry.Height());
        }
        flxStatus.setTextMatrix(row, kStartCol, DayText(period->DateMin().serial));
        flxStatus.setTextMatrix(row, kEndCol, DayText(period->DateMax().serial));
        lblBNB[row - 1].setCaption(period->Business() ? kBusiness : kNonBusiness);
        AddPeriodControls();
    }
    // Each period added a row of controls and a grid row for the next one; take the last away.
    RemovePeriodControls();
    flxStatus.setRows(flxStatus.Rows() - 1);
    SetCellColour(1, kStartCol, kLocked);
    SetCellColour(LastRow(), kEndCol, kLocked);
}

// ---- Rows of period controls ----

void frmAssetStatus::LoadPeriodElement(int index)
{
    const double below = dtxDataEntry.Height();
    lblBNB.Load(index).setTop(lblBNB[index - 1].Top() + below);
    cmdAdd.Load(index).setTop(cmdAdd[index - 1].Top() + below);
    lblAdd.Load(index).setTop(lblAdd[index - 1].Top() + below);
    cmdMerge.Load(index).setTop(cmdMerge[index - 1].Top() + below);
    lblMerge.Load(index).setTop(lblMerge[index - 1].Top() + below);
}

void frmAssetStatus::AddPeriodControls()
{
    // Element n of each array is the hidden spare row of n periods.
    const int n = lblBNB.UBound();
    LoadPeriodElement(n + 1);
    lblBNB[n].setCaption(opposite(lblBNB[n - 1].Caption()));
    lblBNB[n].setVisible(true);
    cmdAdd[n].setVisible(true);
    lblAdd[n].setVisible(true);
    cmdMerge[n].setVisible(n > 0);
    lblMerge[n].setVisible(n > 0);
    flxStatus.setRows(flxStatus.Rows() + 1);
    flxStatus.setRowHeight(LastRow(), dtxDataEntry.Height());
    CheckControlArraySize();
}

void frmAssetStatus::RemovePeriodControls()
{
    const int n = lblBNB.UBound();
    if (n < 2)
        return;
    lblBNB.Unload(n);
    cmdAdd.Unload(n);
    lblAdd.Unload(n);
    cmdMerge.Unload(n);
    lblMerge.Unload(n);
    lblBNB[n - 1].setVisible(false);
    cmdAdd[n - 1].setVisible(false);
    lblAdd[n - 1].setVisible(false);
    cmdMerge[n - 1].setVisible(false);
    lblMerge[n - 1].setVisible(false);
    CheckControlArraySize();
}

void frmAssetStatus::CheckControlArraySize()
{
    const int periods = lblBNB.UBound();
    if (periods != kMostPeriods - 1 && periods != kMostPeriods)
        return;
    const bool available = periods < kMostPeriods;
    for (int i = 0; i < periods; ++i) {
        cmdAdd[i].setVisible(available);
        lblAdd[i].setVisible(available);
    }
}

// ---- Split and Merge ----

void frmAssetStatus::AlterCellText(int SplittingRow)
{
    const int s = SplittingRow;
    // The split period keeps its start and loses its end date to the new period below it.
    const QString splitEnd = flxStatus.TextMatrix(s - 1, kEndCol);
    flxStatus.setTextMatrix(s - 1, kEndCol, QString());
    SetCellColour(s - 1, kEndCol, ui::vbBlack);

    QString aboveStart = flxStatus.TextMatrix(s, kStartCol);
    QString aboveEnd = flxStatus.TextMatrix(s, kEndCol);
    flxStatus.setTextMatrix(s, kEndCol, Rewritten(splitEnd));
    flxStatus.setTextMatrix(s, kStartCol, QString());
    // Only the last end date stays grey, wherever the new period falls.
    SetCellColour(s, kEndCol, ui::vbBlack);

    // The later periods keep their dates one row lower.
    for (int j = s + 1; j <= LastRow(); ++j) {
        const QString start = flxStatus.TextMatrix(j, kStartCol);
        const QString end = flxStatus.TextMatrix(j, kEndCol);
        flxStatus.setTextMatrix(j, kStartCol, Rewritten(aboveStart));
        flxStatus.setTextMatrix(j, kEndCol, Rewritten(aboveEnd));
        SetCellColour(j, kEndCol, ui::vbBlack);
        aboveStart = start;
        aboveEnd = end;
    }
    SetCellColour(LastRow(), kEndCol, kLocked);
}

void frmAssetStatus::MergeCellText(int MergingRow)
{
    const int i = MergingRow;
    // The period above now ends where the merged one ended.
    const QString mergedEnd = flxStatus.TextMatrix(i + 1, kEndCol);
    if (!mergedEnd.isEmpty())
        flxStatus.setTextMatrix(i, kEndCol, Rewritten(mergedEnd));
    for (int j = i + 2; j <= LastRow(); ++j) {
        flxStatus.setTextMatrix(j - 1, kStartCol, Rewritten(flxStatus.TextMatrix(j, kStartCol)));
        flxStatus.setTextMatrix(j - 1, kEndCol, Rewritten(flxStatus.TextMatrix(j, kEndCol)));
        SetCellColour(j - 1, kEndCol, ui::vbBlack);
    }
    flxStatus.setRows(flxStatus.Rows() - 1);
    SetCellColour(LastRow(), kEndCol, kLocked);
}

// ---- Types ----

void frmAssetStatus::SetBNB(int Index)
{
    const QString chosen = opposite(lblBNB[Index].Caption());
    const QString other = opposite(chosen);
    lblBNB[Index].setCaption(chosen);
    // Types alternate along the chain by position, up to the spare row.
    for (int k = Index + 1; k <= lblBNB.UBound(); ++k)
        lblBNB[k].setCaption((k - Index) % 2 ? other : chosen);
    for (int k = Index - 1; k >= 0; --k)
        lblBNB[k].setCaption((Index - k) % 2 ? other : chosen);
}
