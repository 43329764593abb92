#pragma once
// The game's side of Game Center, as far as the game records and the games in progress use it:
// leaderboard scores, kept in the order reported for the service to send once it is connected,
// and the turns of two-player matches, which do nothing while no match is open.
#include <string>
#include <vector>

#include "NSObject.h"
#include "Value.h"

class GameCenterManager : public NSObject {
 public:
  // Makes the one manager and keeps it in g_GCManager; every later call does nothing.
  static void initialize();
  // The manager, made on first use: finished saved games are reported before start-up reaches
  // initialize(), and a report must never find no manager.
  static Ref<GameCenterManager> instance();
  // Lets the manager go (tests).
  static void end();

  std::string className() const override { return "GameCenterManager"; }

  // The value as a score of the leaderboard "grp." + name.
  void reportScore_leaderBoard(int value, const std::string& name);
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
};

extern Ref<GameCenterManager> g_GCManager;
