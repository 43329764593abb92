#include "model/ResourceManager.h"

#include "model/HighScoreList.h"

Ref<ResourceManager> g_ResManager;

void ResourceManager::initialize() {
  if (!g_ResManager) g_ResManager = std::make_shared<ResourceManager>();
}

Ref<ResourceManager> ResourceManager::instance() { return g_ResManager; }

void ResourceManager::end() { g_ResManager.reset(); }

void ResourceManager::registerHighScore_highestLevel(int score, int highestLevel, int gameType) {
  HighScoreList list = HighScoreList::load();
  list.registerHighScore(score, highestLevel, gameType);
}
