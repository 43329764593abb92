/*
 * Turns the common board screen into an endless game by overriding the places where that screen
 * would charge, limit or finish play. Swaps are granted without cost, and the game-over check
 * holds the level within the list and answers no. Welded words add to a sandbox counter on top of
 * the usual statistics, and cleanUp sends that total to a leaderboard.
 */
#include "board/sandboxGameController.h"

#include "board/BoardServices.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "board/DialogNumbers.h"

Ref<sandboxGameController> sandboxGameController::create() {
  auto screen = std::make_shared<sandboxGameController>();
  screen->init();
  return screen;
}

void sandboxGameController::doPLAY_newGame() {
  gameViewController::doPLAY_newGame();
  showDialog(dialognumber::kSandboxIntro, newGameParameters(), {}, {}, false);
}

int sandboxGameController::loadBoard(const Ref<gameStateModel>& game) {
  const int result = gameViewController::loadBoard(game);
  clearMines();
  return result;
}

bool sandboxGameController::checkForGameOver() {
  // Past the last level the game stays on it and goes on.
  const int levels = static_cast<int>(g_ResManager->tuning.levelList.size());
  // Levels count from 0: with 30 in the list, 30 goes back to 29. The reverse game begins its next
  // level only because this returns false.
  if (gsm->curLevel >= levels) gsm->setCurLevel(levels - 1);
  return false;
}

bool sandboxGameController::useSwap(int) { return true; }

// The requested number is ignored.
void sandboxGameController::setNumSuperSwaps(int) { keepOwnSuperSwapsAtZero(); }

int sandboxGameController::numSuperSwaps() const { return gsm ? gsm->numSuperSwaps : 0; }

// Whatever number is asked for, the base receives 1.
void sandboxGameController::setNumApocalypseSwaps(int) { gameViewController::setNumApocalypseSwaps(1); }

void sandboxGameController::addWordToList_collapseCount_matchCount(const Ref<foundListData>& word, int collapseCount,
                                                                   int matchCount) {
  // A welded word comes with a negative match count.
  if (matchCount < 0) g_ResManager->counters.numWordsFormedCum_sandbox += 1;
  gameViewController::addWordToList_collapseCount_matchCount(word, collapseCount, matchCount);
}

void sandboxGameController::cleanUp() {
  // The highest word score is read from the game, so without one neither score is reported.
  if (gsm) {
    board::reportScore(g_ResManager->counters.numWordsFormedCum_sandbox, "sandboxTotalWordsVorlix");
    board::reportScore(gsm->stat_highestScoredWord(), "sandboxHighestWordScore");
  }
  AnalyticsFacade::logEvent("Played Sandbox Game");
  gameViewController::cleanUp();
}
