/*
 * Converts a pending turn to and from its keyed archive form and makes detached copies of it. Both
 * encoding and copying take their IDs through matchID() and nextParticipantID(), so a bound packet
 * and its unbound copy archive the same IDs. Decoding fills the saved strings and leaves the match
 * and participant pointers alone.
 */
#include "gamecenter/GameCenterPacket.h"

#include "NSCoder.h"

namespace {
[[maybe_unused]] const bool packetRegistered = NSCoding::registerClass<GameCenterPacket>("GameCenterPacket");
}

std::string GameCenterPacket::description() const {
  return NSObject::description() + "\nnextParticipant: " + (nextParticipant ? nextParticipant->description() : "(null)") +
         "\nmatch: " + (match ? match->description() : "(null)");
}

bool GameCenterPacket::isEqual(const NSObject& other) const {
  const auto* packet = dynamic_cast<const GameCenterPacket*>(&other);
  // A failed cast gives null, so an object of another class is unequal. Match and sub-turn flag
  // don't count: equal bytes for two different matches still compare equal.
  return packet && packet->turnData == turnData;
}

std::string GameCenterPacket::matchID() const { return match ? match->matchID() : savedMatchID; }

std::string GameCenterPacket::nextParticipantID() const {
  // The pointer decides, not the text: a bound participant with an empty ID yields "", even if a
  // saved ID exists.
  return nextParticipant ? nextParticipant->playerID() : savedNextParticipantID;
}

Ref<GameCenterPacket> GameCenterPacket::unboundCopy() const {
  // failedSends and toldWaiting are not carried over; the copy starts at 0 and false.
  auto copy = std::make_shared<GameCenterPacket>();
  copy->turnData = turnData;
  copy->isSubTurn = isSubTurn;
  copy->savedNextParticipantID = nextParticipantID();
  copy->savedMatchID = matchID();
  copy->savedStore = savedStore;
  return copy;
}

void GameCenterPacket::encodeWithCoder(NSCoder& coder) const {
  coder.encodeObject_forKey(Value(turnData), "turnData");
  coder.encodeBool_forKey(isSubTurn, "isSubTurn");
  const std::string next = nextParticipantID();
  // An empty seat has no player ID: the key stays out, and the merge binds the opponent.
  if (!next.empty()) coder.encodeObject_forKey(Value(next), "savedNextParticipantID");
  coder.encodeObject_forKey(Value(matchID()), "savedMatchID");
  if (!savedStore.empty()) coder.encodeObject_forKey(Value(savedStore), "savedStore");
}

bool GameCenterPacket::initWithCoder(NSCoder& coder) {
  const Value data = coder.decodeObjectForKey("turnData");
  const Value matchID = coder.decodeObjectForKey("savedMatchID");
  // Checked before the first assignment, so a refused entry leaves the packet unchanged.
  if (!data.isData() || !matchID.isString() || matchID.string().empty()) return false;
  turnData = data.data();
  savedMatchID = matchID.string();
  isSubTurn = coder.decodeBoolForKey("isSubTurn");
  const Value next = coder.decodeObjectForKey("savedNextParticipantID");
  if (next.isString()) savedNextParticipantID = next.string();
  if (const Value store = coder.decodeObjectForKey("savedStore"); store.isString()) savedStore = store.string();
  return true;
}
