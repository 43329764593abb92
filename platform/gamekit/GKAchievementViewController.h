#pragma once
// The achievement panel: the local player's achievements, titled from the game's list, with
// how far each is done.
#include "GKListPanel.h"

class GKAchievementViewController : public GKListPanel {
 public:
  static Ref<GKAchievementViewController> create(Done onDone);
  std::string className() const override { return "GKAchievementViewController"; }

 protected:
  void loadRows() override;
};
