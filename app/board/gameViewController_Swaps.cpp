#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::slidePiece_toSlot_distance(const Ref<shapeBlock>&, CGPoint, float) {}
bool gameViewController::useSwap(int) { return false; }
void gameViewController::lowSwapAlert(bool) {}
void gameViewController::pulseLowSwapLight() {}
int gameViewController::numSuperSwaps() const { return 0; }
void gameViewController::setNumSuperSwaps(int) {}
void gameViewController::doWrench() {}
void gameViewController::doWrenchMac() {}
void gameViewController::executeWrench() {}
void gameViewController::executeWrenchFirst() {}
void gameViewController::doApocalypseSwap() {}
void gameViewController::executeApocalypseSwap() {}
void gameViewController::endApocalypse() {}
void gameViewController::doUndo() {}
void gameViewController::executeUndo() {}
