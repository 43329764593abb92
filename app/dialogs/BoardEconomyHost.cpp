/*
 * Connects the economy's host interface to the game the dialog manager currently holds. The game
 * is looked up on every call and not kept here, so a change of game needs no update. With no game
 * the panel is null and setting the busy flag does nothing.
 */
#include "dialogs/BoardEconomyHost.h"

#include "board/gameViewController.h"
#include "dialogs/dialogManager.h"
#include "common/passthroughView.h"

bool BoardEconomyHost::hasGame() const { return dialogManager::instance()->game() != nullptr; }

Ref<UIView> BoardEconomyHost::panelView() const {
  const Ref<gameViewController> game = dialogManager::instance()->game();
  return game ? Ref<UIView>(game->panelView) : nullptr;
}

void BoardEconomyHost::setGameBusy(bool busy) {
  if (const Ref<gameViewController> game = dialogManager::instance()->game()) game->busy = busy;
}

bool BoardEconomyHost::showScreen_withParams(int screen, const Dictionary& params) {
  // A negative number names no screen; it must not wrap into a large unsigned one.
  if (screen < 0) return false;
  return dialogManager::instance()->showScreen_withParams(static_cast<unsigned>(screen), Value(params));
}

void BoardEconomyHost::install() { EconomyHost::install(std::make_shared<BoardEconomyHost>()); }
