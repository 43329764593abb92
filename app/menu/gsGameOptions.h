#pragma once
// The developer options overlay, for now only its frame and its way out: the screen manager
// builds one for every preference set and shows it over the game on request; its done action
// asks the manager to take it away. The tuning rows arrive with the settings screens' work.
#include "shell/GameState.h"

class gsGameOptions : public GameState {
 public:
  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;
  void doDone();
  std::string className() const override { return "gsGameOptions"; }
};
