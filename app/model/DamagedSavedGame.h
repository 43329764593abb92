#pragma once
// A saved game that cannot be read is not thrown away: its bytes are kept in a file beside the
// preferences, as a whole damaged preferences file is, before the game goes on without it
// (and later saves replace the stored value). The player is told once per run.
#include <string>

#include "Value.h"

class DamagedSavedGame {
 public:
  // Keeps the bytes stored under the user default `key` in "<preferences file>-<key>.damaged"
  // (then "-2", "-3" ... so that no earlier copy is replaced), says why on the standard error
  // and in the game's alert. The path of the copy; empty when it could not be written.
  static std::string keep(const std::string& key, const Data& bytes, const std::string& why);
};
