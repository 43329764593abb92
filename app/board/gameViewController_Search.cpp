#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

float gameViewController::searchForWords() { return 0; }
void gameViewController::addWordToTempList(const Ref<foundListData>&) {}
int gameViewController::scoreWord(const Ref<foundListData>&) { return 0; }
int gameViewController::numAnchorTiles(const foundListData&) const { return 0; }
int gameViewController::numBrokenTiles(const foundListData&) const { return 0; }
gameViewController::TileList gameViewController::tilesOfWord(const foundListData&) const { return {}; }
