#include "NSRunLoop.h"

#include <vector>

#include "Clock.h"

NSRunLoop& NSRunLoop::mainRunLoop() {
  static NSRunLoop* const loop = new NSRunLoop;
  return *loop;
}

NSRunLoop::Ticket NSRunLoop::scheduleAt(double fireTime, std::function<void()> call, const void*) {
  Ticket t{fireTime, next_++};
  queue_.emplace(Key{t.fireTime, t.sequence}, std::move(call));
  return t;
}

bool NSRunLoop::cancel(const Ticket& t) { return queue_.erase(Key{t.fireTime, t.sequence}) > 0; }

void NSRunLoop::runDue() {
  const double now = Clock::current().now();
  const std::uint64_t limit = next_;
  std::vector<std::function<void()>> due;
  for (auto it = queue_.begin(); it != queue_.end() && it->first.fireTime <= now;) {
    if (it->first.sequence >= limit) { ++it; continue; }
    due.push_back(std::move(it->second));
    it = queue_.erase(it);
  }
  for (auto& call : due) call();
}

std::optional<NSDate> NSRunLoop::nextFireDate() const {
  if (queue_.empty()) return std::nullopt;
  return NSDate(queue_.begin()->first.fireTime);
}

void NSRunLoop::advanceBy(double seconds) {
  auto& clock = dynamic_cast<ManualClock&>(Clock::current());
  const double end = clock.now() + seconds;
  while (!queue_.empty() && queue_.begin()->first.fireTime <= end) {
    if (queue_.begin()->first.fireTime > clock.now()) clock.set(queue_.begin()->first.fireTime);
    runDue();
  }
  clock.set(end);
  runDue();
}
