/*
 * Archives the six values of a turn through one table of key names and member pointers, so
 * encoding and decoding cannot disagree on a key.
 */
#include "model/PlayerMoveData.h"

#include "NSCoder.h"

namespace {

// Runs during static initialization; the variable exists only to make the call happen.
[[maybe_unused]] const bool moveDataRegistered = NSCoding::registerClass<PlayerMoveData>("PlayerMoveData");

struct PlayerMoveKey {
  const char* name;
  Value PlayerMoveData::*field;
};
const PlayerMoveKey kPlayerMoveKeys[] = {
    {"fMoveTypes", &PlayerMoveData::moveTypes},   {"fOrigPieceMap", &PlayerMoveData::origPieceMap},
    {"fOrigLocs", &PlayerMoveData::origLocs},     {"fDestLocs", &PlayerMoveData::destLocs},
    {"fFallingPieces", &PlayerMoveData::fallingPieces}, {"fWordsFormed", &PlayerMoveData::wordsFormed},
};

}  // namespace

PlayerMoveData::PlayerMoveData()
    : moveTypes(Array{}), origLocs(Array{}), destLocs(Array{}), fallingPieces(Array{}), wordsFormed(Array{}) {}

void PlayerMoveData::encodeWithCoder(NSCoder& coder) const {
  for (const PlayerMoveKey& k : kPlayerMoveKeys) coder.encodeObject_forKey(this->*k.field, k.name);
}

bool PlayerMoveData::initWithCoder(NSCoder& coder) {
  // Values are taken as decoded, with no check of their kind, so readers must test for null or an
  // unexpected kind.
  for (const PlayerMoveKey& k : kPlayerMoveKeys) this->*k.field = coder.decodeObjectForKey(k.name);
  return true;
}
