#include "TestHookNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#include "NSLog.h"

namespace {

struct HookRange {
  std::string_view name;
  double least, most;
  const char* unit;
  bool whole;  // only whole numbers count
};

// The least is what still plays: below it a wait turns into a spin, or a clock into a still
// picture; the most keeps a run within the tests' patience.
constexpr HookRange kRanges[] = {
    // Slower than a tenth of real time the board stands still to the eye; faster than 16 a
    // frame's drawing outlasts many of the game's 1/30 s ticks, which the timers then skip
    // (NSTimer makes up three at most).
    {"VORLIX_CLOCK_RATE", 0.1, 16, "times", false},
    // The game's own cap (RetryBackoff::kCap) is the most; a tenth of a second keeps a failing
    // store's tries from filling a core.
    {"VORLIX_GC_RETRY_CAP", 0.1, 60, "seconds", false},
    // SQLite waits in whole milliseconds.
    {"VORLIX_GC_BUSY_TIMEOUT", 0.001, 60, "seconds", false},
    {"VORLIX_SYNC_DELAY", 0.001, 60, "seconds", false},
    {"VORLIX_2P_WORDS_LEFT", 1, 1000, "words", true},
    {"VORLIX_REPAIR_EXIT_AFTER_STEP", 1, 1000, "steps", true},
};

std::string shown(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

std::optional<double> TestHookNumber::read(std::string_view name) {
  const auto range = std::find_if(std::begin(kRanges), std::end(kRanges), [&](const HookRange& r) { return r.name == name; });
  if (range == std::end(kRanges)) {
    NSLog("%@ is no test hook that takes a number; ignored", std::string(name));
    return std::nullopt;
  }
  const char* text = std::getenv(std::string(name).c_str());
  if (!text || !*text) return std::nullopt;
  double value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  const bool fits = error == std::errc() && stop == end && value >= range->least && value <= range->most &&
                    (!range->whole || value == std::floor(value));
  if (!fits) {
    NSLog("%@=%@ is no %@number of %@ from %@ to %@; ignored", std::string(name), std::string(text),
          std::string(range->whole ? "whole " : ""), std::string(range->unit), shown(range->least), shown(range->most));
    return std::nullopt;
  }
  return value;
}
