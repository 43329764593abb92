/*
 * Adapts the base board screen by letting its start and load steps run first, then adding dialogs
 * or stripping mines from the result.
 */
#include "board/brokenGameController.h"

#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
}  // namespace

Ref<brokenGameController> brokenGameController::create() {
  auto screen = std::make_shared<brokenGameController>();
  screen->init();
  return screen;
}

void brokenGameController::doPLAY_newGame() {
  gameViewController::doPLAY_newGame();
  // The dialog manager queues the two: the introduction follows the panel.
  if (g_ResManager->startAtLevel == 1) showDialog(kNewGamePanel, newGameParameters(), {}, {}, false);
  showDialog(kBrokenChallengeIntro);
}

int brokenGameController::loadBoard(const Ref<gameStateModel>& game) {
  const int result = gameViewController::loadBoard(game);
  // Must follow the base load, because it clears the marks on the tiles of the loaded game.
  clearMines();
  return result;
}

// The requested count is ignored, so passing 3 still leaves 0.
void brokenGameController::setNumSuperSwaps(int) { keepOwnSuperSwapsAtZero(); }

// Answers 0 while no game is loaded.
int brokenGameController::numSuperSwaps() const { return gsm ? gsm->numSuperSwaps : 0; }
