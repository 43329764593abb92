/*
 * Combines this copy's unsent turns with those in the stored record. keep() replaces the snapshot,
 * finished() adds to a set that only grows, and merged() reads both under the same mutex.
 */
#include "gamecenter/UnsentTurns.h"

#include <algorithm>
#include <string>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSLog.h"

void UnsentTurns::keep(const std::vector<const std::deque<Ref<GameCenterPacket>>*>& queues) {
  std::vector<Ref<GameCenterPacket>> kept;
  for (const auto* queue : queues)
    for (const auto& packet : *queue) kept.push_back(packet->unboundCopy());
  // The copies are made before locking, so a merged() on another thread waits for no more than the
  // move.
  const std::lock_guard lock(mutex_);
  kept_ = std::move(kept);
}

void UnsentTurns::finished(const Data& turnData) {
  const std::lock_guard lock(mutex_);
  finished_.insert(turnData);
}

Value UnsentTurns::merged(const Value& stored) const {
  const std::vector<Ref<GameCenterPacket>> theirs = read(stored);
  const std::lock_guard lock(mutex_);
  Array turns;
  for (const auto& packet : kept_) turns.push_back(Value(packet));
  for (const auto& packet : theirs) {
    const auto same = [&](const Ref<GameCenterPacket>& mine) { return mine->isEqual(*packet); };
    // With A and B kept, C finished and B, C, D stored, the result is A, B, D. The finished set
    // filters stored turns only, so a finished turn leaves the record once keep() has dropped it
    // too.
    if (!finished_.contains(packet->turnData) && std::none_of(kept_.begin(), kept_.end(), same))
      turns.push_back(Value(packet));
  }
  if (turns.empty()) return Value();
  return Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(turns))));
}

std::vector<Ref<GameCenterPacket>> UnsentTurns::read(const Value& stored) {
  std::vector<Ref<GameCenterPacket>> packets;
  if (stored.isNull()) return packets;
  std::string why = "not an archive";
  const Value root = stored.isData() ? NSKeyedUnarchiver::unarchiveObjectWithData(stored.data(), &why) : Value();
  if (!root.isArray()) NSLog("Game Center: the stored unsent turns are unreadable (%@); dropped", why);
  for (const Value& entry : root.array())
    if (auto packet = entry.objectAs<GameCenterPacket>()) packets.push_back(std::move(packet));
  return packets;
}
