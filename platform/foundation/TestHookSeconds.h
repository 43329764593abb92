#pragma once
// A test hook given in seconds through the environment (VORLIX_GC_RETRY_CAP,
// VORLIX_GC_BUSY_TIMEOUT, VORLIX_SYNC_DELAY), or as a factor of time (VORLIX_CLOCK_RATE, with
// `unit` "times"): tests shorten or stretch one of the game's waits with it. None when the
// variable is unset or empty; anything but a number above 0 and at most `most` is reported on
// the log and taken as none, so the game keeps its own time.
#include <optional>

class TestHookSeconds {
 public:
  static std::optional<double> read(const char* name, double most, const char* unit = "seconds");
};
