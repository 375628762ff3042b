#pragma once

#include "shell/VerificationDatabase.h"

namespace ui {
class Grid;
}

// The comparison grid of the verification windows: a caption column and one column per recorded
// version, with the values that differ from the column to their left in red.
namespace VerificationGrid {

// Gives the grid its 19 rows and the caption column, 3100 twips wide: "Version Number" and the
// captions of the result fields, in bold.
void SetUpCaptions(ui::Grid &grid);
// Writes a recording into a version column: its version in bold in row 0, its results below, in black.
void FillColumn(ui::Grid &grid, int col, const VerificationDatabase::Recording &recording);
// Colours the results of a version column red where their text differs from the column to the left,
// black where it is the same.
void MarkAgainstLeft(ui::Grid &grid, int col);

} // namespace VerificationGrid
