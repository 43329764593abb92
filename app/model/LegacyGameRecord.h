#pragma once
// The fixed 276-byte game record of earlier versions (little-endian int32 and float fields, the
// best word as 20 bytes at 204), kept under "gameSave" and its variants until they are
// converted. Still earlier versions wrote shorter records; the fields they lacked take the
// values those versions played with.
#include <cstddef>

#include "Value.h"

class gameStateModel;

class LegacyGameRecord {
 public:
  static constexpr std::size_t kSize = 276;

  // The stored bytes as a whole record: a short record gets the missing tail filled in; bytes
  // past 276 belong to no field of this format and are not copied.
  static Data padded(const Data& stored);

  // Reads a record (padded first) into a game: a new statistics record of the record's game type takes
  // the statistics, the game the rest; the game comes back as exited (status 2), starting at the
  // meta level it had reached.
  static void apply(const Data& stored, gameStateModel& game);
};
