#pragma once
// The game's side of Game Center: leaderboard scores, achievements and the turns of two-player
// matches. So far it only keeps what the game reports, in the order reported, for the service
// to send once it is connected; there is no match to take turns in yet, so the turn calls do
// nothing.
#include <set>
#include <string>
#include <vector>

#include "NSObject.h"
#include "Value.h"

class GameCenterManager : public NSObject {
 public:
  // Makes the one manager and keeps it in g_GCManager; every later call does nothing.
  static void initialize();
  // The manager, made on first use: the saved games are loaded, and finished ones reported,
  // before start-up reaches initialize(), and a report must never find no manager.
  static Ref<GameCenterManager> instance();
  // Lets the manager go; the next instance() makes a fresh one (tests).
  static void end();

  std::string className() const override { return "GameCenterManager"; }

  // 100 percent of the achievement "grp." + name. Achievements belong to the normal game: none
  // is reported while another game type is selected, except "BrokenChallengeCompleted", and
  // one already reported is not reported again.
  void reportAchievement(const std::string& name);
  // The value as a score of the leaderboard "grp." + name.
  void reportScore_leaderBoard(int value, const std::string& name);

  // The turn calls act only while the local player is the current participant of the current
  // match; with no match open they do nothing.
  void endTurnWithGameData_isSubTurn(const Data& data, bool isSubTurn);
  void endGameWithGameData_didWin(const Data& data, bool didWin);
  void quitGameWithGameData(const Data& data);

  struct ScoreReport {
    std::string leaderboard;
    int value;
    friend bool operator==(const ScoreReport&, const ScoreReport&) = default;
  };
  // What has been reported and not yet sent, oldest first.
  std::vector<ScoreReport> pendingScores;
  std::vector<std::string> pendingAchievements;

 private:
  std::set<std::string> completedAchievements_;
};

extern Ref<GameCenterManager> g_GCManager;
