#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NSTimer.h"
#include "RunLoopTestFixture.h"

namespace {
// An object that nothing owns but its own repeating timer, as a sound fader is: it lives while
// it ticks and goes when it invalidates the timer.
class SelfOwnedCountdown : public NSObject {
 public:
  static std::weak_ptr<SelfOwnedCountdown> start(int ticks, std::vector<int>& log) {
    auto countdown = std::make_shared<SelfOwnedCountdown>(ticks, log);
    countdown->timer_ = NSTimer::scheduledTimerWithTimeInterval(
        0.25, countdown, [raw = countdown.get()](NSTimer&) { raw->onTimer(); }, {}, true);
    return countdown;
  }
  SelfOwnedCountdown(int ticks, std::vector<int>& log) : left_(ticks), log_(log) {}

 private:
  void onTimer() {
    log_.push_back(--left_);
    if (left_ == 0) {
      timer_->invalidate();  // drops the last reference to this object...
      timer_.reset();
      log_.push_back(-1);    // ...which must still live until the tick returns
    }
  }

  int left_;
  std::vector<int>& log_;
  Ref<NSTimer> timer_;
};
}  // namespace

using TimerTest = ManualRunLoopTest;

TEST_F(TimerTest, RepeatingTimerFiresOnItsCadence) {
  std::vector<double> ticks;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      0.25, nullptr, [&](NSTimer& t) { ticks.push_back(t.fireDate().timeIntervalSinceReferenceDate()); }, {}, true);
  EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.25);
  EXPECT_EQ(timer->fireDate(), NSDate(kStart + 0.25));
  loop().advanceBy(1.1);
  EXPECT_EQ(ticks, (std::vector<double>{kStart + 0.25, kStart + 0.5, kStart + 0.75, kStart + 1}));
  EXPECT_TRUE(timer->isValid());
  EXPECT_EQ(timer->fireDate(), NSDate(kStart + 1.25));
  timer->invalidate();
  loop().advanceBy(1);
  EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(TimerTest, ThirtyTicksASecondAtOneThirtieth) {
  int ticks = 0;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(1.0 / 30, nullptr, [&](NSTimer&) { ++ticks; }, {}, true);
  loop().advanceBy(1.0 - 1.0 / 60);  // just before the 30th tick
  EXPECT_EQ(ticks, 29);
  loop().advanceBy(1.0 / 30);
  EXPECT_EQ(ticks, 30);
  timer->invalidate();
}

TEST_F(TimerTest, OneShotFiresOnceWithItsUserInfoAndInvalidates) {
  std::vector<std::string> seen;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      0.5, nullptr, [&](NSTimer& t) { seen.push_back(t.userInfo()["name"].string()); },
      Dictionary{{"name", "once"}}, false);
  EXPECT_DOUBLE_EQ(timer->timeInterval(), 0);
  loop().advanceBy(0.4);
  EXPECT_TRUE(seen.empty());
  loop().advanceBy(2);
  EXPECT_EQ(seen, std::vector<std::string>{"once"});
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, ALateLoopMakesUpMissedTicksOneATurnButNotALongBacklog) {
  struct Case {
    double stall;         // how long the loop was busy, at intervals of 0.25
    int ticks;            // ticks run once the loop catches up
    double nextFireTime;  // after kStart
  };
  constexpr Case kCases[] = {
      {0.3, 1, 0.5},     // one tick late
      {0.8, 3, 1.0},     // three intervals: all three ticks run
      {1.1, 4, 1.25},    // four: the late one and three made up
      {10.1, 4, 10.25},  // forty: still only four, the rest are skipped
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stall);
    clock_->set(kStart);
    int ticks = 0;
    auto timer = NSTimer::scheduledTimerWithTimeInterval(0.25, nullptr, [&](NSTimer&) { ++ticks; }, {}, true);
    clock_->advance(c.stall);
    loop().runDue();
    EXPECT_EQ(ticks, 1);  // one tick a turn: a frame can be drawn between made-up ticks
    loop().advanceBy(0);  // the turns that follow at the same time
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(timer->fireDate(), NSDate(kStart + c.nextFireTime));  // back on the original grid
    timer->invalidate();
  }
}

TEST_F(TimerTest, InvalidatedInsideItsCallbackItFiresNoMore) {
  auto target = std::make_shared<NSObject>();
  std::weak_ptr<NSObject> watch = target;
  int ticks = 0;
  std::vector<std::string> log;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      0.25, target,
      [&ticks, &log, label = std::string("tick")](NSTimer& t) {
        if (++ticks == 2) t.invalidate();
        log.push_back(label);  // the closure must outlive an invalidate inside it
      },
      {}, true);
  target.reset();
  loop().advanceBy(5);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick"}));
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, ATimerKeepsItsTargetAliveUntilInvalidated) {
  auto target = std::make_shared<NSObject>();
  std::weak_ptr<NSObject> watch = target;
  std::weak_ptr<NSTimer> timerWatch;
  {
    auto timer = NSTimer::scheduledTimerWithTimeInterval(0.25, target, [](NSTimer&) {}, {}, true);
    timerWatch = timer;
  }
  target.reset();
  loop().advanceBy(2);
  EXPECT_FALSE(watch.expired());
  ASSERT_FALSE(timerWatch.expired());  // the loop holds a scheduled timer
  timerWatch.lock()->invalidate();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(timerWatch.expired());
}

TEST_F(TimerTest, AnObjectOwnedOnlyByItsTimerLivesUntilItStopsIt) {
  std::vector<int> log;
  const auto countdown = SelfOwnedCountdown::start(3, log);
  loop().advanceBy(0.6);
  EXPECT_FALSE(countdown.expired());
  loop().advanceBy(1);
  EXPECT_EQ(log, (std::vector<int>{2, 1, 0, -1}));
  EXPECT_TRUE(countdown.expired());
}

TEST_F(TimerTest, FireRunsNowWithoutMovingTheSchedule) {
  int ticks = 0;
  auto repeating = NSTimer::scheduledTimerWithTimeInterval(1, nullptr, [&](NSTimer&) { ++ticks; }, {}, true);
  repeating->fire();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(repeating->isValid());
  EXPECT_EQ(repeating->fireDate(), NSDate(kStart + 1));
  loop().advanceBy(1);
  EXPECT_EQ(ticks, 2);
  repeating->invalidate();

  auto oneShot = NSTimer::scheduledTimerWithTimeInterval(1, nullptr, [&](NSTimer&) { ++ticks; }, {}, false);
  oneShot->fire();
  EXPECT_FALSE(oneShot->isValid());
  loop().advanceBy(2);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, ANonPositiveIntervalCannotFreezeTheLoop) {
  int ticks = 0;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(0, nullptr, [&](NSTimer&) { ++ticks; }, {}, true);
  loop().advanceBy(0.01);
  EXPECT_GT(ticks, 0);
  EXPECT_LE(ticks, 101);
  timer->invalidate();
}
