#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::collapseTiles(bool) {}
void gameViewController::moveTileOffBoard_inRow_andColumn(const Ref<shapeBlock>&, int, int) {}
void gameViewController::addBlanks_toList(int, TileList&) {}
char gameViewController::setLetter_forPiece(char letter, const Ref<shapeBlock>&) { return letter; }
void gameViewController::balanceMultipliersForPiece_andLetter(const Ref<shapeBlock>&, char) {}
int gameViewController::getCascadeLimit() const { return 0; }
void gameViewController::stoppedCollapse() {}
void gameViewController::scanBoardAfterDelay() {}
