#pragma once
// The board screen as the application shell reaches it: the base of every game-type
// controller. The board subsystem gives it its whole behaviour; the shell only starts a game,
// hands a two-player controller its match, and sends the two menu commands.
#include <string>

#include "UIViewController.h"
#include "Value.h"

class gameViewController : public UIViewController {
 public:
  virtual void launchGame() {}
  virtual void doMenu() {}
  virtual void launchTutorialInGame() {}
  // The two-player controllers keep the match they show.
  virtual void setMatchID(const std::string&) {}
  virtual Value numDifferentSpecialTilesOnBoard() { return {}; }
  virtual Value GameScenario() { return {}; }
  std::string className() const override { return "gameViewController"; }
};
