#pragma once
// The player's running totals over every game, kept in the user defaults under their own names.
// The game adds to them in memory; they reach the defaults only when saved.
class NSUserDefaults;

class CumulativeCounters {
 public:
  // A missing key reads 0.
  void loadFrom(const NSUserDefaults& defaults);
  // Writes all twelve; the caller synchronizes.
  void saveTo(NSUserDefaults& defaults) const;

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
};
