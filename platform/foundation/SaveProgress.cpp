#include "SaveProgress.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace {

// Read by the signal thread while any thread writes: lock-free, and never destroyed.
std::atomic<int> writesRunning{0};
// When a write last began or ended, in the steady clock's ticks; none before the first.
std::atomic<std::int64_t> lastChange{0};
std::atomic<bool> anyStep{false};

std::int64_t now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

void noteChange() {
  lastChange.store(now());
  anyStep.store(true);
}

}  // namespace

SaveProgress::Writing::Writing() {
  writesRunning.fetch_add(1);
  noteChange();
}

SaveProgress::Writing::~Writing() {
  noteChange();
  writesRunning.fetch_sub(1);
}

bool SaveProgress::isProgressing() {
  if (!anyStep.load()) return false;
  const std::chrono::steady_clock::duration since(now() - lastChange.load());
  const double seconds = std::chrono::duration<double>(since).count();
  return seconds < (writesRunning.load() > 0 ? kStalledAfter : kBetweenWrites);
}
