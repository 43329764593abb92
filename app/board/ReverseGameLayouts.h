#pragma once
// The reverse game's boards: the hot tiles each meta level places in the top two rows, and the
// blank cells of its two patterns. Cells are (column, row), both counted from 1, row 1 the top.
#include <span>

#include "board/BrokenChallengeLayouts.h"

namespace board {

// Meta levels 1 to 12; an empty span for any other.
std::span<const Cell> hotTileCells(int metaLevel);
// Pattern A, or B (A without (7, 2)) for meta levels 9 to 11, where that cell holds a hot tile.
std::span<const Cell> reverseBlankCells(int metaLevel);

}  // namespace board
