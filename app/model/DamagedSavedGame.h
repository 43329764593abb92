#pragma once
// A saved game that cannot be read is not thrown away: its bytes are kept in a file beside the
// preferences, as a whole damaged preferences file is, before the game goes on without it.
// The player is told once per run, and where the copy is.
#include <string>

#include "Value.h"

class DamagedSavedGame {
 public:
  // Keeps the bytes stored under the user default `key` in "<preferences file>-<key>.damaged"
  // (then "-2", "-3" ... so that no earlier copy is replaced), says why on the standard error
  // and in the game's alert. A copy that already holds the same bytes is the copy: a start
  // killed before the value was replaced, or the value read again, adds none. Once the copy is
  // on the disk the user default takes `replacement` (null removes it) in a write behind the game,
  // so the damaged value is read, and copied, no more. The path of the copy; empty when it
  // could not be written, and the value then stays where it is.
  static std::string keep(const std::string& key, const Data& bytes, const std::string& why,
                          const Value& replacement = Value());
  // The data stored under the user default `key`, as the value that holds it (read in place:
  // the saved games' list is as large as all their archives); the null value when there is
  // none. A value of another kind (a string, a number, a dictionary ...) is no saved game: the
  // preferences file holding it is kept, like damaged bytes, and the null value is answered.
  static Value storedData(const std::string& key);
  // Tells the player, once, where the preferences file was kept when it was found damaged and
  // moved aside: the games in progress it held are in that copy.
  static void tellOfDamagedPreferences();
};
