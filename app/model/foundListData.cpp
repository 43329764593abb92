/*
 * Archives one found word and restores it by key, so the two coder methods must agree on each key
 * and its type. The integer counts go through one shared table; the remaining fields are written
 * and read one by one. The letters travel as NUL-terminated bytes and the extent as text.
 */
#include "model/foundListData.h"

#include <algorithm>

#include "NSCoder.h"

namespace {

// Registers the class during static initialization, under the same name className() returns; the
// constant itself is not read.
[[maybe_unused]] const bool foundListRegistered = NSCoding::registerClass<foundListData>("foundListData");

struct IntKey {
  const char* name;
  int foundListData::*field;
};
// Both encoding and decoding loop over this table, so a count added here is stored and restored
// together. The names are archive keys: renaming one would stop older archives' values from being
// found.
const IntKey kCounts[] = {
    {"multiplier", &foundListData::multiplier},         {"numMultipliers", &foundListData::numMultipliers},
    {"numAnchorTiles", &foundListData::numAnchorTiles}, {"numBrokenTiles", &foundListData::numBrokenTiles},
    {"numToxicTiles", &foundListData::numToxicTiles},   {"numBlanks", &foundListData::numBlanks},
    {"numGigawatts", &foundListData::numGigawatts},     {"numMines", &foundListData::numMines},
};

}  // namespace

// A null word becomes the empty string, because std::string must not be built from a null pointer.
foundListData::foundListData(const char* word, float score) : wordScore(score), word_(word ? word : "") {}

void foundListData::encodeWithCoder(NSCoder& coder) const {
  coder.encodeFloat_forKey(wordScore, "wordScore");
  for (const IntKey& k : kCounts) coder.encodeInt32_forKey(this->*k.field, k.name);
  coder.encodeBool_forKey(isVertical, "isVertical");
  coder.encodeInt32_forKey(pieceIndex, "pieceIndex");
  coder.encodeInt32_forKey(rowColIndex, "rowColIndex");
  coder.encodeObject_forKey(Value(NSStringFromCGRect(wordExtent)), "wordExtent");
  coder.encodeBool_forKey(hasCascadeBonus, "hasCascadeBonus");
  coder.encodeBool_forKey(hasMultiWordBonus, "hasMultiWordBonus");
  // The word with its NUL; a single NUL for no word.
  coder.encodeBytes_length_forKey(word_.c_str(), word_.size() + 1, "wordStr");
}

bool foundListData::initWithCoder(NSCoder& coder) {
  wordScore = coder.decodeFloatForKey("wordScore");
  std::size_t length = 0;
  const std::uint8_t* word = coder.decodeBytesForKey_returnedLength("wordStr", &length);
  // Only the bytes before the first NUL, and never past the stored length: the other player's
  // device wrote them.
  word_.assign(reinterpret_cast<const char*>(word), std::find(word, word + length, '\0') - word);
  for (const IntKey& k : kCounts) this->*k.field = coder.decodeIntForKey(k.name);
  isVertical = coder.decodeBoolForKey("isVertical");
  pieceIndex = coder.decodeIntForKey("pieceIndex");
  rowColIndex = coder.decodeIntForKey("rowColIndex");
  // Parses the text that encodeWithCoder made with NSStringFromCGRect.
  wordExtent = CGRectFromString(coder.decodeObjectForKey("wordExtent").string());
  hasCascadeBonus = coder.decodeBoolForKey("hasCascadeBonus");
  hasMultiWordBonus = coder.decodeBoolForKey("hasMultiWordBonus");
  return true;
}
