#pragma once
// What became of a turn handed to Game Center, posted by the manager as kTurnFateNotification
// with the userInfo "matchID" and "fate" (the number of a TurnFate) each time it changes: the
// turn-over panel says which, for the match it closed.
enum class TurnFate {
  // The store has the turn.
  Sent = 1,
  // The store could not take it yet: it is kept and tried again.
  Waiting = 2,
  // The store refused it for good (or the match ended): it is not sent; an alert says why.
  Refused = 3,
};

inline constexpr const char* kTurnFateNotification = "GC_TURN_FATE";
