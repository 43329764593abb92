/*
 * Prints a seat as one line of text, with status and outcome as bare numbers, and replaces all
 * four stored fields together, an absent last-turn date included.
 */
#include "GKTurnBasedParticipant.h"

std::string GKTurnBasedParticipant::description() const {
  return "<GKTurnBasedParticipant player:" + (playerID_.empty() ? std::string("(empty)") : playerID_) +
         " status:" + std::to_string(status_) + " outcome:" + std::to_string(matchOutcome_) + ">";
}

void GKTurnBasedParticipant::load(std::string playerID, int status, int outcome, std::optional<NSDate> lastTurnDate) {
  playerID_ = std::move(playerID);
  status_ = status;
  matchOutcome_ = outcome;
  lastTurnDate_ = lastTurnDate;
}
