#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::doMenu() {}
void gameViewController::doLeaderBoard() {}
void gameViewController::doAchievements() {}
void gameViewController::doScoring() {}
void gameViewController::doDictLookup() {}
void gameViewController::doRestartButton() {}
void gameViewController::doPowerPlant() {}
void gameViewController::doTappedDimmedUI() {}
void gameViewController::buttonDown(UIButton*) {}
void gameViewController::buttonUp(UIButton*) {}
void gameViewController::cleanUp() {}
