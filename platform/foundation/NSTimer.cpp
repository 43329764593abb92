#include "NSTimer.h"

#include <cmath>
#include <utility>

#include "Clock.h"

namespace {
// The platform's floor for an interval of zero or less.
constexpr double kShortestInterval = 0.0001;
// How many ticks a repeating timer makes up after its first late one. Per-tick motion keeps its
// pace through a slow frame or two, while a stall of seconds (a suspended process, a blocking
// dialog) costs a tenth of a second of motion instead of hundreds of ticks run back to back.
constexpr double kMostTicksMadeUp = 3;
}  // namespace

NSTimer::NSTimer(double interval, Ref<NSObject> target, Callback callback, Value userInfo, bool repeats)
    : interval_(interval > 0 ? interval : kShortestInterval),
      repeats_(repeats),
      target_(std::move(target)),
      callback_(std::move(callback)),
      userInfo_(std::move(userInfo)) {}

Ref<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double seconds, Ref<NSObject> target, Callback callback,
                                                     Value userInfo, bool repeats) {
  Ref<NSTimer> timer(new NSTimer(seconds, std::move(target), std::move(callback), std::move(userInfo), repeats));
  timer->schedule(Clock::current().now() + timer->interval_);
  return timer;
}

void NSTimer::schedule(double fireTime) {
  fireTime_ = fireTime;
  // The queued call holds the timer: that is what keeps a scheduled timer alive.
  auto self = std::static_pointer_cast<NSTimer>(shared_from_this());
  ticket_ = NSRunLoop::mainRunLoop().scheduleAt(fireTime, [self] { self->fireScheduled(); });
}

void NSTimer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  // Keep this timer alive until the end of the call even if the queue held its last owner.
  auto self = shared_from_this();
  NSRunLoop::mainRunLoop().cancel(ticket_);
  ticket_ = {};
  target_.reset();
  callback_ = nullptr;
}

void NSTimer::fire() {
  if (!valid_) return;
  runCallback();
  if (!repeats_) invalidate();
}

void NSTimer::fireScheduled() {
  ticket_ = {};
  if (!valid_) return;
  runCallback();
  if (!valid_) return;
  if (!repeats_) {
    invalidate();
    return;
  }
  // The next tick stays on the grid even when it is already due: it then runs on the loop's next
  // turn, so missed ticks are made up one a turn, only the newest kMostTicksMadeUp of them.
  const double now = Clock::current().now();
  double next = fireTime_ + interval_;
  if (next <= now) {
    const double due = std::floor((now - next) / interval_) + 1;
    if (due > kMostTicksMadeUp) next += interval_ * (due - kMostTicksMadeUp);
  }
  schedule(next);
}

void NSTimer::runCallback() {
  // The callback is moved out while it runs, so that invalidate() inside it does not destroy
  // the closure under its own feet; the target is held for the same reason.
  Callback running = std::move(callback_);
  callback_ = nullptr;
  if (!running) return;  // fire() from inside the callback
  const Ref<NSObject> target = target_;
  running(*this);
  if (valid_) callback_ = std::move(running);
}
