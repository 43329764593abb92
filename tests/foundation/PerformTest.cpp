/*
 * Exercises delayed calls, and the timers that share their loop, on a clock that the tests move by
 * hand. A test schedules work, then calls advanceBy or runDue, and checks what ran. A pending call
 * keeps its argument alive but not its target, and a call whose target has died is dropped. While
 * a call is running, however, its target is kept alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NSTimer.h"
#include "PerformRequests.h"
#include "RunLoopTestFixture.h"

namespace {
// A dialog-like target whose destructor cancels what is still pending for it.
class Blinker : public NSObject {
 public:
  // No shared pointer to the object can be obtained any more at this point, so cancelling has to
  // work from the bare address.
  ~Blinker() override { cancelPreviousPerformRequestsWithTarget(this); }
};
}  // namespace

using PerformTest = ManualRunLoopTest;

TEST_F(PerformTest, CallsRunByDelayThenBySchedulingOrderWithTheirArguments) {
  auto target = std::make_shared<NSObject>();
  std::vector<std::string> fired;
  const struct {
    double delay;
    const char* name;
  } calls[] = {{0.5, "c"}, {0.2, "a"}, {0.2, "b"}, {0, "now"}, {-1, "negative is now"}};
  // The first advance, to 0.3, reaches the calls at 0, -1 and 0.2 but not 0.5. The negative delay
  // counts as zero: it runs after "now", in scheduling order, not ahead of it.
  for (const auto& c : calls) {
    performSelector_withObject_afterDelay(target, [&](const Value& name) { fired.push_back(name.string()); },
                                          c.name, c.delay);
  }
  EXPECT_TRUE(fired.empty());
  loop().advanceBy(0.3);
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "negative is now", "a", "b"}));
  loop().advanceBy(0.3);
  EXPECT_EQ(fired.back(), "c");
}

TEST_F(PerformTest, ADelayOfZeroNeverRunsInsideTheSchedulingCall) {
  auto target = std::make_shared<NSObject>();
  std::vector<std::string> fired;
  performSelector_withObject_afterDelay(
      target,
      [&](const Value&) {
        fired.push_back("first weld");
        // A runDue pass does not pick up calls scheduled while it runs, even at zero delay. This
        // one waits for the second pass, so a step that keeps rescheduling itself cannot trap the
        // loop.
        performSelector_withObject_afterDelay(target, [&](const Value&) { fired.push_back("next weld"); }, {}, 0);
        fired.push_back("first weld returns");
      },
      {}, 0);
  EXPECT_TRUE(fired.empty());
  loop().runDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"first weld", "first weld returns"}));
  loop().runDue();
  EXPECT_EQ(fired.back(), "next weld");
}

TEST_F(PerformTest, ACallToAGoneTargetIsDroppedAndReleasesItsArgument) {
  auto target = std::make_shared<NSObject>();
  auto argument = std::make_shared<NSObject>();
  std::weak_ptr<NSObject> argumentWatch = argument;
  bool ran = false;
  performSelector_withObject_afterDelay(target, [&](const Value&) { ran = true; }, Value(argument), 1);
  // The pending call now holds the only reference to the argument.
  argument.reset();
  EXPECT_FALSE(argumentWatch.expired());  // held until the call
  target.reset();
  loop().advanceBy(2);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(argumentWatch.expired());
}

TEST_F(PerformTest, CancelDropsEveryCallOfThatTargetOnly) {
  auto dialog = std::make_shared<NSObject>();
  auto other = std::make_shared<NSObject>();
  auto argument = std::make_shared<NSObject>();
  std::weak_ptr<NSObject> argumentWatch = argument;
  std::vector<std::string> fired;
  // Each handler owns a copy of its name, since the parameter is gone by the time the handler
  // runs.
  auto log = [&fired](std::string name) { return [&fired, name](const Value&) { fired.push_back(name); }; };
  performSelector_withObject_afterDelay(dialog, log("blink"), 1, 0.1);
  performSelector_withObject_afterDelay(dialog, log("blink"), 2, 0.2);
  performSelector_withObject_afterDelay(dialog, log("turn page"), Value(argument), 0.3);
  performSelector_withObject_afterDelay(other, log("other"), {}, 0.2);
  argument.reset();

  cancelPreviousPerformRequestsWithTarget(dialog.get());
  // The argument is released by the cancel itself, before the loop moves, rather than when the
  // call would have fallen due.
  EXPECT_TRUE(argumentWatch.expired());
  loop().advanceBy(1);
  EXPECT_EQ(fired, std::vector<std::string>{"other"});
}

// Timers and delayed calls share the loop's one queue: what falls due at the same instant runs
// in the order it was scheduled, whichever kind it is, and cancelling a target's delayed calls
// leaves its timers alone.
TEST_F(PerformTest, TimersAndDelayedCallsDueTogetherRunInSchedulingOrder) {
  auto dialog = std::make_shared<NSObject>();
  auto other = std::make_shared<NSObject>();
  std::vector<std::string> fired;
  auto call = [&fired](std::string name) { return [&fired, name](const Value&) { fired.push_back(name); }; };
  auto tick = [&fired](std::string name) { return [&fired, name](NSTimer&) { fired.push_back(name); }; };
  auto repeating = NSTimer::scheduledTimerWithTimeInterval(0.5, dialog, tick("dialog's timer"), {}, true);
  performSelector_withObject_afterDelay(dialog, call("dialog's call"), {}, 0.5);
  performSelector_withObject_afterDelay(other, call("other's call"), {}, 0.5);
  auto once = NSTimer::scheduledTimerWithTimeInterval(0.5, other, tick("other's timer"), {}, false);
  performSelector_withObject_afterDelay(dialog, call("dialog's later call"), {}, 0.75);
  // Drops the dialog's calls at 0.5 and 0.75, while its repeating timer and everything belonging
  // to other stay queued.
  cancelPreviousPerformRequestsWithTarget(dialog.get());

  loop().advanceBy(0.5);
  EXPECT_EQ(fired, (std::vector<std::string>{"dialog's timer", "other's call", "other's timer"}));
  // A timer that does not repeat becomes invalid once it has fired.
  EXPECT_FALSE(once->isValid());
  loop().advanceBy(0.5);
  EXPECT_EQ(fired.back(), "dialog's timer") << "the repeating timer fired again; the cancelled calls never ran";
  // Three entries at 0.5 plus the repeat at 1.0 make four; the cancelled call at 0.75 would have
  // made five.
  EXPECT_EQ(fired.size(), 4u);
  repeating->invalidate();
}

TEST_F(PerformTest, ATargetMayCancelItsCallsFromItsDestructor) {
  auto blinker = std::make_shared<Blinker>();
  bool ran = false;
  performSelector_withObject_afterDelay(blinker, [&](const Value&) { ran = true; }, {}, 1);
  blinker.reset();
  // The destructor emptied the queue at once; a call merely dropped when due would still show a
  // fire date here.
  EXPECT_FALSE(loop().nextFireDate().has_value());
  loop().advanceBy(2);
  EXPECT_FALSE(ran);
}

TEST_F(PerformTest, TheTargetLivesThroughItsOwnCall) {
  auto holder = std::make_shared<NSObject>();
  std::weak_ptr<NSObject> watch = holder;
  bool aliveAfterRelease = false;
  performSelector_withObject_afterDelay(
      holder,
      [&](const Value&) {
        // The handler captures holder by reference and this was the only owner, so the target can
        // survive only through a reference the loop holds during the call.
        holder.reset();  // the screen lets go of the dialog from inside the dialog's own step
        aliveAfterRelease = !watch.expired();
      },
      {}, 0.5);
  loop().advanceBy(1);
  EXPECT_TRUE(aliveAfterRelease);
  EXPECT_TRUE(watch.expired());
}

TEST_F(PerformTest, DispatchAfterRunsAPlainCallAfterTheDelay) {
  std::vector<double> times;
  dispatchAfter(0.75, [&] { times.push_back(now()); });
  loop().advanceBy(0.5);
  EXPECT_TRUE(times.empty());
  loop().advanceBy(0.5);
  // The second advance ends at 1.0, yet the recorded time is 0.75 after the start: the clock
  // stands at each call's due time while that call runs.
  EXPECT_EQ(times, std::vector<double>{kStart + 0.75});
}
