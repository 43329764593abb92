#include "GKLeaderboardViewController.h"

#include <map>

#include "GKService.h"
#include "GKStore.h"

const std::vector<std::string>& GKLeaderboardViewController::categories() {
  static const std::vector<std::string> list = {
      "grp.highScore", "grp.brokenChallengeHighScore", "grp.TotalPointsScored", "grp.TotalWordsWelded",
      "grp.TotalPalindromesWelded", "grp.BiggestWordScore", "grp.WordQuotasCompleted", "grp.8letterWordVuro",
      "grp.ToxicTileVuro", "grp.sandboxTotalWordsVorlix", "grp.sandboxHighestWordScore", "grp.stat2Pwins"};
  return list;
}

Ref<GKLeaderboardViewController> GKLeaderboardViewController::create(Done onDone) {
  auto panel = std::make_shared<GKLeaderboardViewController>();
  panel->setUp("Leaderboards", std::move(onDone));
  panel->init();
  return panel;
}

void GKLeaderboardViewController::loadRows() {
  auto rows = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  const WeakRef<GKLeaderboardViewController> weak =
      std::static_pointer_cast<GKLeaderboardViewController>(shared_from_this());
  GKService::shared().perform(
      [rows](GKStore& s) {
        for (const auto& category : categories()) {
          const auto scores = s.scores(category);
          if (scores.empty()) continue;
          const auto alias = s.aliases({scores.front().playerID});
          const std::string who = alias.empty() ? scores.front().playerID : alias.begin()->second;
          rows->push_back({category.substr(4) + "  (" + who + ")", std::to_string(scores.front().value)});
        }
      },
      [weak, rows](const Ref<NSError>&) {
        if (const auto self = weak.lock()) self->setRows(*rows);
      });
}
