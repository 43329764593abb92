#pragma once
// The settings object, as far as the game records and the games in progress read it: the
// selected game type, the level a new game starts at, the tuning set with its level table, the
// values of the current level and the player's running totals. Its start-up, storage and the
// rest of its values belong to the settings object's own work, which replaces this file.
#include "NSObject.h"
#include "model/CumulativeCounters.h"
#include "model/LevelState.h"
#include "model/PreferenceSet.h"

class ResourceManager : public NSObject {
 public:
  // Makes the settings object and keeps it in g_ResManager; every later call does nothing.
  static void initialize();
  // g_ResManager: null before initialize().
  static Ref<ResourceManager> instance();
  // Lets the settings object go (tests).
  static void end();

  std::string className() const override { return "ResourceManager"; }

  void setCurLevel(int n) { level.setCurLevel(n); }
  // Enters a finished game's score under the game's own type.
  void registerHighScore_highestLevel(int score, int highestLevel, int gameType);

  int startAtLevel = 1;
  CumulativeCounters counters;
  // The game type whose tuning set is loaded; 0 until start-up selects one.
  int preferencesSelected = 0;
  PreferenceSet tuning;
  // The current level of tuning.levelList.
  LevelState level{tuning.levelList};
};

extern Ref<ResourceManager> g_ResManager;
