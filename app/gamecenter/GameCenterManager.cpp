#include "gamecenter/GameCenterManager.h"

Ref<GameCenterManager> g_GCManager;

Ref<GameCenterManager> GameCenterManager::instance() { return g_GCManager; }

// Game Center is not reachable yet: the calls are accepted and go nowhere.
void GameCenterManager::reportScore_leaderBoard(std::int32_t, const std::string&) {}
void GameCenterManager::endTurnWithGameData_isSubTurn(const Data&, bool) {}
void GameCenterManager::endGameWithGameData_didWin(const Data&, bool) {}
void GameCenterManager::quitGameWithGameData(const Data&) {}
