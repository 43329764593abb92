#pragma once
// One seat of a turn-based match: the player in it (empty while nobody has taken it), its
// status, its outcome and when it last played. The game sets the outcome before it ends a match.
#include <optional>
#include <string>

#include "NSDate.h"
#include "NSObject.h"

class GKTurnBasedParticipant : public NSObject {
 public:
  static constexpr int GKTurnBasedParticipantStatusInvited = 1;
  static constexpr int GKTurnBasedParticipantStatusMatching = 3;
  static constexpr int GKTurnBasedParticipantStatusActive = 4;
  static constexpr int GKTurnBasedMatchOutcomeNone = 0;
  static constexpr int GKTurnBasedMatchOutcomeQuit = 1;
  static constexpr int GKTurnBasedMatchOutcomeWon = 2;
  static constexpr int GKTurnBasedMatchOutcomeLost = 3;

  std::string className() const override { return "GKTurnBasedParticipant"; }
  std::string description() const override;

  const std::string& playerID() const { return playerID_; }
  int status() const { return status_; }
  int matchOutcome() const { return matchOutcome_; }
  void setMatchOutcome(int outcome) { matchOutcome_ = outcome; }
  const std::optional<NSDate>& lastTurnDate() const { return lastTurnDate_; }

  // Filled from the store by the match.
  void load(std::string playerID, int status, int outcome, std::optional<NSDate> lastTurnDate);

 private:
  std::string playerID_;
  int status_ = GKTurnBasedParticipantStatusMatching;
  int matchOutcome_ = GKTurnBasedMatchOutcomeNone;
  std::optional<NSDate> lastTurnDate_;
};
