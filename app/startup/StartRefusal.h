#pragma once
// How the start tells the player that the game cannot go on (its bundle is incomplete, another
// copy of the game holds the player's files): the game's alert with the reason and one button,
// Quit, over the empty window; the button, or no window to show the alert in, ends the game,
// which then ends with status 1. What the alert says also goes to the standard error, which
// the callers write, each in its own words.
#include <string>

class StartRefusal {
 public:
  static void endWith(const std::string& title, const std::string& message);
  // Whether the start was refused: the game then ends with status 1.
  static bool made();
};
