#pragma once
// A turn-based match as the store keeps it: exactly two seats, each a player or empty.
// Numbers are GameKit's: match status 1 open, 2 ended, 3 matching; seat status 1 invited,
// 3 matching, 4 active; outcome 0 none, 1 quit, 2 won, 3 lost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Value.h"

struct GKSeatRecord {
  std::string playerID;  // empty: a seat no player has taken yet
  int status = 3;
  int outcome = 0;
  std::optional<double> lastTurnDate;  // seconds since the reference date
};

struct GKMatchRecord {
  static constexpr int kOpen = 1, kEnded = 2, kMatching = 3;
  static constexpr int kInvited = 1, kSeatMatching = 3, kActive = 4;
  static constexpr int kNone = 0, kQuit = 1, kWon = 2, kLost = 3;

  std::string matchID;
  double creationDate = 0;
  int status = kOpen;
  int currentSeat = -1;  // -1: nobody's turn
  Data data;  // empty in a list's summary (an ended match; any in a whole read): read when opened
  std::string message;
  std::int64_t changes = 0;  // raised by every write of the match
  std::string writer;        // the player whose write raised it last
  std::array<GKSeatRecord, 2> seats;
  // Each seat's player's alias as the match list read it with the seats (empty when he has
  // none the list may show: he is then named by a look-up of his own).
  std::array<std::string, 2> aliases;

  // The seat of the player; -1 when the player has none.
  int seatOf(const std::string& playerID) const {
    for (int i = 0; i < 2; ++i)
      if (!playerID.empty() && seats[i].playerID == playerID) return i;
    return -1;
  }
};
