#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::addToScore_resetingSwaps(float, bool) {}
void gameViewController::calcSwapBonus() {}
void gameViewController::setPointsTillSwapReset(int) {}
void gameViewController::setPointsTillGroupSwapReset(int) {}
void gameViewController::setPointsTillJumpSwapReset(int) {}
void gameViewController::setPointsTillReverseSwapReset(int) {}
void gameViewController::doSwapRefill() {}
void gameViewController::doSpecialSwapRefill() {}
void gameViewController::swapRefill() {}
void gameViewController::executeSwapRefill() {}
void gameViewController::executeSpecialSwapRefill() {}
int gameViewController::swapRefillPrice() const { return 0; }
void gameViewController::updateInstantSwapRefill() {}
void gameViewController::updateApocalypseSwapButton() {}
void gameViewController::setNumApocalypseSwaps(int) {}
int gameViewController::apocalypsePrice() const { return 0; }
bool gameViewController::adjacentTiles() const { return false; }
