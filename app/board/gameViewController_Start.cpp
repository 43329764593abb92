#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::launchGame() {}
void gameViewController::setDefaults() {}
void gameViewController::gameIntro() {}
void gameViewController::doPLAY_newGame() {}
void gameViewController::doPLAY_newGame_restart() {}
void gameViewController::doPLAY_continueGame() {}
void gameViewController::launchTutorial() {}
void gameViewController::launchTutorialInGame() {}
void gameViewController::newGame() {}
int gameViewController::doUse() { return 0; }
void gameViewController::doUseFinished() {}
int gameViewController::loadBoard() { return 0; }
int gameViewController::loadBoard(const Ref<gameStateModel>&) { return 0; }
void gameViewController::refreshUI() {}
void gameViewController::createFirstBoard() {}
void gameViewController::newBoard(const Value&) {}
void gameViewController::newBoard_leaveRaw(const Value&, bool) {}
void gameViewController::newBoardAddBlanks() {}
bool gameViewController::brokenChallengeBoard_setTiles(int, bool) { return false; }
void gameViewController::onTimer() {}
void gameViewController::tileHitBottom(const Ref<shapeBlock>&) {}
