/*
 * Draws a comparison of recordings in a grid, one version to a column, by moving the grid's
 * current cell and writing there. SetUpCaptions comes first, since it sets the number of rows the
 * other two rely on. FillColumn then writes a column, and MarkAgainstLeft compares the displayed
 * texts, so the column and its left neighbour must both be filled by then.
 */
#include "shell/VerificationGrid.h"

#include "platform/ui/Grid.h"
#include "platform/ui/OleColor.h"

namespace VerificationGrid {

namespace {

// Row 0 for the version and rows 1 to 18 for the eighteen results.
constexpr int kRows = 19;
constexpr double kCaptionWidth = 3100;

void WriteCell(ui::Grid &grid, int row, int col, const QString &text, bool bold)
{
    // The column first: the grid keeps its rows, but its columns may just have become fewer.
    grid.setCol(col);
    grid.setRow(row);
    grid.setCellForeColor(ui::vbBlack);
    grid.setText(text);
    grid.setCellFontBold(bold);
}

} // namespace

void SetUpCaptions(ui::Grid &grid)
{
    grid.setRows(kRows);
    grid.setColWidth(0, kCaptionWidth);
    WriteCell(grid, 0, 0, QStringLiteral("Version Number"), true);
    int row = 1;
    for (const VerificationDatabase::ResultField &result : VerificationDatabase::ResultFields())
        WriteCell(grid, row++, 0, result.caption, true);
}

void FillColumn(ui::Grid &grid, int col, const VerificationDatabase::Recording &recording)
{
    WriteCell(grid, 0, col, recording.version.Text(), true);
    for (int i = 0; i < recording.results.size(); ++i)
        WriteCell(grid, i + 1, col, recording.results[i].value_or(QString()), false);
}

void MarkAgainstLeft(ui::Grid &grid, int col)
{
    for (int row = 1; row < kRows; ++row) {
        grid.setCol(col);
        grid.setRow(row);
        grid.setCellForeColor(grid.TextMatrix(row, col) != grid.TextMatrix(row, col - 1) ? ui::vbRed : ui::vbBlack);
    }
}

} // namespace VerificationGrid
