#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

int gameViewController::numToxicTilesOnBoard() const { return 0; }
void gameViewController::placeGigawatts() {}
void gameViewController::scanForSpecialTiles() {}
bool gameViewController::checkForGameLoss() { return false; }
void gameViewController::outOfSwaps() {}
int gameViewController::gigawattGameBonus() { return 0; }
void gameViewController::processGameOver() {}
void gameViewController::destroyBoard() {}
void gameViewController::destroyRow(int) {}
void gameViewController::destroyTiles(int) {}
