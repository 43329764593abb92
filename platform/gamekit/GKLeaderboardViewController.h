#pragma once
// The leaderboard panel: every leaderboard the game reports to, with its best score and who
// made it.
#include "GKListPanel.h"

class GKLeaderboardViewController : public GKListPanel {
 public:
  static Ref<GKLeaderboardViewController> create(Done onDone);
  std::string className() const override { return "GKLeaderboardViewController"; }

  // The categories listed, in the order shown.
  static const std::vector<std::string>& categories();

 protected:
  void loadRows() override;
};
