#include "model/CumulativeCounters.h"

#include <iterator>

#include "NSUserDefaults.h"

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

}  // namespace

void CumulativeCounters::loadFrom(const NSUserDefaults& defaults) {
  // Stored as 64-bit integers, kept in 32-bit fields.
  for (std::size_t i = 0; i < kCount; ++i) {
    const CounterKey& k = kCumulativeCounterKeys[i];
    stored_[i] = this->*k.field = static_cast<int>(defaults.integerForKey(k.name));
  }
}

void CumulativeCounters::saveTo(NSUserDefaults& defaults) {
  for (std::size_t i = 0; i < kCount; ++i) {
    const CounterKey& k = kCumulativeCounterKeys[i];
    if (this->*k.field == stored_[i]) continue;
    defaults.setInteger_forKey(this->*k.field, k.name);
    stored_[i] = this->*k.field;
  }
}
