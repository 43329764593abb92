#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "NSRunLoop.h"
#include "RunLoopTestFixture.h"

namespace {
struct Fired {
  std::string name;
  double time;
};

// Something a queued call holds whose destructor cancels calls of its own: the loop must not
// hold its lock while destroying cancelled calls.
struct CancelsOnDestruction {
  explicit CancelsOnDestruction(const void* owner) : owner(owner) {}
  const void* owner;
  ~CancelsOnDestruction() { NSRunLoop::mainRunLoop().cancelOwner(owner); }
};
}  // namespace

using RunLoopTest = ManualRunLoopTest;

TEST_F(RunLoopTest, CallsRunByTimeThenBySchedulingOrderAtTheirOwnTime) {
  std::vector<Fired> fired;
  auto at = [&](double offset, std::string name) {
    loop().scheduleAt(kStart + offset, [&fired, name, this] { fired.push_back({name, now()}); });
  };
  at(2, "late");
  at(1, "first at 1");
  at(0.5, "early");
  at(1, "second at 1");
  at(1, "third at 1");
  loop().advanceBy(3);

  const std::vector<std::pair<std::string, double>> expected = {
      {"early", 0.5}, {"first at 1", 1}, {"second at 1", 1}, {"third at 1", 1}, {"late", 2}};
  ASSERT_EQ(fired.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].name, expected[i].first);
    EXPECT_DOUBLE_EQ(fired[i].time, kStart + expected[i].second) << fired[i].name;
  }
  EXPECT_DOUBLE_EQ(now(), kStart + 3);
}

TEST_F(RunLoopTest, CallsScheduledDuringTheSpanRunWithinItInOrder) {
  std::vector<std::string> fired;
  auto log = [&fired](std::string name) { return [&fired, name] { fired.push_back(name); }; };
  loop().scheduleAt(kStart + 1.2, log("already queued at 1.2"));
  loop().scheduleAt(kStart + 1, [&] {
    fired.push_back("at 1");
    loop().scheduleAt(now() + 0.5, log("scheduled at 1 for 1.5"));
    loop().scheduleAt(now(), log("scheduled at 1 for now"));
    loop().scheduleAt(now() + 5, log("beyond the span"));
  });
  loop().advanceBy(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"at 1", "scheduled at 1 for now", "already queued at 1.2",
                                             "scheduled at 1 for 1.5"}));
  loop().advanceBy(4);
  EXPECT_EQ(fired.back(), "beyond the span");
}

TEST_F(RunLoopTest, ATurnRunsOnlyWhatWasDueWhenItBegan) {
  // A call that keeps rescheduling itself for now runs once a turn, so one turn always ends.
  // (It gives up after 100 runs, so that a loop which got this wrong fails rather than hangs.)
  int runs = 0;
  std::function<void()> again = [&] {
    if (++runs < 100) loop().scheduleAt(now(), again);
  };
  loop().scheduleAt(now(), again);
  EXPECT_EQ(runs, 0);  // scheduling never runs anything
  loop().runDue();
  EXPECT_EQ(runs, 1);
  loop().runDue();
  EXPECT_EQ(runs, 2);

  // A call scheduled for a time already past still runs on the next turn, and does not hold
  // back older calls that are due.
  loop().cancelAll();
  std::vector<std::string> fired;
  loop().scheduleAt(now(), [&] {
    fired.push_back("due");
    loop().scheduleAt(kStart - 10, [&] { fired.push_back("in the past"); });
  });
  loop().scheduleAt(now(), [&] { fired.push_back("also due"); });
  loop().runDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"due", "also due"}));
  loop().runDue();
  EXPECT_EQ(fired.back(), "in the past");
}

