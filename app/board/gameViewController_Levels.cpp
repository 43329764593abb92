#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::scanBoard(bool) {}
void gameViewController::moveFinished() {}
void gameViewController::addNewSwaps() {}
void gameViewController::showEndMoveAlerts(bool) {}
bool gameViewController::checkForNewLevel() { return false; }
bool gameViewController::checkForGameOver() { return false; }
int gameViewController::eolSwapBonus() { return 0; }
int gameViewController::nextLevelBonusSwaps() { return 0; }
bool gameViewController::beginNewLevel(bool) { return false; }
void gameViewController::startNextLevel(bool) {}
void gameViewController::clickedNextLevelOK() {}
void gameViewController::onCloseNextLevelPanel() {}
void gameViewController::doTouchedSpecialSwapGauge() {}
int gameViewController::numGaps() const { return 0; }
Value gameViewController::numDifferentSpecialTilesOnBoard() { return {}; }
Value gameViewController::GameScenario() { return {}; }
