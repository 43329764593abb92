#pragma once
// The live values of the current level: what it grants, its quota, its letter weights and
// tiers, and the six counters that decide when a new tile carries a special kind. The settings
// object keeps one and forwards the game's calls to it.
#include <array>
#include <vector>

#include "Ref.h"
#include "model/levelData.h"

class LevelState {
 public:
  // Special kinds handed to new tiles (the tile's `special` code).
  enum Special { kNone = 0, kDoubleWord = 2, kTripleWord = 3, kQuadrupleWord = 4, kAnchor = 5, kSuperAnchor = 6,
                 kToxic = 7 };
  // Counter indexes of the six kinds.
  enum Counter { kDouble, kTriple, kQuadruple, kAnchorCounter, kSuperAnchorCounter, kToxicCounter, kCounters };

  // The level list is the settings object's; it must outlive this.
  explicit LevelState(const std::vector<Ref<levelData>>& levels);

  // Makes level n current; an n past the end (or negative) makes the last level current. Does
  // nothing while the list is empty.
  void setCurLevel(int n);

  // One weighted letter draw.
  char anyLetter();
  // The letter a draw r (0-99,999) gives with the current weights: the first letter whose
  // running weight sum, in thousandths of a percent, exceeds r; 'z' when the weights run out
  // first (rows that sum below 100 percent).
  char letterForDraw(float r) const;
  char getRandomChar(char ignored) { return getRandomChar_useVowels(ignored, true); }
  // Without vowels, draws again until the letter is none of a, e, i, o, u.
  char getRandomChar_useVowels(char ignored, bool useVowels);
  void resetLetterWeights();

  int calcNumWordsNextMetaLevel() const;
  int calcNumMetaLevels() const;
  // The first level of the last meta level played: L is the user default "lastLevelPlayed"
  // when fromDefaults, else the current level.
  int getLastLevelPlayed(bool fromDefaults) const;

  void updateIntervals();
  // The special kind of a new tile with this letter. gameType is the selected type; for the
  // two-player game, basicSwapsLeft is the basic swaps of the game in progress.
  int isThisTileSpecial(int letter, int gameType, int basicSwapsLeft);

  // The level editor's copies between the live values and the records.
  void saveLevelState();
  void storeLevelDefaults();
  void useLevelDefaults();

  // The weights and tiers in use: the current record's own arrays, so that changing them
  // changes the record.
  float* letterWeights() { return weights_; }
  const int* letterScores() const { return scores_; }
  int* letterScores() { return scores_; }

  int curLevel = 0;
  bool newBoard = false;
  bool resetSwaps = false;
  bool resetGroupSwaps = false;
  bool resetReverseSwaps = false;
  bool resetJumpSwaps = false;
  int swapCount = 0;
  int groupSwapCount = 0;
  int reverseSwapCount = 0;
  int jumpSwapCount = 0;
  int percentBlankTiles = 0;
  int minimumWordSize = 0;
  int numGigawatts = 0;
  int gigawattInterval = 0;
  int percentDoubleWord = 0;
  int percentTripleWord = 0;
  int percentQuadrupleWord = 0;
  int anchorTileInterval = 0;
  int superAnchorTileInterval = 0;
  int toxicTileInterval = 0;
  int numWordsNextLevel = 0;
  int numWordsNextMetaLevel = 0;
  std::array<int, kCounters> specialTileIntervals = {};
  std::array<int, kCounters> specialTileIntervalNoise = {};
  Ref<levelData> defaultLevelData;

 private:
  int intervalOf(int counter) const;
  bool isDue(int counter) const;
  int give(int counter, int special);
  void copyLiveValuesTo(levelData& record) const;
  void takeLiveValuesFrom(const levelData& record);

  const std::vector<Ref<levelData>>& levels_;
  Ref<levelData> current_;
  // Before any level is current, draws use the editor's default weights and the shared tiers.
  std::array<float, levelData::kLetters> fallbackWeights_;
  std::array<int, levelData::kLetters> fallbackScores_;
  float* weights_;
  int* scores_;
};
