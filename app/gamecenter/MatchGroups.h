#pragma once
// The one rule that sorts the local player's matches into requests, the player's turn, the
// opponent's turn and past games (the games list's class operation; the manager's your-turn
// count uses it too), with the last-turn date of a match and the two date orders of the list.
// Each group keeps the order of the input.
#include <string>
#include <vector>

#include "GKTurnBasedMatch.h"

struct MatchGroups {
  std::vector<Ref<GKTurnBasedMatch>> past, yourTurn, theirTurn, invited;

  // A seat is local when its player ID equals localPlayerID as text.
  static MatchGroups sortMatches(const std::vector<Ref<GKTurnBasedMatch>>& matches, const std::string& localPlayerID);
  // The later of the local seat's and the other seat's last turn (the last of each in the seat
  // list), else the other's, else the match's creation date.
  static NSDate lastTurnDateForMatch(const GKTurnBasedMatch& match, const std::string& localPlayerID);
  // Orders for std::sort: oldest last turn first, and newest first.
  static bool matchesDateSort(const GKTurnBasedMatch& a, const GKTurnBasedMatch& b, const std::string& localPlayerID);
  static bool matchesDateSortYoungToOld(const GKTurnBasedMatch& a, const GKTurnBasedMatch& b,
                                        const std::string& localPlayerID);
};
