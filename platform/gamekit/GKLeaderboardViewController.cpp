/*
 * Lists one row for each board that has scores, pairing its title and the leading player with the
 * score. The table below drives both the rows and categories(), so its order is the order on
 * screen and a new entry appears in both. The rows are gathered in a store job and reach the panel
 * through setRows().
 */
#include "GKLeaderboardViewController.h"

#include <map>

#include "GKService.h"
#include "GKStore.h"

namespace {
// Every leaderboard the game reports to, in the order shown, with the title a player reads.
constexpr struct {
  const char* category;
  const char* title;
} kBoards[] = {
    {"grp.highScore", "High Score"},
    {"grp.brokenChallengeHighScore", "Broken Tile Challenge"},
    {"grp.TotalPointsScored", "Total Points Scored"},
    {"grp.TotalWordsWelded", "Total Words Welded"},
    {"grp.TotalPalindromesWelded", "Palindromes Welded"},
    {"grp.BiggestWordScore", "Biggest Word Score"},
    {"grp.WordQuotasCompleted", "Word Quotas Completed"},
    {"grp.8letterWordVuro", "8-Letter Words Welded"},
    {"grp.ToxicTileVuro", "Toxic Tiles Welded"},
    {"grp.sandboxTotalWordsVorlix", "Sandbox Words Welded"},
    {"grp.sandboxHighestWordScore", "Sandbox Best Word"},
    {"grp.stat2Pwins", "Two-Player Wins"},
};
}  // namespace

const std::vector<std::string>& GKLeaderboardViewController::categories() {
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> ids;
    for (const auto& board : kBoards) ids.emplace_back(board.category);
    return ids;
  }();
  return list;
}

Ref<GKLeaderboardViewController> GKLeaderboardViewController::create(Done onDone) {
  auto panel = std::make_shared<GKLeaderboardViewController>();
  // The heading and the callback are set before init(), so they are in place before any view is
  // built.
  panel->setUp("Leaderboards", std::move(onDone));
  panel->init();
  return panel;
}

void GKLeaderboardViewController::loadRows() {
  auto rows = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  // A weak reference, so that a load under way does not keep a closed panel alive; its rows are
  // then dropped.
  const WeakRef<GKLeaderboardViewController> weak =
      std::static_pointer_cast<GKLeaderboardViewController>(shared_from_this());
  GKService::shared().perform(
      [rows](GKStore& s) {
        for (const auto& board : kBoards) {
          const auto scores = s.scores(board.category);
          if (scores.empty()) continue;
          const auto alias = s.aliases({scores.front().playerID});
          // A player without an alias in the store is shown by player ID.
          const std::string who = alias.empty() ? scores.front().playerID : alias.begin()->second;
          rows->push_back({std::string(board.title) + "  (" + who + ")", std::to_string(scores.front().value)});
        }
      },
      [weak, rows](const Ref<NSError>&) {
        if (const auto self = weak.lock()) self->setRows(*rows);
      });
}
