#pragma once
// What the game cannot run without, looked for in its bundle before anything starts: the
// bundle itself, a word list with words in it, and the tile pictures. When something is
// missing the game says what, on the standard error and in its alert, and ends (status 1)
// instead of showing a black window or a board no word can be formed on.
#include <string>
#include <vector>

class BundleCheck {
 public:
  // One line for each thing missing or unreadable; empty when everything is there.
  static std::vector<std::string> problems();

  // Tells the player (and the standard error) what is missing, and ends (StartRefusal).
  static void endWith(const std::vector<std::string>& problems);
};
