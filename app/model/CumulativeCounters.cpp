#include "model/CumulativeCounters.h"

#include <cstdint>
#include <iterator>

#include "NSUserDefaults.h"
#include "Value.h"

namespace {

struct CounterKey {
  const char* name;
  int CumulativeCounters::*field;
};

// Each counter's key is its own name.
constexpr CounterKey kCumulativeCounterKeys[] = {
    {"numBlanksUsedCum", &CumulativeCounters::numBlanksUsedCum},
    {"numWordsFormedCum", &CumulativeCounters::numWordsFormedCum},
    {"numFriendsInvitedCum", &CumulativeCounters::numFriendsInvitedCum},
    {"numWordsSharedCum", &CumulativeCounters::numWordsSharedCum},
    {"numPointsScoredCum", &CumulativeCounters::numPointsScoredCum},
    {"numPalindromesCum", &CumulativeCounters::numPalindromesCum},
    {"numGamesCompletedCum", &CumulativeCounters::numGamesCompletedCum},
    {"numWordsFormedCum_sandbox", &CumulativeCounters::numWordsFormedCum_sandbox},
    {"numBrokenChallengesCompleted", &CumulativeCounters::numBrokenChallengesCompleted},
    {"numGigawattsEarnedCum", &CumulativeCounters::numGigawattsEarnedCum},
    {"numToxicTilesVorlixCum", &CumulativeCounters::numToxicTilesVorlixCum},
    {"num2PwinsCum", &CumulativeCounters::num2PwinsCum},
};
static_assert(std::size(kCumulativeCounterKeys) == CumulativeCounters::kCount);

// The totals as this release stored them, one entry a counter.
constexpr const char* kAsStoredKey = "cumulativeCountersAsStored";

// What another writer added and what this copy added since it last read the key, both kept:
// theirs + (ours - base), entry by entry in the copy of the totals.
Value bothAdditions(const Value& theirs, const Value& ours, const Value& base) {
  if (ours.isDictionary()) {
    if (!theirs.isDictionary()) return ours;
    Dictionary merged = theirs.dictionary();
    const Dictionary none;
    const Dictionary& read = base.isDictionary() ? base.dictionary() : none;
    for (const auto& [name, value] : ours.dictionary()) {
      const auto there = merged.find(name);
      const auto before = read.find(name);
      merged[name] = bothAdditions(there == merged.end() ? Value() : there->second, value,
                                   before == read.end() ? Value() : before->second);
    }
    return Value(std::move(merged));
  }
  if (!ours.isNumber() || !theirs.isNumber()) return ours;
  return Value(theirs.integerValue() + ours.integerValue() - (base.isNumber() ? base.integerValue() : 0));
}

// The true total of a counter: the file's, and what an earlier release dropped of this
// release's additions when it wrote back the copy as it had read it.
std::int64_t trueTotal(const NSUserDefaults& defaults, const NSUserDefaults& kept, const Value& asStored,
                       const char* name) {
  const std::int64_t total = defaults.integerForKey(name);
  if (!asStored.isDictionary()) return total;
  const auto copy = asStored.dictionary().find(Value(name));
  const Value keptTotal = kept.objectForKey(name);
  if (copy == asStored.dictionary().end() || !copy->second.isNumber() || !keptTotal.isNumber()) return total;
  return total + keptTotal.integerValue() - copy->second.integerValue();
}

}  // namespace

void CumulativeCounters::loadFrom(const NSUserDefaults& defaults, const NSUserDefaults& kept) {
  const Value asStored = defaults.objectForKey(kAsStoredKey);
  // Stored as 64-bit integers, kept in 32-bit fields.
  for (std::size_t i = 0; i < kCount; ++i) {
    const CounterKey& k = kCumulativeCounterKeys[i];
    stored_[i] = this->*k.field = static_cast<int>(trueTotal(defaults, kept, asStored, k.name));
  }
}

void CumulativeCounters::saveTo(NSUserDefaults& defaults, NSUserDefaults& kept) {
  const Value asStored = defaults.objectForKey(kAsStoredKey);
  Dictionary copy = asStored.isDictionary() ? asStored.dictionary() : Dictionary{};
  bool written = false;
  for (std::size_t i = 0; i < kCount; ++i) {
    const CounterKey& k = kCumulativeCounterKeys[i];
    const std::int64_t total = defaults.integerForKey(k.name);
    const std::int64_t due = trueTotal(defaults, kept, asStored, k.name);
    const int added = this->*k.field - stored_[i];
    if (added == 0 && due == total) continue;
    defaults.mergeKeyFromBaseWith(k.name, bothAdditions);
    kept.mergeKeyFromBaseWith(k.name, bothAdditions);
    defaults.setInteger_forKey(due + added, k.name);
    kept.setInteger_forKey(due + added, k.name);
    copy[Value(k.name)] = Value(due + added);
    stored_[i] = this->*k.field;
    written = true;
  }
  if (!written) return;
  defaults.mergeKeyFromBaseWith(kAsStoredKey, bothAdditions);
  defaults.setObject_forKey(Value(std::move(copy)), kAsStoredKey);
}
