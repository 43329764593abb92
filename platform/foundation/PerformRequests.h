#pragma once
// Delayed calls on the main run loop: the platform's performSelector:withObject:afterDelay:
// and cancelPreviousPerformRequestsWithTarget:.
//
//   performSelector_withObject_afterDelay(shared_from_this(),
//                                         [this](const Value& arg) { blink(arg.intValue()); }, 3, 0.25);
//   ...
//   cancelPreviousPerformRequestsWithTarget(this);   // on close, or in the destructor
//
// The target is held weakly: a call whose target is gone by its fire time is dropped, so a
// dialog's blink or page turn never runs on a destroyed dialog. While the call runs the target
// is held, so the callable may capture it raw. The argument is held until the call has run or
// been dropped or cancelled.
//
// Order: calls run at their fire time; calls with the same fire time run in the order they were
// scheduled. A delay of 0 (or less) runs on a later turn of the loop, never inside the call
// that scheduled it.
//
// Main thread only; another thread hands work over with NSRunLoop::performOnMainThread.
#include <functional>

#include "NSObject.h"
#include "Value.h"

// Calls `selector` with `argument` after `delay` seconds if `target` still lives then. A null
// target schedules nothing.
void performSelector_withObject_afterDelay(const Ref<NSObject>& target, Callable selector, Value argument,
                                           double delay);

// Cancels every pending delayed call aimed at the target, whatever its selector or argument.
// Takes the address, so it works from the target's destructor too; timers are not affected.
void cancelPreviousPerformRequestsWithTarget(const NSObject* target);

// A delayed call with no target, for completions that belong to nothing (the platform's
// dispatch_after on the main queue). It cannot be cancelled.
void dispatchAfter(double delay, std::function<void()> call);
