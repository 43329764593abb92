/*
 * Writes a level to a keyed archive, reads it back and compares two levels. Two tables pair
 * archive keys with member pointers, and both coding directions loop over them, so a key cannot
 * differ between saving and loading. The letter arrays travel separately as fixed-size byte
 * blocks. The comparison does not use the tables but names each field itself, so a new field has
 * to be added there as well.
 */
#include "model/levelData.h"

#include <cstdint>

#include "NSCoder.h"
#include "model/LittleEndianBytes.h"

namespace {

constexpr std::size_t kArrayBytes = levelData::kLetters * 4;

struct LevelIntKey {
  const char* name;
  int levelData::*field;
};
// The names are the stored keys: after renaming one, archives saved earlier no longer supply that
// field.
const LevelIntKey kIntKeys[] = {
    {"swapCount", &levelData::swapCount},
    {"groupSwapCount", &levelData::groupSwapCount},
    {"reverseSwapCount", &levelData::reverseSwapCount},
    {"jumpSwapCount", &levelData::jumpSwapCount},
    {"percentBlankTiles", &levelData::percentBlankTiles},
    {"percentDoubleWord", &levelData::percentDoubleWord},
    {"percentTripleWord", &levelData::percentTripleWord},
    {"percentQuadrupleWord", &levelData::percentQuadrupleWord},
    {"anchorTileInterval", &levelData::anchorTileInterval},
    {"superAnchorTileInterval", &levelData::superAnchorTileInterval},
    {"toxicTileInterval", &levelData::toxicTileInterval},
    {"gigawattInterval", &levelData::gigawattInterval},
    {"numGigawatts", &levelData::numGigawatts},
    {"minimumWordSize", &levelData::minimumWordSize},
    {"numWordsNextLevel", &levelData::numWordsNextLevel},
};

struct LevelBoolKey {
  const char* name;
  bool levelData::*field;
};
const LevelBoolKey kBoolKeys[] = {
    {"newBoard", &levelData::newBoard},
    {"resetSwaps", &levelData::resetSwaps},
    {"resetGroupSwaps", &levelData::resetGroupSwaps},
    {"resetReverseSwaps", &levelData::resetReverseSwaps},
    {"resetJumpSwaps", &levelData::resetJumpSwaps},
};

// The initialiser runs for its side effect, registering the class under its archive name; the
// constant itself is not read.
[[maybe_unused]] const bool levelDataRegistered = NSCoding::registerClass<levelData>("levelData");

}  // namespace

void levelData::encodeWithCoder(NSCoder& coder) const {
  for (const LevelIntKey& k : kIntKeys) coder.encodeInteger_forKey(this->*k.field, k.name);
  std::uint8_t weights[kArrayBytes];
  std::uint8_t scores[kArrayBytes];
  // Letter i starts at byte i * 4 in both blocks, so 'c' (i = 2) fills bytes 8 to 11.
  for (int i = 0; i < kLetters; ++i) {
    LittleEndianBytes::putFloat(weights, i * 4, letterWeights[i]);
    LittleEndianBytes::putInt32(scores, i * 4, letterScores[i]);
  }
  coder.encodeBytes_length_forKey(weights, kArrayBytes, "letterWeights");
  coder.encodeBytes_length_forKey(scores, kArrayBytes, "letterScores");
  for (const LevelBoolKey& k : kBoolKeys) coder.encodeBool_forKey(this->*k.field, k.name);
}

bool levelData::initWithCoder(NSCoder& coder) {
  std::size_t weightLength = 0;
  std::size_t scoreLength = 0;
  const std::uint8_t* weights = coder.decodeBytesForKey_returnedLength("letterWeights", &weightLength);
  const std::uint8_t* scores = coder.decodeBytesForKey_returnedLength("letterScores", &scoreLength);
  // Tested before any field is assigned, so a refused archive leaves the level as it was. The loop
  // below also depends on it, because it reads up to byte 103 of each block.
  if (weightLength != kArrayBytes || scoreLength != kArrayBytes) return false;
  for (const LevelIntKey& k : kIntKeys) this->*k.field = coder.decodeIntForKey(k.name);
  for (int i = 0; i < kLetters; ++i) {
    letterWeights[i] = LittleEndianBytes::floatAt({weights, kArrayBytes}, i * 4);
    letterScores[i] = LittleEndianBytes::int32At({scores, kArrayBytes}, i * 4);
  }
  for (const LevelBoolKey& k : kBoolKeys) this->*k.field = coder.decodeBoolForKey(k.name);
  return true;
}

// Weights are compared as exact floats, so even a tiny rounding difference makes two levels
// unequal.
bool levelData::isEqualLevel(const levelData& o) const {
  return swapCount == o.swapCount && groupSwapCount == o.groupSwapCount && reverseSwapCount == o.reverseSwapCount &&
         jumpSwapCount == o.jumpSwapCount && letterWeights == o.letterWeights && letterScores == o.letterScores &&
         percentBlankTiles == o.percentBlankTiles && percentDoubleWord == o.percentDoubleWord &&
         percentTripleWord == o.percentTripleWord && percentQuadrupleWord == o.percentQuadrupleWord &&
         anchorTileInterval == o.anchorTileInterval && superAnchorTileInterval == o.superAnchorTileInterval &&
         toxicTileInterval == o.toxicTileInterval && gigawattInterval == o.gigawattInterval &&
         numGigawatts == o.numGigawatts && minimumWordSize == o.minimumWordSize &&
         numWordsNextLevel == o.numWordsNextLevel && newBoard == o.newBoard && resetSwaps == o.resetSwaps &&
         resetGroupSwaps == o.resetGroupSwaps && resetReverseSwaps == o.resetReverseSwaps &&
         resetJumpSwaps == o.resetJumpSwaps;
}
