/*
 * Checks how the current level sets word quotas, letter draws and the spacing of special tiles.
 * Tests load a built-in level set through the fixture, make a level current, then read or
 * overwrite the live values. Special tiles work by counters: updateIntervals advances them once
 * per tile, and isThisTileSpecial then says whether a due kind may go on the given letter. The
 * update must come before the question, or the counts are off by one. Where the code draws at
 * random, the tests repeat it and check ranges or exclusions.
 */
#include <gtest/gtest.h>

#include <set>

#include "TempContainer.h"
#include "model/BuiltInLevels.h"
#include "model/LevelState.h"

namespace {

class LevelStateTest : public ::testing::Test {
 protected:
  void use(int set) {
    levels = BuiltInLevels::makeLevelList(set);
    level.setCurLevel(0);
  }
  // Only the given kind has an interval; every counter starts at 0.
  void onlyInterval(int LevelState::*field, int interval) {
    // An interval of -1 turns a kind off, so a special tile found later can only be of the kind
    // under test.
    for (int LevelState::*f : {&LevelState::percentDoubleWord, &LevelState::percentTripleWord,
                               &LevelState::percentQuadrupleWord, &LevelState::anchorTileInterval,
                               &LevelState::superAnchorTileInterval, &LevelState::toxicTileInterval})
      level.*f = -1;
    level.*field = interval;
    level.specialTileIntervals.fill(0);
  }
  // Counts tiles until the first special of any kind, giving every tile this letter.
  int tilesUntilSpecial(char letter, int gameType, int swaps, int* kind) {
    for (int tiles = 1; tiles < 1000; ++tiles) {
      // Advancing before asking makes the first tile count as 1, the basis of the expected 21 and
      // 22.
      level.updateIntervals();
      *kind = level.isThisTileSpecial(letter, gameType, swaps);
      if (*kind) return tiles;
    }
    // The cap ends the loop when a kind never comes due; -1 matches no expected count.
    return -1;
  }

