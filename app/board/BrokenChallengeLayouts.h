#pragma once
// The broken-tile challenge's ten boards: the cells that carry broken tiles and the cells that
// start empty, by level. Cells are (column, row), both counted from 1.
#include <span>

namespace board {

struct Cell {
  int col, row;
};

// Levels 1 to 10; an empty span outside them.
std::span<const Cell> brokenTileCells(int level);
std::span<const Cell> emptyCells(int level);
// The cells a new board turns blank, in order.
std::span<const Cell> blankCells();

}  // namespace board
