#pragma once
// The player's running totals over every game, kept in the user defaults under their own names.
// The game adds to them in memory; they reach the defaults only when saved.
#include <array>
#include <cstddef>

class NSUserDefaults;

class CumulativeCounters {
 public:
  // A missing key reads 0.
  void loadFrom(const NSUserDefaults& defaults);
  // Writes the counters changed here since they were loaded or last saved; the caller
  // synchronizes. An unchanged counter is left to the defaults, where another copy of the game
  // on the profile may have stored a newer total that this copy's old one must not replace.
  void saveTo(NSUserDefaults& defaults);

  int numBlanksUsedCum = 0;
  int numWordsFormedCum = 0;
  int numFriendsInvitedCum = 0;
  int numWordsSharedCum = 0;
  int numPointsScoredCum = 0;
  int numPalindromesCum = 0;
  int numGamesCompletedCum = 0;
  int numWordsFormedCum_sandbox = 0;
  int numBrokenChallengesCompleted = 0;
  int numGigawattsEarnedCum = 0;
  int numToxicTilesVorlixCum = 0;
  int num2PwinsCum = 0;

  static constexpr std::size_t kCount = 12;

 private:
  // The counters as loaded or last saved, in the order of their keys.
  std::array<int, kCount> stored_{};
};
