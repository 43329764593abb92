#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

int gameViewController::numToxicTilesOnBoard() const {
  int n = 0;
  for (int r = 0; r < gameStateModel::kRows; ++r)
    for (int c = 0; c < gameStateModel::kCols; ++c)
      if (const auto tile = gsm->getPieceAtRow_andCol(r, c); tile && tile->toxicTile()) ++n;
  return n;
}
void gameViewController::placeGigawatts() {}
void gameViewController::scanForSpecialTiles() {}
bool gameViewController::checkForGameLoss() { return false; }
void gameViewController::outOfSwaps() {}
int gameViewController::gigawattGameBonus() { return 0; }
void gameViewController::processGameOver() {}
void gameViewController::destroyBoard() {}
void gameViewController::destroyRow(int) {}
void gameViewController::destroyTiles(int) {}
