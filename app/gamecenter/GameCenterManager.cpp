#include "gamecenter/GameCenterManager.h"

#include "model/ResourceManager.h"

Ref<GameCenterManager> g_GCManager;

namespace {
constexpr const char* kIdentifierPrefix = "grp.";
constexpr int kNormalGame = 5;
}  // namespace

void GameCenterManager::initialize() {
  if (!g_GCManager) g_GCManager = std::make_shared<GameCenterManager>();
}

Ref<GameCenterManager> GameCenterManager::instance() {
  initialize();
  return g_GCManager;
}

void GameCenterManager::end() { g_GCManager.reset(); }

void GameCenterManager::reportAchievement(const std::string& name) {
  const int selected = g_ResManager ? g_ResManager->preferencesSelected : 0;
  if (selected != kNormalGame && name != "BrokenChallengeCompleted") return;
  const std::string identifier = kIdentifierPrefix + name;
  if (!completedAchievements_.insert(identifier).second) return;
  pendingAchievements.push_back(identifier);
}

void GameCenterManager::reportScore_leaderBoard(int value, const std::string& name) {
  pendingScores.push_back({kIdentifierPrefix + name, value});
}

void GameCenterManager::endTurnWithGameData_isSubTurn(const Data&, bool) {}

void GameCenterManager::endGameWithGameData_didWin(const Data&, bool) {}

void GameCenterManager::quitGameWithGameData(const Data&) {}
