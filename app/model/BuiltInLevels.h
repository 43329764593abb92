#pragma once
// The level tables built into the game, one per preference set (set s serves game type s + 1:
// sandbox, broken-tile challenge, two-player, reverse, normal), the letter-weight rows they
// draw from and the letter tiers shared by every level.
#include <array>
#include <vector>

#include "Ref.h"
#include "model/levelData.h"

class BuiltInLevels {
 public:
  static constexpr int kSets = 5;

  // Levels in the table of set s (0-4); 0 for any other s.
  static int levelCount(int set);
  // New level records of set s, level 0 first; empty for a set outside 0-4.
  static std::vector<Ref<levelData>> makeLevelList(int set);

  // Score tier 1-4 of the letters 'a'-'z', the same in every set and level.
  static const std::array<int, levelData::kLetters>& letterTiers();
  // The weights the level editor resets a level to (they sum to 100).
  static const std::array<float, levelData::kLetters>& defaultLetterWeights();
};
