#pragma once
// A timer on the main run loop.
//
//   timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0 / 30, shared_from_this(),
//                                                    [this](NSTimer&) { onTimer(); }, {}, true);
//   ...
//   timer_->invalidate();
//
// Ownership, as the platform has it: the run loop keeps a scheduled timer alive until it is
// invalidated (a one-shot timer invalidates itself after firing), and the timer keeps its
// target alive until then. An object whose only owner is its own repeating timer therefore
// lives until it invalidates that timer. The callback may capture the target raw: it runs only
// while the timer is valid, and the target is held for the length of the call. Invalidating
// releases the target and the callback.
//
// Cadence: a repeating timer's next fire time is its previous fire time plus the interval, so
// a late tick does not shift the ones after it. When the loop fell behind by more than one
// interval, the missed ticks still run, one on each following turn of the loop, so motion
// counted in ticks keeps its pace; after a long stall only the newest three missed ticks are
// made up and the older ones are skipped, so the timer never bursts through a backlog.
//
// Main thread only.
#include <functional>

#include "NSDate.h"
#include "NSObject.h"
#include "NSRunLoop.h"
#include "Value.h"

class NSTimer final : public NSObject {
 public:
  using Callback = std::function<void(NSTimer& timer)>;

  // Schedules a timer on the main run loop, first firing `seconds` from now. The target may be
  // null. An interval of 0 or less is taken as 0.1 ms, so a repeating timer cannot freeze the
  // loop.
  static Ref<NSTimer> scheduledTimerWithTimeInterval(double seconds, Ref<NSObject> target, Callback callback,
                                                     Value userInfo, bool repeats);

  // Stops the timer for good and releases its target and callback; safe to call repeatedly
  // and from inside the callback (the timer then does not fire again).
  void invalidate();
  bool isValid() const { return valid_; }
  // Runs the callback now, leaving a repeating timer's schedule alone; a one-shot timer is
  // invalidated afterwards, as if it had fired on time.
  void fire();

  const Value& userInfo() const { return userInfo_; }
  // The next scheduled fire time (the last one once the timer is invalid).
  NSDate fireDate() const { return NSDate(fireTime_); }
  // The interval of a repeating timer; 0 for a one-shot timer, as on the platform.
  double timeInterval() const { return repeats_ ? interval_ : 0; }

  std::string className() const override { return "NSTimer"; }

 private:
  NSTimer(double interval, Ref<NSObject> target, Callback callback, Value userInfo, bool repeats);

  void schedule(double fireTime);
  void fireScheduled();
  void runCallback();

  const double interval_;
  const bool repeats_;
  Ref<NSObject> target_;
  Callback callback_;
  const Value userInfo_;
  bool valid_ = true;
  double fireTime_ = 0;
  NSRunLoop::Ticket ticket_;
};
