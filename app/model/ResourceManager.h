#pragma once
// The settings object, as far as the game records and the games in progress read it: the
// selected game type, the level a new game starts at, two tuning values of the selected set,
// its level table and the cumulative counters that the leaderboards receive. The settings
// object's start-up, storage and the rest of its values are its own file's business.
#include <vector>

#include "NSObject.h"
#include "model/levelData.h"

class ResourceManager : public NSObject {
 public:
  // The one settings object; null before start-up has made it.
  static Ref<ResourceManager> instance();

  std::string className() const override { return "ResourceManager"; }

  // Makes level n (0-based) of the level table the current level.
  void setCurLevel(int n) { curLevel = n; }

  int preferencesSelected = 5;
  int startAtLevel = 1;
  int curLevel = 0;
  int swapBonusThreshhold = 0;
  int gigawattInterval = 0;
  int numPointsScoredCum = 0;
  int numWordsFormedCum = 0;
  int numPalindromesCum = 0;
  int numGamesCompletedCum = 0;
  std::vector<Ref<levelData>> levelList;
};

extern Ref<ResourceManager> g_ResManager;
