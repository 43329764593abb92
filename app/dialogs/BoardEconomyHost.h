#pragma once
// The economy's screens reach the game screen through the dialog manager: the registered game
// gives its panel view and busy flag, and numbered dialogs open through the manager's queue.
#include "economy/EconomyHost.h"

class BoardEconomyHost final : public EconomyHost {
 public:
  bool hasGame() const override;
  Ref<UIView> panelView() const override;
  void setGameBusy(bool busy) override;
  bool showScreen_withParams(int screen, const Dictionary& params) override;

  // Installs this host as the economy's; called once at start-up.
  static void install();
};
