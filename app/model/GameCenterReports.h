#pragma once
// What the model tells Game Center: scores, achievements, and the turns and ends of two-player
// matches. Game Center's manager sets itself here when it starts and takes itself away when it
// ends; until then (and in a game that runs without it) there is none and reports are dropped.
#include <string>

#include "Ref.h"
#include "Value.h"

class GameCenterReports {
 public:
  virtual ~GameCenterReports() = default;
  virtual void reportScore_leaderBoard(int value, const std::string& name) = 0;
  virtual void reportAchievement(const std::string& name) = 0;
  virtual void endTurnWithGameData_isSubTurn(const Data& data, bool isSubTurn, const std::string& matchID) = 0;
  virtual void endGameWithGameData_didWin(const Data& data, bool didWin, const std::string& matchID) = 0;
  virtual void quitGameWithGameData(const Data& data, const std::string& matchID) = 0;
  // The games in progress were handed over to be saved: every move ends so.
  virtual void gamesSaved() {}

  // The manager in use; null when none is.
  static Ref<GameCenterReports> current();
  static void install(Ref<GameCenterReports> reports);
};
