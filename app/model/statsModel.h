#pragma once
// One player's statistics for one game type. The same record serves as the running figures of
// a game in progress (the game record forwards its statistics to it), as the player's
// previous-game record and as the historic record that folds in every finished game.
#include <string>

#include "NSCoding.h"
#include "NSObject.h"
#include "Value.h"

class statsModel : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "statsModel"; }
  std::string description() const override;

  // Turns a copy of one game's record into the historic record: one game played, and its
  // score as highest, lowest and average.
  void makeHistoric();
  // Folds one finished game's record into this historic record.
  void combineWithStats(const statsModel& game);
  // A new record with every field copied except the two-player power-up fields.
  Ref<statsModel> copyStats() const;
  // Imports the 152-byte record of earlier versions from the user default `key`; false (and
  // nothing changed) when it is absent, empty or longer than 152 bytes.
  bool loadStatsFromFile(const std::string& key);
  // The same from bytes; exposed for the import of the user default above.
  bool loadLegacyStats(const Data& bytes);

  // The best word, "N/A" when there is none.
  std::string stat_highestScoredWordString() const;
  void setStat_highestScoredWordString(const char* word);
  bool hasBestWord() const { return !bestWord_.empty(); }

  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  int highestScore = 0;
  int lowestScore = 0;
  float averageScore = 0;
  int highestLevelReached = 0;
  int numGamesPlayed = 0;
  int gameType = 0;
  bool isHistoric = false;
  int score = 0;
  int numWordsFormed = 0;
  float stat_pointsPerSwap = 0;
  float stat_swapsPerWord = 0;
  int stat_totalBasicSwapsUsed = 0;
  int stat_totalBlanksUsed = 0;
  int stat_totalJumpSwapsUsed = 0;
  int stat_totalGroupSwapsUsed = 0;
  int stat_totalReverseSwapsUsed = 0;
  int stat_anchorTilesCleared = 0;
  int stat_brokenTilesCleared = 0;
  int stat_cascadedWordCount = 0;
  int stat_multiwordCount = 0;
  int stat_longestWord = 0;
  int stat_tilesUsed = 0;
  int stat_vowelsUsed = 0;
  int stat_consonantsUsed = 0;
  int stat_longestCascade = 0;
  float stat_averageWordLength = 0;
  // The fewest swaps used in a level and the best (lowest) swaps-per-word ratio of a level are
  // minimums: they start as "none" (below 1 / not above 0), or no real level could ever
  // replace a starting 0.
  int stat_FewestSwapsUsedPerLevel = kNone;
  int stat_MostTilesClearedPerLevel = 0;
  int stat_MostAnchorTilesClearedPerLevel = 0;
  int stat_MostBrokenTilesClearedPerLevel = 0;
  float stat_BestSPWperLevel = kNone;
  int stat_highestScoredWord = 0;
  int stat_8letterWordsFormed = 0;
  int stat_toxicTilesWelded = 0;
  int stat_gigawattsEarned = 0;
  int stat_2Pwins = 0;
  // Two-player turn fields.
  int swapsRemaining = 0;
  int lastSelectedPowerUp = 0;
  int numPowerUpsSkipped = 0;
  bool inTheLead = false;
  bool sentUnreadChat = false;
  int multipliersAdded = 0;
  int multipliersInCascade = 0;
  int bestTurn = 0;
  int minesPlanted = 0;
  int minesTriggered = 0;
  bool isWinner = false;
  std::string playerGCID;  // empty: none

  static constexpr int kNone = -1;

 private:
  std::string bestWord_;
};
