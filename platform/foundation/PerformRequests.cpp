/*
 * Turns relative delays into absolute fire times and queues the calls on the main run loop. A call
 * with a target is queued under that target's address, which is what cancelling matches later.
 */
#include "PerformRequests.h"

#include <algorithm>
#include <utility>

#include "Clock.h"
#include "NSRunLoop.h"

namespace {
// A negative delay counts as 0: at time 10, a delay of -2 gives 10, not 8.
double fireTimeAfter(double delay) { return Clock::current().now() + std::max(delay, 0.0); }
}  // namespace

void performSelector_withObject_afterDelay(const Ref<NSObject>& target, Callable selector, Value argument,
                                           double delay) {
  if (!target || !selector) return;
  WeakRef<NSObject> weakTarget = target;
  auto call = [weakTarget = std::move(weakTarget), selector = std::move(selector), argument = std::move(argument)] {
    if (const Ref<NSObject> alive = weakTarget.lock()) selector(argument);
  };
  // The address tags the call for cancelling; it is never used to reach the object.
  NSRunLoop::mainRunLoop().scheduleAt(fireTimeAfter(delay), std::move(call), target.get());
}

void cancelPreviousPerformRequestsWithTarget(const NSObject* target) {
  NSRunLoop::mainRunLoop().cancelOwner(target);
}

void dispatchAfter(double delay, std::function<void()> call) {
  // Calling an empty std::function throws, so one is never queued.
  if (!call) return;
  NSRunLoop::mainRunLoop().scheduleAt(fireTimeAfter(delay), std::move(call));
}
