#include "model/CumulativeCounters.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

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

// In the kept defaults: each counter's totals as this release stored them, the newest first.
constexpr const char* kStoredTotalsKey = "cumulativeCountersStored";
// As many as a long session stores (one at the end of each game, one at the quit) and more.
constexpr std::size_t kStoredTotalsKept = 16;

std::vector<std::int64_t> storedTotals(const Value& stored, const char* name) {
  std::vector<std::int64_t> totals;
  if (!stored.isDictionary()) return totals;
  const auto list = stored.dictionary().find(Value(name));
  if (list == stored.dictionary().end() || !list->second.isArray()) return totals;
  for (const Value& total : list->second.array())
    if (total.isNumber()) totals.push_back(total.integerValue());
  return totals;
}

// The true total of a counter: the file's, with what a writer that knows no copy dropped of this
// release's additions. The copy in the preferences matching the kept total, a file total that
// differs from it was laid there by an earlier release, which writes the total it read at its
// start with its own additions and leaves the copy standing: what it read is taken as the
// newest total stored here that is not above what it wrote (or none), so its additions are the
// difference and this release's are the kept total. A copy that differs from the kept total was
// written back as an earlier writer read it: the file's total less that copy is what it added.
std::int64_t trueTotal(const NSUserDefaults& defaults, const NSUserDefaults& kept, const Value& asStored,
                       const char* name) {
  const std::int64_t total = defaults.integerForKey(name);
  if (!asStored.isDictionary()) return total;
  const auto copy = asStored.dictionary().find(Value(name));
  const Value keptTotal = kept.objectForKey(name);
  if (copy == asStored.dictionary().end() || !copy->second.isNumber() || !keptTotal.isNumber()) return total;
  const std::int64_t copied = copy->second.integerValue();
  const std::int64_t ours = keptTotal.integerValue();
  if (copied != ours) return total + ours - copied;
  if (total == copied) return total;
  std::int64_t read = 0;
  for (const std::int64_t stored : storedTotals(kept.objectForKey(kStoredTotalsKey), name))
    if (stored <= total) read = std::max(read, stored);
  return ours + total - read;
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
  const Value history = kept.objectForKey(kStoredTotalsKey);
  Dictionary totals = history.isDictionary() ? history.dictionary() : Dictionary{};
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
    Array stored{Value(due + added)};
    for (const std::int64_t before : storedTotals(history, k.name))
      if (before != due + added && stored.size() < kStoredTotalsKept) stored.push_back(Value(before));
    totals[Value(k.name)] = Value(std::move(stored));
    stored_[i] = this->*k.field;
    written = true;
  }
  if (!written) return;
  kept.setObject_forKey(Value(std::move(totals)), kStoredTotalsKey);
  defaults.mergeKeyFromBaseWith(kAsStoredKey, bothAdditions);
  defaults.setObject_forKey(Value(std::move(copy)), kAsStoredKey);
}
