#include "board/normalGameController.h"

#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;
}  // namespace

Ref<normalGameController> normalGameController::create() {
  auto screen = std::make_shared<normalGameController>();
  screen->init();
  return screen;
}

void normalGameController::doPLAY_newGame() {
  // The special-swap displays hide again until the levels unlock them anew. The stored copy
  // of the flags keeps what it had: it changes only when a flag is next turned on.
  for (int flag = 0; flag < unveiling::kSpecialSwapFlags; ++flag) enableDisplay[flag] = 0;
  updateEnableDisplayState();
  gameViewController::doPLAY_newGame();
  std::function<void()> onClose;
  auto self = std::static_pointer_cast<normalGameController>(shared_from_this());
  if (g_ResManager && g_ResManager->startAtLevel == 1) onClose = [self] { self->launchTutorial(); };
  showDialog(restartingNewGame ? kRestartPanel : kNewGamePanel, newGameParameters(), std::move(onClose), {}, false);
}

int normalGameController::loadBoard(const Ref<gameStateModel>& game) {
  const int result = gameViewController::loadBoard(game);
  clearMines();
  return result;
}
