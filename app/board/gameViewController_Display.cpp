#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::addKVO() {}
void gameViewController::removeKVO() {}
void gameViewController::observeValueForKeyPath(const std::string&, const Value&, const Value&) {}
void gameViewController::updateScore(int) {}
void gameViewController::enableDisplayState(int) {}
void gameViewController::loadEnableDisplayState() {}
void gameViewController::updateEnableDisplayState() {}
void gameViewController::updateSpecialSwapGauges() {}
void gameViewController::enableNumberSound(bool) {}
void gameViewController::wattsChanged() {}
