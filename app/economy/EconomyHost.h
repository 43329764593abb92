#pragma once
// What the economy's screens need of the dialog system and of the game screen, which are
// built in their own subsystems: the game screen registered with the dialog manager (with its
// panel view and busy flag), and opening a numbered dialog screen. The dialog system installs
// its own host when it starts; until then (and in a build without it) there is no game and no
// dialog opens, so the power plant and the store cover the window.
#include <memory>

#include "Ref.h"
#include "Value.h"

class UIView;

class EconomyHost {
 public:
  virtual ~EconomyHost() = default;

  // Whether a game screen is registered with the dialog manager.
  virtual bool hasGame() const { return false; }
  // The game screen's view that hosts panels; null without a game.
  virtual Ref<UIView> panelView() const { return nullptr; }
  // The game screen's busy flag: set while a panel covers the game.
  virtual void setGameBusy(bool) {}
  // Queues dialog screen `screen` with its parameters; yes when queued.
  virtual bool showScreen_withParams(int, const Dictionary&) { return false; }

  // The host in use; a plain one (no game, no dialogs) until another is installed.
  static EconomyHost& current();
  // nullptr puts the plain host back.
  static void install(std::shared_ptr<EconomyHost> host);
};
