#pragma once
// The record "unsentTurns" in the preferences, shared by every copy of the game that runs on the
// profile (a copy started where no lock guards, an older release beside this one). Each copy
// writes it as its own changes to what the record holds, never as the whole of what it has in
// memory: a turn another copy kept and this one never heard of stays, and a turn this copy sent
// or gave up is the only one it takes out. Written whole, an idle copy quitting with no turns of
// its own would erase another's turn the store never received.
//
// Turns are told apart as packets are: by their turn data (GameCenterPacket::isEqual).
#include <deque>
#include <mutex>
#include <set>
#include <vector>

#include "Value.h"
#include "gamecenter/GameCenterPacket.h"

class UnsentTurns {
 public:
  // Every turn this copy keeps now, in the order it sends them. Copied as the record holds them
  // (match and seat by their IDs), so that merged() may run on any thread while the queues go on.
  void keep(const std::vector<const std::deque<Ref<GameCenterPacket>>*>& queues);
  // This copy is done with the turn (the store has it, or refused it for good): no copy of it
  // in the record is written back by this copy again.
  void finished(const Data& turnData);

  // The record after this copy's change: the turns kept here, then each turn of `stored` that is
  // neither among them nor finished here. Null when that leaves none, so the key goes. Safe from
  // any thread: the preferences call it, as the key's merge, while writing.
  Value merged(const Value& stored) const;

  // The turns an archived record holds, unbound; an unreadable record gives none (logged), as
  // does an entry that is not a turn.
  static std::vector<Ref<GameCenterPacket>> read(const Value& stored);

 private:
  mutable std::mutex mutex_;
  std::vector<Ref<GameCenterPacket>> kept_;
  std::set<Data> finished_;
};
