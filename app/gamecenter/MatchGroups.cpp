/*
 * Sorts matches into groups and orders them by last turn. sortMatches settles once per match
 * whether it is past, then looks at whose turn it is; both date orders rest on
 * lastTurnDateForMatch. Nothing is kept between calls.
 */
#include "gamecenter/MatchGroups.h"

namespace {
constexpr int kEnded = GKTurnBasedMatch::GKTurnBasedMatchStatusEnded;
constexpr int kOutcomeQuit = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeQuit;
constexpr int kNone = GKTurnBasedParticipant::GKTurnBasedMatchOutcomeNone;

// An opponent's quit alone leaves the match open, while the local player's quit makes it past at
// once. A decided outcome on any seat, such as a win, makes it past even before the status is
// ended.
bool isPast(const GKTurnBasedMatch& match, const std::string& local) {
  if (match.status() == kEnded) return true;
  for (const auto& p : match.participants()) {
    if (p->playerID() == local && p->matchOutcome() == kOutcomeQuit) return true;
    if (p->matchOutcome() != kNone && p->matchOutcome() != kOutcomeQuit) return true;
  }
  return false;
}
}  // namespace

MatchGroups MatchGroups::sortMatches(const std::vector<Ref<GKTurnBasedMatch>>& matches,
                                     const std::string& localPlayerID) {
  MatchGroups groups;
  for (const auto& m : matches) {
    if (!m) continue;
    const bool past = isPast(*m, localPlayerID);
    if (past) groups.past.push_back(m);
    const auto current = m->currentParticipant();
    const bool localTurn = current && current->playerID() == localPlayerID;
    if (!past && localTurn && current->status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusActive)
      groups.yourTurn.push_back(m);
    // Requests do not exclude past matches.
    if (localTurn && current->status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusInvited)
      groups.invited.push_back(m);
    // A match with no current participant also lands here, since localTurn is then false. A past
    // match whose current seat is local and invited is in two groups by now, past and invited.
    if (!past && !localTurn) groups.theirTurn.push_back(m);
  }
  return groups;
}

NSDate MatchGroups::lastTurnDateForMatch(const GKTurnBasedMatch& match, const std::string& localPlayerID) {
  Ref<GKTurnBasedParticipant> local, other;
  for (const auto& p : match.participants()) (p->playerID() == localPlayerID ? local : other) = p;
  const std::optional<NSDate> otherDate = other ? other->lastTurnDate() : std::nullopt;
  if (local && local->lastTurnDate()) {
    const NSDate mine = *local->lastTurnDate();
    if (!otherDate) return mine;
    return mine.timeIntervalSinceReferenceDate() >= otherDate->timeIntervalSinceReferenceDate() ? mine : *otherDate;
  }
  return otherDate ? *otherDate : match.creationDate();
}

bool MatchGroups::matchesDateSort(const GKTurnBasedMatch& a, const GKTurnBasedMatch& b,
                                  const std::string& localPlayerID) {
  return lastTurnDateForMatch(a, localPlayerID).timeIntervalSinceReferenceDate() <
         lastTurnDateForMatch(b, localPlayerID).timeIntervalSinceReferenceDate();
}

bool MatchGroups::matchesDateSortYoungToOld(const GKTurnBasedMatch& a, const GKTurnBasedMatch& b,
                                            const std::string& localPlayerID) {
  // Swapping the arguments keeps the order strict: equal dates give false both ways, as std::sort
  // requires, which negating the result would not.
  return matchesDateSort(b, a, localPlayerID);
}