  TempContainer container;
  std::vector<Ref<levelData>> levels;
  // Built over a list that is still empty, yet it sees what use() assigns later, so it refers to
  // this vector. The vector must therefore be declared before it.
  LevelState level{levels};
};

TEST_F(LevelStateTest, LevelIndexPastTheEndMakesTheLastLevelCurrent) {
  use(4);
  // Set 4 has 30 levels, so the last index is 29; a negative index ends there as well.
  for (int n : {99, 30, -1}) {
    level.setCurLevel(n);
    EXPECT_EQ(level.curLevel, 29) << n;
  }
  level.setCurLevel(2);
  EXPECT_EQ(level.curLevel, 2);
  EXPECT_EQ(level.numWordsNextLevel, 14);
  EXPECT_EQ(level.letterWeights(), levels[2]->letterWeights.data());
}

TEST_F(LevelStateTest, MetaLevelQuotaIsKeptThroughTheMetaLevel) {
  use(4);
  level.setCurLevel(2);
  // Level 2 asks for 14 words and level 3 for 11, together 25. The quota must stay 25 on moving to
  // level 3 instead of shrinking to what that level adds.
  EXPECT_EQ(level.numWordsNextMetaLevel, 25);
  level.setCurLevel(3);
  EXPECT_EQ(level.numWordsNextMetaLevel, 25);
  level.setCurLevel(0);
  EXPECT_EQ(level.numWordsNextMetaLevel, 20);
  level.setCurLevel(28);
  EXPECT_EQ(level.numWordsNextMetaLevel, 34 + 65);
}

TEST_F(LevelStateTest, MetaLevelCounts) {
  struct Case {
    int set, metaLevels;
  };
  for (const Case c : {Case{4, 15}, Case{1, 10}, Case{0, 1}, Case{3, 12}, Case{2, 1}}) {
    use(c.set);
    EXPECT_EQ(level.calcNumMetaLevels(), c.metaLevels) << c.set;
  }
  levels.clear();
  EXPECT_EQ(level.calcNumMetaLevels(), 1);
  level.setCurLevel(3);  // an empty list changes nothing
  EXPECT_EQ(level.curLevel, 0);
}

TEST_F(LevelStateTest, LastLevelPlayedIsTheStartOfItsMetaLevel) {
  use(4);
  struct Case {
    int level, expected;
  };
  // Meta levels of this set span two levels, so 7 goes back to 6 and 1 to 0.
  for (const Case c : {Case{7, 6}, Case{6, 6}, Case{1, 0}, Case{0, 0}, Case{2, 2}, Case{29, 28}}) {
    level.curLevel = c.level;
    EXPECT_EQ(level.getLastLevelPlayed(false), c.expected) << c.level;
  }
  // With true the level comes from the stored default: 9 is rounded down to 8, while values
  // outside the list, 30 and -4, give 0.
  for (const Case c : {Case{9, 8}, Case{30, 0}, Case{-4, 0}}) {
    TempContainer::defaults().setInteger_forKey(c.level, "lastLevelPlayed");
    EXPECT_EQ(level.getLastLevelPlayed(true), c.expected) << c.level;
  }
}

TEST_F(LevelStateTest, LetterDrawWalksTheRunningWeights) {
  use(4);
  level.setCurLevel(2);  // row D2 sums to 99.8 percent and gives j and q no weight
  struct Case {
    float r;
    char letter;
  };
  // Draws count in thousandths of a percent. The weight 7.06 gives a the draws 0 to 7059, and 7060
  // is the first for b. Draws from 99800 up lie past the row's sum and fall to z.
  const Case cases[] = {{0, 'a'}, {7059, 'a'}, {7060, 'b'}, {99799, 'z'}, {99800, 'z'}, {99999, 'z'}};
  for (const Case& c : cases) EXPECT_EQ(level.letterForDraw(c.r), c.letter) << c.r;
  levels[2]->letterWeights[0] = 0;  // the first letter with a weight wins a draw of 0
  EXPECT_EQ(level.letterForDraw(0), 'b');
  // Puts back the weight zeroed above, so the random draws use the row as it was.
  levels[2]->letterWeights[0] = 7.06f;
  for (int i = 0; i < 3000; ++i) {
    const char c = level.anyLetter();
    EXPECT_TRUE(c != 'j' && c != 'q') << c;
  }
}

TEST_F(LevelStateTest, DrawsWithoutVowelsNeverGiveOne) {
  use(4);
  std::set<char> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(level.getRandomChar_useVowels(' ', false));
  for (char v : {'a', 'e', 'i', 'o', 'u'}) EXPECT_FALSE(seen.contains(v)) << v;
  // Counts y as a consonant: it must still turn up when vowels are left out.
  EXPECT_TRUE(seen.contains('y'));
}

TEST_F(LevelStateTest, DoubleWordTilesFollowTheirIntervalAndRestartWithNoise) {
  use(4);
  onlyInterval(&LevelState::percentDoubleWord, 20);
  int kind = 0;
  // The counter must pass 20: the 21st tile carries it; then it restarts at -1 (the noise of a
  // fresh level), so 22 tiles later; after that from -7 to 7.
  EXPECT_EQ(tilesUntilSpecial('e', 5, 0, &kind), 21);
  EXPECT_EQ(kind, LevelState::kDoubleWord);
  EXPECT_EQ(level.specialTileIntervals[LevelState::kDouble], -1);
  EXPECT_EQ(tilesUntilSpecial('e', 5, 0, &kind), 22);
  for (int i = 0; i < 50; ++i) {
    const int restart = level.specialTileIntervals[LevelState::kDouble];
    ASSERT_GE(restart, -7);
    ASSERT_LE(restart, 7);
    // The counter has to climb from its restart value to 21: a restart of -7 takes 28 tiles, one
    // of 7 takes 14.
    EXPECT_EQ(tilesUntilSpecial('e', 5, 0, &kind), 21 - restart);
  }
}

TEST_F(LevelStateTest, LetterTiersDecideWhichKindsATileMayCarry) {
  use(4);
  struct Case {
    const char* name;
    int LevelState::*interval;
    char letter;
    int gameType, curLevel, swaps;
    int expected;  // the kind given on the first due tile, or 0 when it is held back
  };
  const Case cases[] = {
      {"toxic never on a tier-1 letter", &LevelState::toxicTileInterval, 'a', 5, 24, 0, 0},
      {"toxic on a tier-2 letter", &LevelState::toxicTileInterval, 'd', 5, 24, 0, LevelState::kToxic},
      {"no anchor on tier 4 in the broken-tile game", &LevelState::anchorTileInterval, 'z', 2, 20, 0, 0},
      {"no anchor on tier 4 before level 14", &LevelState::anchorTileInterval, 'q', 5, 13, 0, 0},
      {"anchor on tier 4 from level 14", &LevelState::anchorTileInterval, 'q', 5, 14, 0, LevelState::kAnchor},
      {"anchor on tier 3", &LevelState::anchorTileInterval, 'b', 2, 0, 0, LevelState::kAnchor},
      {"no super anchor on tier 4 before level 16", &LevelState::superAnchorTileInterval, 'x', 5, 15, 0, 0},
      {"super anchor on tier 4 from level 16", &LevelState::superAnchorTileInterval, 'x', 5, 16, 0,
       LevelState::kSuperAnchor},
      {"two-player double word needs two swaps", &LevelState::percentDoubleWord, 'e', 3, 0, 1, 0},
      {"two-player double word", &LevelState::percentDoubleWord, 'e', 3, 0, 2, LevelState::kDoubleWord},
      {"two-player triple word only on rare letters", &LevelState::percentTripleWord, 'e', 3, 0, 5, 0},
      {"two-player triple word on a rare letter", &LevelState::percentTripleWord, 'j', 3, 0, 5,
       LevelState::kTripleWord},
      {"triple word on any letter elsewhere", &LevelState::percentTripleWord, 'e', 5, 0, 0, LevelState::kTripleWord},
  };
  for (const Case& c : cases) {
    onlyInterval(c.interval, 3);
    // Assigned directly because setCurLevel would load new intervals and counters over those just
    // set.
    level.curLevel = c.curLevel;
    // Three updates bring the counter to 3, equal to the interval and not yet past it; the fourth
    // makes the kind due.
    for (int i = 0; i < 3; ++i) level.updateIntervals();
    EXPECT_EQ(level.isThisTileSpecial(c.letter, c.gameType, c.swaps), 0) << c.name << ": not due yet";
    level.updateIntervals();
    EXPECT_EQ(level.isThisTileSpecial(c.letter, c.gameType, c.swaps), c.expected) << c.name;
  }
}

TEST_F(LevelStateTest, AHeldBackKindGoesToTheNextAllowedTile) {
  use(4);
  onlyInterval(&LevelState::toxicTileInterval, 2);
  for (int i = 0; i < 3; ++i) level.updateIntervals();
  // A refusal leaves the counter alone, so with no further update the kind is still due for t.
  // Once placed, toxic restarts at exactly 0, without noise.
  EXPECT_EQ(level.isThisTileSpecial('e', 5, 0), 0);
  EXPECT_EQ(level.isThisTileSpecial('o', 5, 0), 0);
  EXPECT_EQ(level.isThisTileSpecial('t', 5, 0), LevelState::kToxic);
  EXPECT_EQ(level.specialTileIntervals[LevelState::kToxicCounter], 0);
}

TEST_F(LevelStateTest, CountersStartInsideTheirIntervalAndToxicAtZero) {
  use(4);
  // Starting counters are random, so several rounds are needed to test their bounds.
  for (int round = 0; round < 20; ++round) {
    level.setCurLevel(24);
    EXPECT_GE(level.specialTileIntervals[LevelState::kDouble], 0);
    EXPECT_LT(level.specialTileIntervals[LevelState::kDouble], 30);
    EXPECT_LT(level.specialTileIntervals[LevelState::kAnchorCounter], 6);
    EXPECT_EQ(level.specialTileIntervals[LevelState::kToxicCounter], 0);
    for (int noise : level.specialTileIntervalNoise) EXPECT_EQ(noise, -1);
  }
}

TEST_F(LevelStateTest, EditorCopiesBetweenLiveValuesAndRecords) {
  use(4);
  level.setCurLevel(3);
  level.useLevelDefaults();  // nothing stored yet: nothing changes
  EXPECT_EQ(level.numWordsNextLevel, 11);
  level.storeLevelDefaults();
  level.swapCount = 77;
  level.resetLetterWeights();
  // The reset reaches the level record at once, before saveLevelState, whereas the changed
  // swapCount gets there only through that call.
  EXPECT_EQ(levels[3]->letterWeights, BuiltInLevels::defaultLetterWeights());
  level.saveLevelState();
  EXPECT_EQ(levels[3]->swapCount, 77);
  // Brings back the stored copy in both places: the live swapCount returns to 0 and the record
  // regains its built-in weights.
  level.useLevelDefaults();
  EXPECT_EQ(level.swapCount, 0);
  EXPECT_EQ(levels[3]->letterWeights, BuiltInLevels::makeLevelList(4)[3]->letterWeights);
}

}  // namespace
