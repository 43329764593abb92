/*
 * Checks the level lists that BuiltInLevels makes for set indices 0 to 4, with the letter scores
 * the levels share and the default letter weights. Each test asks for its own lists and keeps no
 * state for the next one, so the tests can run in any order. Sets and levels are indexed from 0,
 * so the last of 30 levels is level 29. Most sets are sampled at chosen levels, while the reverse
 * set, index 3, is compared level by level against rows written out here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

#include "model/BuiltInLevels.h"

namespace {

// The start value must be a float: accumulate adds in the type of that argument, so a plain 0
// would cut the fraction off after each addition.
float weightSum(const levelData& l) { return std::accumulate(l.letterWeights.begin(), l.letterWeights.end(), 0.0f); }

TEST(BuiltInLevelsTest, LevelCountsPerSet) {
  // The position in this array is the set index, so set 3 has 24 levels and set 4 has 30.
  const int counts[] = {15, 10, 6, 24, 30};
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(BuiltInLevels::levelCount(s), counts[s]);
    EXPECT_EQ(BuiltInLevels::makeLevelList(s).size(), static_cast<std::size_t>(counts[s]));
  }
  // The indices just below and just above the valid range give a count of zero and an empty list.
  for (int s : {-1, 5}) {
    EXPECT_EQ(BuiltInLevels::levelCount(s), 0);
    EXPECT_TRUE(BuiltInLevels::makeLevelList(s).empty());
  }
}

TEST(BuiltInLevelsTest, EveryLevelHasTheSharedTiersAndMinimumWordSize) {
  for (int s = 0; s < 5; ++s)
    for (const auto& level : BuiltInLevels::makeLevelList(s)) {
      EXPECT_EQ(level->minimumWordSize, 4);
      // The whole score table is compared, so a single letter scored differently in one level
      // fails here.
      EXPECT_EQ(level->letterScores, BuiltInLevels::letterTiers());
    }
  const auto& tiers = BuiltInLevels::letterTiers();
  // A letter's position is its distance from 'a', so 'd' is read at index 3 and scores 2.
  EXPECT_EQ(tiers['a' - 'a'], 1);
  EXPECT_EQ(tiers['d' - 'a'], 2);
  EXPECT_EQ(tiers['b' - 'a'], 3);
  for (char c : {'j', 'q', 'v', 'x', 'z'}) EXPECT_EQ(tiers[c - 'a'], 4) << c;
}

// The weight row of each level, checked through the row sums printed beside the rows.
TEST(BuiltInLevelsTest, WeightRowsSumAsTabled) {
  struct Case {
    int set, level;
    float sum;
  };
  // The rows do not all add up to exactly 100. Set 3 level 2 and set 4 level 2 come to 99.80, so
  // the expected sum is given for each case.
  const Case cases[] = {{0, 0, 99.98f}, {0, 4, 99.99f}, {1, 0, 100.00f}, {1, 2, 100.00f}, {1, 3, 99.99f},
                        {1, 6, 100.01f}, {1, 9, 100.01f}, {2, 0, 99.98f},  {2, 5, 100.00f}, {3, 2, 99.80f},
                        {4, 0, 99.99f}, {4, 1, 100.01f}, {4, 2, 99.80f},  {4, 3, 100.00f}, {4, 7, 100.01f},
                        {4, 29, 100.00f}};
  for (const Case& c : cases) {
    const auto list = BuiltInLevels::makeLevelList(c.set);
    // Half of the last printed digit is allowed: enough for float rounding, yet a row that came to
    // 99.99 where 99.98 is tabled would still fail.
    EXPECT_NEAR(weightSum(*list[c.level]), c.sum, 0.005f) << "set " << c.set << " level " << c.level;
  }
  float defaults = 0;
  for (float w : BuiltInLevels::defaultLetterWeights()) defaults += w;
  EXPECT_NEAR(defaults, 100.0f, 0.005f);
}

TEST(BuiltInLevelsTest, NormalSetMilestones) {
  const auto normal = BuiltInLevels::makeLevelList(4);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(normal[i]->newBoard);
  const levelData& l2 = *normal[2];
  EXPECT_TRUE(l2.newBoard);
  EXPECT_EQ(l2.gigawattInterval, 35);
  EXPECT_EQ(l2.numGigawatts, 4);
  EXPECT_EQ(l2.numWordsNextLevel, 14);
  // Levels 0 to 23 hold -1 and level 24 is the first with a real interval, so moving the start by
  // one level either way fails.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(normal[i]->toxicTileInterval, -1) << i;
  EXPECT_EQ(normal[24]->toxicTileInterval, 75);
  for (char c : {'j', 'q', 'v', 'x', 'z'}) EXPECT_EQ(normal[1]->letterWeights[c - 'a'], 0.0f) << c;
  EXPECT_EQ(normal[29]->numWordsNextLevel, 65);
  EXPECT_TRUE(normal[28]->resetJumpSwaps);
  EXPECT_FALSE(normal[29]->resetSwaps);
}

TEST(BuiltInLevelsTest, SpotValuesOfEachSet) {
  struct Case {
    int set, level;
    // A pointer to member lets one table cover different fields, but only those declared as int; a
    // bool or float field needs a check of its own.
    int levelData::*field;
    int value;
  };
  // Values are compared as stored, so percentages of 110 and 140 are expected as they stand.
  const Case cases[] = {
      {0, 0, &levelData::swapCount, 999},         {0, 9, &levelData::numWordsNextLevel, 999},
      {0, 0, &levelData::percentQuadrupleWord, 110}, {0, 14, &levelData::groupSwapCount, 1},
      {1, 0, &levelData::jumpSwapCount, 15},      {1, 9, &levelData::percentTripleWord, 110},
      {1, 4, &levelData::percentQuadrupleWord, -1}, {2, 0, &levelData::swapCount, 500},
      {2, 2, &levelData::anchorTileInterval, 12}, {2, 0, &levelData::superAnchorTileInterval, 16},
      {3, 2, &levelData::swapCount, 50},          {3, 23, &levelData::numWordsNextLevel, 51},
      {4, 0, &levelData::swapCount, 25},          {4, 13, &levelData::superAnchorTileInterval, 11},
      {4, 27, &levelData::percentQuadrupleWord, 140},
  };
  for (const Case& c : cases)
    EXPECT_EQ((*BuiltInLevels::makeLevelList(c.set)[c.level]).*c.field, c.value) << c.set << "/" << c.level;
}

// The reverse set, field by field, as its table gives it (the values its first 24 levels share
// with the normal set, and the swaps and tiles it has of its own).
TEST(BuiltInLevelsTest, ReverseSetAsTabled) {
  using Row = std::array<int, 24>;
  const Row numWordsNextLevel = {12, 8, 14, 11, 8, 22, 8, 27, 8, 32, 8, 37, 12, 38, 12, 38, 12, 43, 12, 43, 14, 46, 19, 51};
  // Even levels have the flag, except level 0, although level 0 does have 50 swaps in the next
  // row.
  const Row everyOtherFrom2 = {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  const Row swapCount = {50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0};
  // Even levels from 2 to 8 give 2 of each special swap, and from 10 to 22 give 1.
  const Row specialSwaps = {0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  const Row blanks = {10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11};
  const Row doubleWord = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30, 20, 30, 20, 30, 30, 30, 30, 30, 30, 30, 30};
  // No level has both a triple and a quadruple percentage: wherever one row holds a number, the
  // other holds -1. Level 15, for example, has quadruple 100 and triple -1.
  const Row tripleWord = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 100, 100, -1, 90, -1, 80, -1, 80, -1, 70, -1, 70, -1};
  const Row quadrupleWord = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                             -1, -1, -1, 100, -1, 120, -1, 120, -1, 140, -1, 140};
  // The weight row of each level (D0 to D7), told apart by the weights of c, j, s and v.
  const Row weightRow = {0, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  // Four letters are enough to tell the eight rows apart. Rows 2 and 3 differ only in j, 0 against
  // 0.1, so j cannot be dropped from the check.
  const std::array<std::array<float, 4>, 8> cjsv = {{{1.19f, 0, 6.68f, 0.79f},
                                                     {1.22f, 0, 6.8f, 0},
                                                     {1.17f, 0, 6.59f, 0.98f},
                                                     {1.17f, 0.1f, 6.59f, 0.98f},
                                                     {4.2f, 0.23f, 6.37f, 1.07f},
                                                     {4.29f, 0.24f, 5.57f, 1.09f},
                                                     {4.35f, 0.24f, 5.54f, 1.11f},
                                                     {4.12f, 1.05f, 5.82f, 1.17f}}};
  const auto reverse = BuiltInLevels::makeLevelList(3);
  // A wrong size ends the test here, before the loop could index past the end of the list.
  ASSERT_EQ(reverse.size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    const levelData& r = *reverse[i];
    EXPECT_EQ(r.numWordsNextLevel, numWordsNextLevel[i]) << i;
    for (bool flag : {r.newBoard, r.resetSwaps, r.resetGroupSwaps, r.resetReverseSwaps, r.resetJumpSwaps})
      EXPECT_EQ(flag, everyOtherFrom2[i] == 1) << i;
    EXPECT_EQ(r.swapCount, swapCount[i]) << i;
    for (int count : {r.groupSwapCount, r.reverseSwapCount, r.jumpSwapCount}) EXPECT_EQ(count, specialSwaps[i]) << i;
    EXPECT_EQ(r.percentBlankTiles, blanks[i]) << i;
    EXPECT_EQ(r.percentDoubleWord, doubleWord[i]) << i;
    EXPECT_EQ(r.percentTripleWord, tripleWord[i]) << i;
    EXPECT_EQ(r.percentQuadrupleWord, quadrupleWord[i]) << i;
    for (int interval : {r.anchorTileInterval, r.superAnchorTileInterval, r.toxicTileInterval, r.gigawattInterval,
                         r.numGigawatts})
      EXPECT_EQ(interval, -1) << i;
    const auto& row = cjsv[static_cast<std::size_t>(weightRow[i])];
    const char letters[] = {'c', 'j', 's', 'v'};
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_FLOAT_EQ(r.letterWeights[static_cast<std::size_t>(letters[k] - 'a')], row[k]) << i << " " << letters[k];
  }
}

}  // namespace
