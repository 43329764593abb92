// The game's own schedule of tries of something the store refused: the first try again within
// seconds (a server restarting comes back at once), then waits doubling to a minute and never
// longer, since the alert of a kept turn promises a try at least once a minute; an answer from
// the store starts the schedule over. The window tests shorten it (VORLIX_GC_RETRY_CAP), so this
// is where it is held to those numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gamecenter/RetryBackoff.h"

namespace {

TEST(RetryBackoffTest, WaitsDoubleFromFiveSecondsToAMinuteAndStartOverAfterAnAnswer) {
  ASSERT_EQ(std::getenv("VORLIX_GC_RETRY_CAP"), nullptr) << "the test environment drops the hook";
  RetryBackoff backoff;
  const double expected[] = {5, 10, 20, 40, 60, 60, 60};
  for (const double wait : expected) EXPECT_DOUBLE_EQ(backoff.next(), wait);
  backoff.reset();
  EXPECT_DOUBLE_EQ(backoff.next(), 5) << "an answer starts the schedule over";
  EXPECT_DOUBLE_EQ(backoff.next(), 10);
  // The quick tries before a player is told (1, 2, 4 and 8 s) pass through unchanged.
  for (const double wanted : {1.0, 2.0, 4.0, 8.0}) EXPECT_DOUBLE_EQ(RetryBackoff::capped(wanted), wanted);
  EXPECT_DOUBLE_EQ(RetryBackoff::capped(600), 60) << "never longer than the minute the alert promises";
}

}  // namespace