TEST_F(RunLoopTest, CancelDropsTheCallAndReleasesWhatItHolds) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  bool ran = false;
  const auto ticket = loop().scheduleAt(kStart + 1, [held, &ran] { ran = true; });
  held.reset();
  EXPECT_TRUE(loop().cancel(ticket));
  EXPECT_FALSE(loop().cancel(ticket));
  EXPECT_TRUE(watch.expired());

  int owner = 0;
  int other = 0;
  int ownerCalls = 0;
  loop().scheduleAt(kStart + 1, [&] { ++ownerCalls; }, &owner);
  loop().scheduleAt(kStart + 2, [&] { ++ownerCalls; }, &owner);
  loop().scheduleAt(kStart + 1, [&] { ran = true; }, &other);
  EXPECT_EQ(loop().cancelOwner(&owner), 2u);
  loop().advanceBy(3);
  EXPECT_EQ(ownerCalls, 0);
  EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, ACancelledCallMayCancelOthersFromWhatItHolds) {
  int inner = 0;
  bool innerRan = false;
  loop().scheduleAt(kStart + 2, [&] { innerRan = true; }, &inner);
  auto guard = std::make_shared<CancelsOnDestruction>(&inner);
  int outer = 0;
  loop().scheduleAt(kStart + 1, [guard] {}, &outer);
  guard.reset();
  loop().cancelOwner(&outer);  // would deadlock if destroyed under the loop's lock
  loop().advanceBy(3);
  EXPECT_FALSE(innerRan);
}

TEST_F(RunLoopTest, NextFireDateNamesTheEarliestWork) {
  EXPECT_FALSE(loop().nextFireDate().has_value());
  loop().scheduleAt(kStart + 5, [] {});
  loop().scheduleAt(kStart + 2, [] {});
  EXPECT_EQ(loop().nextFireDate(), NSDate(kStart + 2));
  NSRunLoop::performOnMainThread([] {});
  EXPECT_EQ(loop().nextFireDate(), NSDate(kStart));
  loop().runDue();
  EXPECT_EQ(loop().nextFireDate(), NSDate(kStart + 2));
}

TEST_F(RunLoopTest, PostsFromAnotherThreadRunInOrderOnTheMainThread) {
  std::atomic<int> wakeUps = 0;
  loop().setWakeUpHandler([&] { ++wakeUps; });
  std::vector<int> order;
  bool allOnMain = true;
  std::thread poster([&] {
    EXPECT_FALSE(NSRunLoop::isMainThread());
    for (int i = 0; i < 500; ++i) {
      NSRunLoop::performOnMainThread([&, i] {
        order.push_back(i);
        allOnMain = allOnMain && NSRunLoop::isMainThread();
      });
    }
  });
  poster.join();
  loop().setWakeUpHandler(nullptr);
  EXPECT_TRUE(order.empty());  // nothing runs until the main loop turns
  EXPECT_EQ(wakeUps, 500);

  loop().runDue();
  ASSERT_EQ(order.size(), 500u);
  for (int i = 0; i < 500; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(allOnMain);

  // A post made by a post runs on the next turn.
  bool second = false;
  NSRunLoop::performOnMainThread([&] { NSRunLoop::performOnMainThread([&] { second = true; }); });
  loop().runDue();
  EXPECT_FALSE(second);
  loop().runDue();
  EXPECT_TRUE(second);
}

TEST_F(RunLoopTest, AdvanceByNeedsAManualClock) {
  Clock::install(nullptr);
  EXPECT_THROW(loop().advanceBy(1), std::logic_error);
}

// The real loop sleeps on the system clock. These tests only check that it wakes at all: each
// would otherwise sleep for the whole 60 s it is allowed.
class RunLoopRealTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(nullptr);
    NSRunLoop::mainRunLoop().cancelAll();
  }
  void TearDown() override { NSRunLoop::mainRunLoop().cancelAll(); }

  static double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

TEST_F(RunLoopRealTimeTest, SleepsOnlyUntilTheNextCall) {
  NSRunLoop& loop = NSRunLoop::mainRunLoop();
  bool ran = false;
  loop.scheduleAt(Clock::current().now() + 0.02, [&] { ran = true; });
  const auto start = std::chrono::steady_clock::now();
  while (!ran && secondsSince(start) < 60) loop.runOnce(60);
  EXPECT_TRUE(ran);
  EXPECT_LT(secondsSince(start), 30);
}

TEST_F(RunLoopRealTimeTest, APostFromAnotherThreadWakesTheSleepingLoop) {
  NSRunLoop& loop = NSRunLoop::mainRunLoop();
  std::atomic<bool> ran = false;
  const auto start = std::chrono::steady_clock::now();
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    NSRunLoop::performOnMainThread([&] { ran = true; });
  });
  while (!ran && secondsSince(start) < 60) loop.runOnce(60);
  poster.join();
  EXPECT_TRUE(ran);
  EXPECT_LT(secondsSince(start), 30);
}
