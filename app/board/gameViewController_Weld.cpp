#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

void gameViewController::activateTiles(const Ref<foundListData>&) {}
void gameViewController::activateTiles_showVuro(const Ref<foundListData>&, bool) {}
void gameViewController::submitWordScore(const Ref<foundListData>&) {}
void gameViewController::addWordToList_collapseCount_matchCount(const Ref<foundListData>&, int, int) {}
bool gameViewController::hasMultiWordBonus(const foundListData&) const { return false; }
bool gameViewController::wasAllBlanks(const foundListData&) const { return false; }
void gameViewController::addLevelSpacer() {}
void gameViewController::updateFoundWordDisplay() {}
void gameViewController::clearWordTube() {}
int gameViewController::numWordsFormedThisGame() const { return 0; }
void gameViewController::sendAnalyticsStats(const std::string&) {}
