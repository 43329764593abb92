#pragma once
// The player's running totals over every game, kept in the user defaults under their own names.
// The game adds to them in memory; they reach the defaults only when saved.
//
// Two copies of the game on one profile may both add to a total, and an earlier release lays
// each total it read at its start, with its own additions, over the file at its quit. So a
// total is stored as this copy's additions to what the file holds (merged so by the defaults,
// from the value this copy last read), and beside the totals two copies of them are kept: in
// the preferences as this release stored them ("cumulativeCountersAsStored"), which an earlier
// release leaves standing (or writes back as it read them), and in the kept defaults
// (NSUserDefaults::keptUserDefaults), which it never touches, with the totals stored before
// ("cumulativeCountersStored", the newest 16). A file total that is not the copy beside it was
// written by an earlier release: what it added is its total less the newest total stored here
// that is not above it, and what this release added is in the kept total.
#include <array>
#include <cstddef>

class NSUserDefaults;

class CumulativeCounters {
 public:
  // Each counter the true total of the files (a missing key reads 0; a preferences file without
  // this release's copy, an earlier release's, is taken as it stands).
  void loadFrom(const NSUserDefaults& defaults, const NSUserDefaults& kept);
  // Writes, for each counter this copy added to since it loaded or last saved, or whose
  // additions an earlier release dropped, the true total with this copy's additions; the
  // caller synchronizes both. A counter neither is left as it stands.
  void saveTo(NSUserDefaults& defaults, NSUserDefaults& kept);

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
