#pragma once
// Tells the player, in the game's own alert, about something that went wrong outside the game
// (a disk that takes no more, a damaged file), once per run for each kind of trouble however
// often it happens; the standard error has its own line for every time.
#include <string>

class PlayerNotice {
 public:
  // Shows the alert on the next turn of the main loop (callable from any thread), unless one of
  // the same kind was shown in this run.
  static void showOnce(const std::string& kind, const std::string& title, const std::string& message);
  // Forgets what was shown, as a new run would.
  static void forgetForTesting();
};
