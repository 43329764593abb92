// The numbers tests hand the game through the environment: each hook takes only the values with
// which the game still plays, and refuses any other with one line on the standard error, the
// game then keeping its own value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../ScopedEnvironment.h"
#include "TestHookNumber.h"

namespace {

constexpr struct {
  const char* hook;
  const char* text;
  double taken;  // 0: refused
} kCases[] = {
    // A clock a billionth as fast froze the board; sixteen times is the fastest that draws.
    {"VORLIX_CLOCK_RATE", "8", 8},
    {"VORLIX_CLOCK_RATE", "0.5", 0.5},
    {"VORLIX_CLOCK_RATE", "1e-9", 0},
    {"VORLIX_CLOCK_RATE", "0.01", 0},
    {"VORLIX_CLOCK_RATE", "17", 0},
    {"VORLIX_CLOCK_RATE", "nan", 0},
    // A retry cap of 1e-300 s spun a core; the game's own minute is the most.
    {"VORLIX_GC_RETRY_CAP", "0.5", 0.5},
    {"VORLIX_GC_RETRY_CAP", "60", 60},
    {"VORLIX_GC_RETRY_CAP", "1e-300", 0},
    {"VORLIX_GC_RETRY_CAP", "0.01", 0},
    {"VORLIX_GC_RETRY_CAP", "61", 0},
    {"VORLIX_GC_RETRY_CAP", "inf", 0},
    {"VORLIX_GC_BUSY_TIMEOUT", "0.2", 0.2},
    {"VORLIX_GC_BUSY_TIMEOUT", "1e-9", 0},
    {"VORLIX_SYNC_DELAY", "2", 2},
    {"VORLIX_SYNC_DELAY", "-2", 0},
    {"VORLIX_SYNC_DELAY", "2s", 0},
    // Whole numbers only.
    {"VORLIX_2P_WORDS_LEFT", "1", 1},
    {"VORLIX_2P_WORDS_LEFT", "1000", 1000},
    {"VORLIX_2P_WORDS_LEFT", "0", 0},
    {"VORLIX_2P_WORDS_LEFT", "2.5", 0},
    {"VORLIX_2P_WORDS_LEFT", "1001", 0},
    {"VORLIX_REPAIR_EXIT_AFTER_STEP", "3", 3},
    {"VORLIX_REPAIR_EXIT_AFTER_STEP", "-1", 0},
    {"VORLIX_REPAIR_EXIT_AFTER_STEP", "three", 0},
};

TEST(TestHookNumberTest, EachHookTakesTheValuesThatPlayAndRefusesAnyOtherInOneLine) {
  for (const auto& c : kCases) {
    const ScopedEnvironment set(c.hook, c.text);
    testing::internal::CaptureStderr();
    const double taken = TestHookNumber::read(c.hook).value_or(0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, c.taken) << c.hook << "=" << c.text;
    if (c.taken != 0) {
      EXPECT_EQ(told, "") << c.hook << "=" << c.text;
    } else {
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.hook << "=" << c.text << ": " << told;
      EXPECT_NE(told.find(std::string(c.hook) + "=" + c.text), std::string::npos) << told;
    }
  }
}

TEST(TestHookNumberTest, AnUnsetOrEmptyHookIsNoneAndSaysNothing) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    const ScopedEnvironment set("VORLIX_CLOCK_RATE", value);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TestHookNumber::read("VORLIX_CLOCK_RATE").has_value());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
