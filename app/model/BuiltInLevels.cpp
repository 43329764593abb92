/*
 * Holds the levels of the five built-in sets as compile-time tables and turns a set into level
 * records on request. Each set is a SetTable with one Row per field, and index i of every row
 * belongs to level i. The rows are made by all, values and yesAt, and their lengths are checked
 * while the program is built. makeLevelList then reads one index across all the rows for each
 * level, finding the letter weights through the row number kept in `weights`.
 */
#include "model/BuiltInLevels.h"

#include <initializer_list>

namespace {

// The room in every Row, which set 4 fills with its 30 levels. A longer set needs this raised
// first: values and yesAt run at compile time, where a write past the end of the array stops the
// build.
constexpr int kMaxLevels = 30;
// Taken from the record, so that the weight rows here and the copy loop in makeLevelList agree on
// the length.
constexpr int kLetters = levelData::kLetters;

// One field of a set's levels, in level order. `given` is the number of values written out, or
// -1 for a row made by a rule (the same value everywhere, YES at some levels); the table
// checks below make sure a written-out row has one value per level.
struct Row {
  // Starts as all 0, so a level that yesAt does not name reads as NO, and entries past the end of
  // a shorter written-out row read 0.
  std::array<int, kMaxLevels> v{};
  int given = -1;
};

// Leaves `given` at -1, since the value fills all 30 entries and so suits a set of any length.
constexpr Row all(int value) {
  Row r;
  r.v.fill(value);
  return r;
}

// Counts the values as it stores them, so that fits can compare the count with the set's length.
// The six quotas of set 2, for example, fill v[0] to v[5], set `given` to 6 and leave v[6] to
// v[29] at 0.
constexpr Row values(std::initializer_list<int> list) {
  Row r;
  r.given = 0;
  for (int x : list) r.v[r.given++] = x;
  return r;
}

// Takes level numbers counted from 0: yesAt({6, 8}) sets v[6] and v[8] to 1. `given` stays -1
// because the length of the list says nothing about the length of the set, so a number at or above
// the set's level count passes the table check and is never read.
constexpr Row yesAt(std::initializer_list<int> levels) {
  Row r;
  for (int level : levels) r.v[level] = 1;
  return r;
}

// The letter-weight rows, named by set letter (A set 0, B set 1, C set 2, D sets 3 and 4).
enum Weights { A0, A1, B0, B1, B2, B3, B4, B5, C0, C1, D0, D1, D2, D3, D4, D5, D6, D7, kWeightRows };

// Percent of each letter 'a' to 'z'. Some rows do not sum to exactly 100 (D2 sums to 99.8):
// the letter draw then falls past the last weight now and then and gives 'z'.
constexpr float kWeightTable[kWeightRows][kLetters] = {
    /* A0 */ {7.99f, 2.14f, 3.91f, 4.02f, 9.78f, 1.45f, 3.01f, 2.43f, 8.34f, 0.22f, 1.2f, 5.56f, 2.9f, 6.39f, 6.38f,
              2.95f, 0.18f, 7.42f, 8.45f, 7.2f, 3.56f, 1.0f, 1.05f, 0.32f, 1.68f, 0.45f},
    /* A1 */ {7.99f, 2.14f, 3.91f, 4.02f, 9.78f, 1.45f, 3.02f, 2.43f, 8.34f, 0.22f, 1.2f, 5.56f, 2.9f, 6.39f, 6.38f,
              2.95f, 0.18f, 7.42f, 8.45f, 7.2f, 3.56f, 1.0f, 1.05f, 0.32f, 1.68f, 0.45f},
    /* B0 */ {5.49f, 2.64f, 4.85f, 4.99f, 6.38f, 1.79f, 3.73f, 3.01f, 5.73f, 0.27f, 1.49f, 6.9f, 3.6f, 7.93f, 4.38f,
              3.67f, 0.23f, 9.2f, 7.35f, 7.8f, 3.0f, 1.23f, 1.29f, 0.39f, 2.09f, 0.57f},
    /* B1 */ {5.94f, 2.58f, 4.74f, 4.87f, 6.81f, 1.75f, 3.64f, 2.94f, 6.2f, 0.26f, 1.46f, 6.75f, 3.52f, 7.75f, 4.74f,
              3.59f, 0.23f, 8.99f, 7.18f, 7.62f, 3.0f, 1.21f, 1.26f, 0.38f, 2.04f, 0.55f},
    /* B2 */ {5.94f, 2.54f, 4.65f, 4.79f, 8.11f, 1.72f, 3.58f, 2.89f, 6.2f, 0.25f, 1.43f, 6.62f, 3.46f, 7.61f, 4.74f,
              3.52f, 0.22f, 8.82f, 7.06f, 7.49f, 3.0f, 1.19f, 1.24f, 0.38f, 2.0f, 0.54f},
    /* B3 */ {6.29f, 2.48f, 4.55f, 4.68f, 8.5f, 1.68f, 3.5f, 2.83f, 6.57f, 0.25f, 1.4f, 6.48f, 3.38f, 7.45f, 5.02f,
              3.45f, 0.22f, 8.64f, 6.91f, 7.33f, 3.16f, 1.16f, 1.21f, 0.37f, 1.96f, 0.53f},
    /* B4 */ {6.71f, 2.41f, 4.42f, 4.55f, 9.0f, 1.63f, 3.4f, 2.75f, 7.01f, 0.24f, 1.36f, 6.3f, 3.29f, 7.24f, 5.36f,
              3.35f, 0.21f, 8.4f, 6.71f, 7.12f, 3.45f, 1.13f, 1.18f, 0.36f, 1.91f, 0.52f},
    /* B5 */ {7.14f, 2.34f, 4.3f, 4.42f, 9.5f, 1.59f, 3.31f, 2.67f, 7.45f, 0.24f, 1.32f, 6.12f, 3.19f, 7.03f, 5.7f,
              3.25f, 0.2f, 8.16f, 6.52f, 6.92f, 3.69f, 1.1f, 1.15f, 0.35f, 1.85f, 0.5f},
    /* C0 */ {8.66f, 3.03f, 3.08f, 3.59f, 9.16f, 2.41f, 2.42f, 2.42f, 6.0f, 0.66f, 2.82f, 5.52f, 3.46f, 4.77f, 7.73f,
              3.35f, 0.13f, 5.41f, 7.92f, 5.76f, 4.45f, 0.98f, 2.17f, 0.45f, 2.42f, 1.21f},
    /* C1 */ {9.68f, 2.83f, 2.88f, 3.35f, 10.23f, 2.25f, 2.26f, 2.26f, 6.7f, 0.62f, 2.67f, 5.16f, 3.23f, 4.46f, 8.64f,
              3.13f, 0.12f, 5.05f, 7.4f, 5.38f, 4.97f, 0.92f, 2.03f, 0.42f, 2.26f, 1.1f},
    /* D0 */ {6.96f, 2.55f, 1.19f, 4.82f, 10.44f, 1.73f, 3.58f, 2.9f, 7.3f, 0.0f, 1.24f, 6.63f, 3.52f, 7.62f, 5.58f,
              3.52f, 0.0f, 8.73f, 6.68f, 7.48f, 3.12f, 0.79f, 1.25f, 0.2f, 1.91f, 0.25f},
    /* D1 */ {6.96f, 2.6f, 1.22f, 4.92f, 10.44f, 1.76f, 3.65f, 2.96f, 7.3f, 0.0f, 1.24f, 6.76f, 3.59f, 7.76f, 5.58f,
              3.59f, 0.0f, 8.9f, 6.8f, 7.63f, 3.12f, 0.0f, 1.28f, 0.0f, 1.95f, 0.0f},
    /* D2 */ {7.06f, 2.52f, 1.17f, 4.73f, 10.6f, 1.71f, 3.53f, 2.86f, 7.41f, 0.0f, 1.24f, 6.54f, 3.47f, 7.51f, 5.66f,
              3.47f, 0.0f, 8.62f, 6.59f, 7.4f, 3.17f, 0.98f, 1.23f, 0.2f, 1.88f, 0.25f},
    /* D3 */ {7.06f, 2.52f, 1.17f, 4.73f, 10.6f, 1.71f, 3.53f, 2.86f, 7.41f, 0.1f, 1.24f, 6.54f, 3.47f, 7.51f, 5.66f,
              3.47f, 0.1f, 8.62f, 6.59f, 7.4f, 3.17f, 0.98f, 1.23f, 0.2f, 1.88f, 0.25f},
    /* D4 */ {7.29f, 2.29f, 4.2f, 4.32f, 11.03f, 1.55f, 3.23f, 2.61f, 7.61f, 0.23f, 1.29f, 5.98f, 3.12f, 6.87f, 5.82f,
              3.18f, 0.2f, 7.97f, 6.37f, 6.76f, 3.25f, 1.07f, 1.12f, 0.34f, 1.81f, 0.49f},
    /* D5 */ {7.18f, 2.34f, 4.29f, 4.42f, 10.88f, 1.59f, 3.3f, 2.67f, 7.51f, 0.24f, 1.32f, 6.11f, 3.19f, 7.02f, 5.73f,
              3.25f, 0.2f, 8.15f, 5.57f, 6.91f, 3.2f, 1.09f, 1.15f, 0.35f, 1.85f, 0.5f},
    /* D6 */ {7.02f, 2.38f, 4.35f, 4.48f, 10.62f, 1.61f, 3.35f, 2.71f, 7.33f, 0.24f, 1.34f, 6.19f, 3.23f, 7.12f, 5.6f,
              3.29f, 0.21f, 8.26f, 5.54f, 7.0f, 3.13f, 1.11f, 1.17f, 0.35f, 1.87f, 0.5f},
    /* D7 */ {6.97f, 2.25f, 4.12f, 4.24f, 10.26f, 1.52f, 3.17f, 2.56f, 7.29f, 1.05f, 1.27f, 5.86f, 3.06f, 6.74f, 5.57f,
              3.11f, 1.06f, 7.32f, 5.82f, 6.63f, 3.91f, 1.17f, 1.1f, 1.08f, 1.77f, 1.1f},
};

struct SetTable {
  // How many entries of each row count; makeLevelList does not read the rest of the 30.
  int levels;
  // The initializers below must name these rows in this order, as C++ requires of designated
  // initializers. A row left out would take Row's defaults, 0 at every level with `given` at -1,
  // and the length check would accept it. A field meant to hold -1 therefore has to say all(-1),
  // as set 3 does for the special tiles it lacks.
  Row numWordsNextLevel, newBoard, swapCount, resetSwaps, groupSwapCount, resetGroupSwaps, reverseSwapCount,
      resetReverseSwaps, jumpSwapCount, resetJumpSwaps, percentBlankTiles, percentDoubleWord, percentTripleWord,
      percentQuadrupleWord, anchorTileInterval, superAnchorTileInterval, toxicTileInterval, gigawattInterval,
      numGigawatts, weights;
};

// Every level of every set counts words of 4 letters or more.
constexpr int kMinimumWordSize = 4;

// The reverse set shares the word quotas, boards, blanks, multipliers and letters of the first
// 24 levels of the normal set.
constexpr Row kMetaQuota = values({12, 8, 14, 11, 8, 22, 8, 27, 8, 32, 8, 37, 12, 38, 12, 38, 12, 43, 12, 43, 14, 46,
                                   19, 51, 29, 56, 29, 61, 34, 65});
// Level 0 is left out although it is even, so the first YES is at level 2. Set 4 uses this row for
// resetSwaps as well as newBoard, so a change here moves both.
constexpr Row kEvenBoards = yesAt({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28});
constexpr Row kAlternatingBlanks = values({10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10,
                                           11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11});
// Goes from 20 to 30 by turns: levels 12 and 14 have 30 while 13 and 15 still have 20, and from
// level 16 on it stays at 30.
constexpr Row kDoubleWords = values({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30, 20, 30,
                                     20, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30});
// From level 14 on this row and kQuadrupleWords take turns: even levels have a triple value and -1
// for quadruple, odd levels the reverse. Level 14 has 90 and -1, level 15 has -1 and 100.
// Exchanging two neighbouring values breaks the pattern without failing the length check, as the
// count stays the same.
constexpr Row kTripleWords = values({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 100, 100, -1, 90,
                                     -1, 80, -1, 80, -1, 70, -1, 70, -1, 75, -1, 80, -1, 85, -1});
constexpr Row kQuadrupleWords = values({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        100, -1, 120, -1, 120, -1, 140, -1, 140, -1, 140, -1, 140, -1, 140});
// The enumerators are stored as plain ints. Levels 4 to 9 use D4, D5 and D6 for two levels each,
// and every level from 10 on uses D7, so an edit to the D7 weights changes 20 levels of set 4 and
// 14 of set 3.
constexpr Row kMetaWeights = values({D0, D1, D2, D3, D4, D4, D5, D5, D6, D6, D7, D7, D7, D7, D7,
                                     D7, D7, D7, D7, D7, D7, D7, D7, D7, D7, D7, D7, D7, D7, D7});

// The position in this array is the set number that callers pass, so the order must stay. In every
// set, a level after level 0 whose swap count is not 0 has YES in the reset row of the same kind:
// level 6 of set 0 has 2 group swaps and is named in resetGroupSwaps. The table check does not
// cover this pairing, so edit both rows together.
constexpr SetTable kSetTables[BuiltInLevels::kSets] = {
    // Set 0, sandbox.
    {.levels = 15,
     .numWordsNextLevel = values({30, 30, 30, 30, 30, 30, 30, 30, 30, 999, 999, 999, 999, 999, 999}),
     .newBoard = all(0),
     .swapCount = values({999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     .resetSwaps = all(0),
     .groupSwapCount = values({0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1}),
     .resetGroupSwaps = yesAt({6, 8, 10, 12, 14}),
     .reverseSwapCount = values({0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1}),
     .resetReverseSwaps = yesAt({4, 6, 8, 10, 12, 14}),
     .jumpSwapCount = values({0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 1}),
     .resetJumpSwaps = yesAt({8, 10, 12, 14}),
     .percentBlankTiles = values({9, 10, 11, 9, 10, 11, 9, 10, 11, 10, 9, 10, 9, 10, 9}),
     .percentDoubleWord = values({20, 20, 20, 20, 20, 20, 20, 20, 15, 10, 10, 10, 10, 10, 10}),
     .percentTripleWord = values({50, 45, 40, 35, 30, 30, 25, 20, 15, 10, 10, 10, 10, 10, 10}),
     .percentQuadrupleWord = values({110, 90, 70, 60, 50, 40, 30, 20, 15, 10, 10, 10, 10, 10, 10}),
     .anchorTileInterval = all(-1),
     .superAnchorTileInterval = all(-1),
     .toxicTileInterval = all(-1),
     .gigawattInterval = all(-1),
     .numGigawatts = all(-1),
     .weights = values({A0, A0, A0, A0, A1, A0, A0, A0, A0, A0, A0, A0, A0, A0, A0})},
    // Set 1, broken-tile challenge.
    {.levels = 10,
     .numWordsNextLevel = all(0),
     .newBoard = yesAt({1, 2, 3, 4, 5, 6, 7, 8, 9}),
     .swapCount = all(0),
     .resetSwaps = all(0),
     .groupSwapCount = all(0),
     .resetGroupSwaps = all(0),
     .reverseSwapCount = all(0),
     .resetReverseSwaps = all(0),
     .jumpSwapCount = values({15, 15, 12, 12, 10, 10, 10, 10, 10, 10}),
     .resetJumpSwaps = yesAt({1, 2, 3, 4, 5, 6, 7, 8, 9}),
     .percentBlankTiles = all(10),
     .percentDoubleWord = all(20),
     .percentTripleWord = values({90, 90, 90, 85, 85, 90, 95, 100, 110, 110}),
     .percentQuadrupleWord = all(-1),
     .anchorTileInterval = all(-1),
     .superAnchorTileInterval = all(-1),
     .toxicTileInterval = all(-1),
     .gigawattInterval = all(-1),
     .numGigawatts = all(-1),
     .weights = values({B0, B0, B1, B2, B3, B3, B4, B4, B5, B5})},
    // Set 2, two-player.
    {.levels = 6,
     .numWordsNextLevel = values({10, 15, 15, 15, 15, 15}),
     .newBoard = all(0),
     .swapCount = values({500, 0, 0, 0, 0, 0}),
     .resetSwaps = all(0),
     .groupSwapCount = all(0),
     .resetGroupSwaps = all(0),
     .reverseSwapCount = all(0),
     .resetReverseSwaps = all(0),
     .jumpSwapCount = all(0),
     .resetJumpSwaps = all(0),
     .percentBlankTiles = values({10, 9, 10, 9, 10, 9}),
     .percentDoubleWord = values({15, 12, 15, 12, 15, 20}),
     .percentTripleWord = all(-1),
     .percentQuadrupleWord = all(-1),
     .anchorTileInterval = values({12, 15, 12, 15, 12, 15}),
     .superAnchorTileInterval = values({16, 14, 12, 14, 12, 14}),
     .toxicTileInterval = all(-1),
     .gigawattInterval = all(-1),
     .numGigawatts = all(-1),
     .weights = values({C0, C1, C1, C1, C1, C1})},
    // Set 3, reverse: the first 24 levels of the normal set with its own swaps and no hot,
    // broken, toxic or Gigawatt tiles.
    {.levels = 24,
     .numWordsNextLevel = kMetaQuota,
     .newBoard = kEvenBoards,
     .swapCount = values({50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0}),
     .resetSwaps = yesAt({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}),
     .groupSwapCount = values({0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}),
     .resetGroupSwaps = yesAt({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}),
     .reverseSwapCount = values({0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}),
     .resetReverseSwaps = yesAt({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}),
     .jumpSwapCount = values({0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}),
     .resetJumpSwaps = yesAt({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}),
     .percentBlankTiles = kAlternatingBlanks,
     .percentDoubleWord = kDoubleWords,
     .percentTripleWord = kTripleWords,
     .percentQuadrupleWord = kQuadrupleWords,
     .anchorTileInterval = all(-1),
     .superAnchorTileInterval = all(-1),
     .toxicTileInterval = all(-1),
     .gigawattInterval = all(-1),
     .numGigawatts = all(-1),
     .weights = kMetaWeights},
    // Set 4, normal.
    {.levels = 30,
     .numWordsNextLevel = kMetaQuota,
     .newBoard = kEvenBoards,
     .swapCount = values({25, 0, 20, 0, 16, 0, 14, 0, 12, 0, 10, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0}),
     .resetSwaps = kEvenBoards,
     .groupSwapCount = values({0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}),
     .resetGroupSwaps = yesAt({6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}),
     .reverseSwapCount = values({0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}),
     .resetReverseSwaps = yesAt({4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}),
     .jumpSwapCount = values({0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}),
     .resetJumpSwaps = yesAt({8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}),
     .percentBlankTiles = kAlternatingBlanks,
     .percentDoubleWord = kDoubleWords,
     .percentTripleWord = kTripleWords,
     .percentQuadrupleWord = kQuadrupleWords,
     .anchorTileInterval = values({-1, 20, 40, 32, 25, 15, 20, 15, 16, 12, 12, 8, 8, 8, 7,
                                   7, 7, 6, 6, 5, 6, 5, 6, 5, 6, 6, 5, 5, 5, 5}),
     .superAnchorTileInterval = values({-1, -1, -1, -1, -1, 28, 40, 22, 30, 18, 24, 14, 20, 11, 17,
                                        9, 15, 8, 14, 7, 12, 7, 10, 7, 9, 7, 8, 7, 7, 7}),
     .toxicTileInterval = values({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1, -1, 75, 60, 70, 60, 60, 50}),
     .gigawattInterval = values({-1, -1, 35, 45, 40, 40, 40, 40, 45, 45, 45, 45, 45, 45, 45,
                                 45, 45, 45, 45, 45, 45, 45, 45, 45, 35, 40, 35, 40, 35, 40}),
     .numGigawatts = values({-1, -1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}),
     .weights = kMetaWeights},
};

// A written-out row must give one value per level; the shared rows of the normal set may be
// longer than a set that uses only their beginning.
constexpr bool fits(const Row& r, int levels, bool sharedPrefix) {
  // With 24 levels and `sharedPrefix` set, the 30 values of kMetaQuota pass, while a row of 23
  // fails, because level 23 would otherwise read the 0 that Row starts with. Without
  // `sharedPrefix` a row that is too long fails too, which catches a value typed twice.
  return r.given < 0 || r.given == levels || (sharedPrefix && r.given > levels);
}

constexpr bool tableIsWellFormed() {
  for (const SetTable& s : kSetTables) {
    // Set 3 is recognized by its length, being the one set of 24 levels. If it is given another
    // length, such as 25, its 30-value shared rows fail the check; another set given 24 levels
    // would be allowed rows that are too long.
    const bool shared = s.levels == 24;
    // A Row added to SetTable must be named here too, or its length goes unchecked.
    for (const Row* r : {&s.numWordsNextLevel, &s.newBoard, &s.swapCount, &s.resetSwaps, &s.groupSwapCount,
                         &s.resetGroupSwaps, &s.reverseSwapCount, &s.resetReverseSwaps, &s.jumpSwapCount,
                         &s.resetJumpSwaps, &s.percentBlankTiles, &s.percentDoubleWord, &s.percentTripleWord,
                         &s.percentQuadrupleWord, &s.anchorTileInterval, &s.superAnchorTileInterval,
                         &s.toxicTileInterval, &s.gigawattInterval, &s.numGigawatts, &s.weights})
      if (!fits(*r, s.levels, shared)) return false;
  }
  return true;
}
static_assert(tableIsWellFormed(), "a level row has the wrong number of values");

// In order from 'a': a, e, i, o and u are tier 1, and j, q, v, x and z are tier 4. makeLevelList
// gives them to each record as its letterScores.
constexpr std::array<int, kLetters> kLetterTiers = {1, 3, 3, 2, 1, 3, 3, 3, 1, 4, 3, 2, 3,
                                                    2, 1, 3, 4, 2, 2, 2, 1, 4, 3, 4, 3, 4};

// Separate from kWeightTable and used by no built-in level: its 11.78 for 'e', for instance, is
// higher than in any row there. Editing it changes only what defaultLetterWeights returns.
constexpr std::array<float, kLetters> kDefaultWeights = {7.78f, 2.08f, 3.81f, 3.92f, 11.78f, 1.41f, 2.93f,
                                                         2.37f, 8.13f, 0.21f, 1.17f, 5.42f, 2.83f, 6.23f,
                                                         6.21f, 2.88f, 0.18f, 7.23f, 9.45f, 6.13f, 3.47f,
                                                         0.97f, 1.02f, 0.31f, 1.64f, 0.44f};

}  // namespace

// The range test comes before the index, so a negative or too large set never reaches the table.
// For the same set the result equals the size of the list from makeLevelList.
int BuiltInLevels::levelCount(int set) { return set >= 0 && set < kSets ? kSetTables[set].levels : 0; }

// Builds every record anew on each call, so a caller that changes a level alters neither the
// tables nor a list made by another call.
std::vector<Ref<levelData>> BuiltInLevels::makeLevelList(int set) {
  std::vector<Ref<levelData>> list;
  if (set < 0 || set >= kSets) return list;
  const SetTable& s = kSetTables[set];
  // Stops at the set's own length: in set 3 the entries for levels 24 to 29 of the shared rows
  // stay unread.
  for (int i = 0; i < s.levels; ++i) {
    auto level = std::make_shared<levelData>();
    level->swapCount = s.swapCount.v[i];
    level->groupSwapCount = s.groupSwapCount.v[i];
    level->reverseSwapCount = s.reverseSwapCount.v[i];
    level->jumpSwapCount = s.jumpSwapCount.v[i];
    // The value in `weights` is a row number, not a weight: level 5 of set 3 holds D4, which is
    // 14, so the row marked D4 is copied. The rows of kWeightTable must therefore stand in the
    // order of the Weights enumerators.
    for (int k = 0; k < kLetters; ++k) level->letterWeights[k] = kWeightTable[s.weights.v[i]][k];
    level->letterScores = kLetterTiers;
    level->percentBlankTiles = s.percentBlankTiles.v[i];
    level->percentDoubleWord = s.percentDoubleWord.v[i];
    level->percentTripleWord = s.percentTripleWord.v[i];
    level->percentQuadrupleWord = s.percentQuadrupleWord.v[i];
    level->anchorTileInterval = s.anchorTileInterval.v[i];
    level->superAnchorTileInterval = s.superAnchorTileInterval.v[i];
    level->toxicTileInterval = s.toxicTileInterval.v[i];
    level->gigawattInterval = s.gigawattInterval.v[i];
    level->numGigawatts = s.numGigawatts.v[i];
    level->minimumWordSize = kMinimumWordSize;
    level->numWordsNextLevel = s.numWordsNextLevel.v[i];
    // A Row holds ints, so the flags are kept as 0 or 1 and become bool here.
    level->newBoard = s.newBoard.v[i] != 0;
    level->resetSwaps = s.resetSwaps.v[i] != 0;
    level->resetGroupSwaps = s.resetGroupSwaps.v[i] != 0;
    level->resetReverseSwaps = s.resetReverseSwaps.v[i] != 0;
    level->resetJumpSwaps = s.resetJumpSwaps.v[i] != 0;
    list.push_back(std::move(level));
  }
  return list;
}

// The reference is to a constant that lives as long as the program, so callers may keep it.
const std::array<int, levelData::kLetters>& BuiltInLevels::letterTiers() { return kLetterTiers; }

const std::array<float, levelData::kLetters>& BuiltInLevels::defaultLetterWeights() { return kDefaultWeights; }
