#pragma once
// One level of a preference set: the swaps it grants, its word quota, the share of blank
// tiles, the intervals of the special tiles and the letter weights and score tiers. The
// level editor changes the fields in place, and the live level values point at the current
// record's weight and tier arrays, so the fields are plain members.
#include <array>
#include <string>

#include "NSCoding.h"
#include "NSObject.h"

class levelData : public NSObject, public NSCoding {
 public:
  static constexpr int kLetters = 26;

  std::string className() const override { return "levelData"; }

  int swapCount = 0;
  int groupSwapCount = 0;
  int reverseSwapCount = 0;
  int jumpSwapCount = 0;
  // Chance of each letter 'a'-'z' in percent.
  std::array<float, kLetters> letterWeights = {};
  // Score tier 1-4 of each letter 'a'-'z'.
  std::array<int, kLetters> letterScores = {};
  int percentBlankTiles = 0;
  // Tiles between special tiles of each kind; below 1 means the kind never appears.
  int percentDoubleWord = 0;
  int percentTripleWord = 0;
  int percentQuadrupleWord = 0;
  int anchorTileInterval = 0;
  int superAnchorTileInterval = 0;
  int toxicTileInterval = 0;
  int gigawattInterval = 0;
  int numGigawatts = 0;
  int minimumWordSize = 0;
  int numWordsNextLevel = 0;
  bool newBoard = false;
  bool resetSwaps = false;
  bool resetGroupSwaps = false;
  bool resetReverseSwaps = false;
  bool resetJumpSwaps = false;

  bool isEqualLevel(const levelData& other) const;

  // Keyed archive: the fifteen integers, the weights and tiers as 104 bytes each (26
  // little-endian floats / int32, 'a' first), then the five flags. A record whose weight or
  // tier block is not 104 bytes is refused rather than played with missing letters.
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;
};
