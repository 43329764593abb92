#pragma once
// The ten best scores of normal games, highest first, kept in the user default "highScores".
#include <vector>

#include "Ref.h"
#include "model/highScoreRecord.h"

class HighScoreList {
 public:
  static constexpr int kKept = 10;
  static constexpr int kNormalGame = 5;

  // The stored list; empty when there is none or it does not decode as high-score records.
  static HighScoreList load();

  // Enters a finished game's score: only normal games (by the game's own type, not whatever
  // type is selected when the report arrives) with a score above 0. An equal score goes after
  // the stored one; the list keeps ten and is stored again, also when the new score fell off.
  void registerHighScore(int score, int level, int gameType);
  // The best score, -1 for an empty list.
  int getHighestScore() const { return records.empty() ? -1 : records.front()->score; }
  void save() const;

  std::vector<Ref<highScoreRecord>> records;
};
