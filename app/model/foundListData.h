#pragma once
// One word welded on the board: its letters, score, bonuses and where it lies. Letter k stands
// at row pieceIndex + k, column rowColIndex when the word runs down a column, and at row
// rowColIndex, column pieceIndex + k when it runs along a row.
#include <string>

#include "CGGeometry.h"
#include "NSCoding.h"
#include "NSObject.h"

class foundListData : public NSObject, public NSCoding {
 public:
  foundListData() = default;
  // The word (null: none) and its score; every other field 0.
  foundListData(const char* word, float score);
  static Ref<foundListData> initWithWord_andScore(const char* word, float score) {
    return std::make_shared<foundListData>(word, score);
  }

  std::string className() const override { return "foundListData"; }
  std::string asString() const { return word_; }
  bool hasWord() const { return !word_.empty(); }

  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  float wordScore = 0;
  int multiplier = 0;
  int numMultipliers = 0;
  int numAnchorTiles = 0;
  int numBrokenTiles = 0;
  int numToxicTiles = 0;
  int numBlanks = 0;
  int numGigawatts = 0;
  int numMines = 0;
  bool isVertical = false;
  int pieceIndex = 0;
  int rowColIndex = 0;
  CGRect wordExtent = {};
  bool hasCascadeBonus = false;
  bool hasMultiWordBonus = false;

 private:
  std::string word_;
};
