// The board's rows and columns, named once for the board's sources (the model holds the figures).
#pragma once

#include "model/gameStateModel.h"

namespace board {
inline constexpr int kRows = gameStateModel::kRows;
inline constexpr int kCols = gameStateModel::kCols;
}  // namespace board
