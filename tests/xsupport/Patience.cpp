/*
 * Runs the waits as one polling loop against a limit on the steady clock, so a change of the wall
 * clock neither cuts a wait short nor stretches it.
 */
#include "Patience.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace xsupport {
namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Polls `condition` until it holds or `limit` comes; its last answer.
bool pollUntil(const std::function<bool()>& condition, Clock::time_point limit) {
  while (!condition()) {
    // One more look after the limit, as the state may have come since the last one.
    if (Clock::now() >= limit) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
}  // namespace

bool waitUntil(const std::function<bool()>& condition) { return pollUntil(condition, after(kPatience)); }

bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& condition) {
  const Clock::time_point limit = after(kPatience);
  do {
    act();
    // The retry window is cut to what is left of the deadline, so the last one may be shorter than
    // kRetryAfter.
    if (pollUntil(condition, std::min(limit, after(kRetryAfter)))) return true;
  } while (Clock::now() < limit);
  return false;
}

}  // namespace xsupport
