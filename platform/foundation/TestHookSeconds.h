#pragma once
// A test hook given in seconds through the environment (VORLIX_GC_RETRY_CAP,
// VORLIX_GC_BUSY_TIMEOUT, VORLIX_SYNC_DELAY): tests shorten or stretch one of the game's waits
// with it. None when the variable is unset or empty; anything but a number of seconds above 0
// and at most `most` is reported on the log and taken as none, so the game keeps its own time.
#include <optional>

class TestHookSeconds {
 public:
  static std::optional<double> read(const char* name, double most);
};
