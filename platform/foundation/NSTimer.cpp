#include "NSTimer.h"

#include <cmath>
#include <utility>

#include "Clock.h"

namespace {
// The platform's floor for an interval of zero or less.
constexpr double kShortestInterval = 0.0001;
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
  const double now = Clock::current().now();
  double next = fireTime_ + interval_;
  if (next <= now) next += interval_ * std::floor((now - next) / interval_ + 1);
  while (next <= now) next += interval_;  // rounding of the line above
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
