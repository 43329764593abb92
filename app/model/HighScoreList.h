#pragma once
// The ten best scores of normal games, highest first, kept in the user default "highScores".
//
// Another copy of the game on the same profile (started where no lock guards, an older release)
// may store its scores in the meantime: a copy's scores are added to the list as the
// preferences hold it, and to the file's when it is written, never written over them. A reset
// (the key removed) stays a reset.
#include <vector>

#include "Ref.h"
#include "Value.h"
#include "model/highScoreRecord.h"

class HighScoreList {
 public:
  static constexpr int kKept = 10;
  static constexpr int kNormalGame = 5;

  // The stored list; empty when there is none or it does not decode as high-score records.
  static HighScoreList load();

  // Enters a finished game's score: only normal games (by the game's own type, not whatever
  // type is selected when the report arrives) with a score above 0. An equal score goes after
  // the stored one; the list takes in what is stored, keeps ten and is stored again, also when
  // the new score fell off.
  void registerHighScore(int score, int level, int gameType);
  // The best score, -1 for an empty list.
  int getHighestScore() const { return records.empty() ? -1 : records.front()->score; }

  // Both lists' records, each once (the same score, level and date are one game), highest first,
  // an equal score after the earlier one, ten kept.
  static HighScoreList merged(const HighScoreList& a, const HighScoreList& b);

  std::vector<Ref<highScoreRecord>> records;

 private:
  // Stores the list as it stands: registerHighScore has taken in the stored one first, and the
  // key's merge takes in what another copy writes to the file before it.
  void save() const;
  static HighScoreList decoded(const Value& stored);
  Value encoded() const;
};
