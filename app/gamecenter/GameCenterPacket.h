#pragma once
// One turn waiting to be sent: the match data, whether it is a sub-turn, and the match and
// next participant it goes to. A packet built by the send path is bound (match and next
// participant); one read back from "unsentTurns" carries only the saved IDs until a match load
// binds it again. Two packets are equal exactly when their turn data is byte for byte equal.
//
// Archive keys: "turnData", "isSubTurn", "savedNextParticipantID", "savedMatchID", and
// "savedStore" (GKService::storeIdentity of the store the turn was played against; absent in
// what older games kept, whose turns count as the current store's). Reading refuses an entry
// without turn data or match ID.
#include <string>

#include "GKTurnBasedMatch.h"
#include "NSCoding.h"

class GameCenterPacket : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "GameCenterPacket"; }
  std::string description() const override;
  bool isEqual(const NSObject& other) const override;
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  // The match's ID: the bound match's, else the saved one.
  std::string matchID() const;
  // The next participant's player ID: the bound one's, else the saved one.
  std::string nextParticipantID() const;
  bool isBound() const { return match && nextParticipant; }
  // A copy as the record keeps it: match and next participant by their IDs only, so that it can
  // be archived on another thread while this one goes on.
  Ref<GameCenterPacket> unboundCopy() const;

  Data turnData;
  bool isSubTurn = false;
  Ref<GKTurnBasedParticipant> nextParticipant;
  std::string savedNextParticipantID;
  Ref<GKTurnBasedMatch> match;
  std::string savedMatchID;
  // The store the turn was played against; empty when not known.
  std::string savedStore;
  // This run's failed sends of the packet, over every round, and whether the player was told
  // that it waits (neither archived: a new run tells again).
  int failedSends = 0;
  bool toldWaiting = false;
};
