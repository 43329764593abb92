#pragma once
// The matches whose end has paid the local player (the bonus, the win count, its report),
// kept in the user defaults beside the player's record under "paidMatches". A match whose end
// the store did not take is found over again when it is reopened; it must not pay again.
#include <cstddef>
#include <string>

class MatchPayments {
 public:
  // True the first time for a match (which is then recorded and handed to the writer thread);
  // false when the match has paid before. A match without an identifier always pays.
  static bool claim(const std::string& matchID);
  // Whether the match has paid here: the local player saw its game-over panel.
  static bool claimed(const std::string& matchID);
  // The most recent matches kept; older ones are long finished in the store.
  static constexpr std::size_t kKept = 1000;
};
