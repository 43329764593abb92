#include "gamecenter/GameCenterManager.h"

Ref<GameCenterManager> g_GCManager;

void GameCenterManager::initialize() {
  if (!g_GCManager) g_GCManager = std::make_shared<GameCenterManager>();
}

Ref<GameCenterManager> GameCenterManager::instance() {
  initialize();
  return g_GCManager;
}

void GameCenterManager::end() { g_GCManager.reset(); }

void GameCenterManager::reportScore_leaderBoard(int value, const std::string& name) {
  pendingScores.push_back({"grp." + name, value});
}

// No match is open yet: the turn calls go nowhere.
void GameCenterManager::endTurnWithGameData_isSubTurn(const Data&, bool) {}
void GameCenterManager::endGameWithGameData_didWin(const Data&, bool) {}
void GameCenterManager::quitGameWithGameData(const Data&) {}
