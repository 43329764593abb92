#pragma once
// Game Center as the game records and the games in progress use it: scores for the
// leaderboards, and the turns and endings of two-player matches, each carrying the match data.
// Sign-in, the turn queue and the matches themselves come with the Game Center services.
#include <cstdint>
#include <string>

#include "NSObject.h"
#include "Value.h"

class GameCenterManager : public NSObject {
 public:
  // The one manager; null until start-up has made it.
  static Ref<GameCenterManager> instance();

  std::string className() const override { return "GameCenterManager"; }

  // Submits a score to the leaderboard "grp." + name.
  virtual void reportScore_leaderBoard(std::int32_t value, const std::string& leaderBoard);
  // Sends the match data as the local player's turn.
  virtual void endTurnWithGameData_isSubTurn(const Data& matchData, bool isSubTurn);
  // Ends the match with the local player as winner (or loser).
  virtual void endGameWithGameData_didWin(const Data& matchData, bool didWin);
  // The local player resigns from the match.
  virtual void quitGameWithGameData(const Data& matchData);
};

extern Ref<GameCenterManager> g_GCManager;
