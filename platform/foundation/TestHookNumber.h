#pragma once
// A test hook that takes a number through the environment: tests shorten or stretch one of the
// game's waits with it (VORLIX_GC_RETRY_CAP, VORLIX_GC_BUSY_TIMEOUT, VORLIX_SYNC_DELAY in
// seconds, VORLIX_CLOCK_RATE as a factor of time), or pick a point of a run
// (VORLIX_2P_WORDS_LEFT, VORLIX_REPAIR_EXIT_AFTER_STEP). Each hook's range, the values with
// which the game still plays, is in one table beside the reader: a rate of a billionth froze
// the board and a retry cap of 1e-300 s spun a core. A value outside it, or no number, is told
// in one line on the standard error and taken as none, so the game keeps its own.
#include <optional>
#include <string_view>

class TestHookNumber {
 public:
  // None when the variable is unset or empty, or its value is refused. A name missing from the
  // table is a fault of the caller, told and taken as none.
  static std::optional<double> read(std::string_view name);
};
