// The system clock run faster than real time (VORLIX_CLOCK_RATE): its seconds pass `rate` times
// as fast as the system's from the moment it is made, and the run loop sleeps towards its next
// call for that call's time divided by the rate, so timers keep the clock's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../ScopedEnvironment.h"
#include "Clock.h"
#include "NSRunLoop.h"
#include "TestHookNumber.h"

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

TEST(ClockTest, AFasterSystemClockRunsItsRateTimesTheSystemsSecondsFromNow) {
  const SystemClock system;
  const SystemClock fast(4);
  EXPECT_EQ(system.rate(), 1);
  EXPECT_EQ(fast.rate(), 4);
  // Each reading of the fast clock lies between two of the system's: its span over 50 ms of
  // the system's is four times a span within, and within four times a span around.
  const double s0 = system.now(), c1 = fast.now(), s1 = system.now();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double s2 = system.now(), c2 = fast.now(), s3 = system.now();
  constexpr double kRounding = 1e-5;
  EXPECT_GE(c2 - c1, 4 * (s2 - s1) - kRounding);
  EXPECT_LE(c2 - c1, 4 * (s3 - s0) + kRounding);
  EXPECT_GE(c1, s0 - kRounding);  // it starts at the system's time
}

TEST(ClockTest, TheRateIsANumberAboveZeroUpToItsMostElseNone) {
  constexpr struct {
    const char* text;
    double rate;  // 0: none
  } kCases[] = {{"8", 8}, {"0.5", 0.5}, {"16", 16}, {"17", 0}, {"0", 0}, {"-2", 0}, {"fast", 0}, {"8x", 0}, {"", 0}};
  for (const auto& c : kCases) {
    const ScopedEnvironment rate("VORLIX_CLOCK_RATE", c.text);
    EXPECT_EQ(TestHookNumber::read("VORLIX_CLOCK_RATE").value_or(0), c.rate) << c.text;
  }
}

TEST(ClockTest, TheLoopSleepsTowardsACallForItsTimeDividedByTheRate) {
  Clock::install(std::make_shared<SystemClock>(16));
  NSRunLoop& loop = NSRunLoop::mainRunLoop();
  loop.cancelAll();
  EXPECT_DOUBLE_EQ(Clock::systemSeconds(8), 0.5);
  // 32 s of the clock are 2 s of the system's: a loop that slept the clock's seconds would
  // sleep 32.
  bool ran = false;
  loop.scheduleAt(Clock::current().now() + 32, [&] { ran = true; });
  const auto start = std::chrono::steady_clock::now();
  while (!ran && secondsSince(start) < 60) loop.runOnce(60);
  const double took = secondsSince(start);
  loop.cancelAll();
  Clock::install(nullptr);
  EXPECT_TRUE(ran);
  EXPECT_GE(took, 1.9);
  EXPECT_LT(took, 20);
  EXPECT_DOUBLE_EQ(Clock::systemSeconds(8), 8);
}
