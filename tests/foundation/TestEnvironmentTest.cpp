// What every test program does with its caller's environment (tests/TestEnvironment.cpp): the
// game's switches a player left set do not reach the tests, the tests' own settings do, and a
// program a test starts keeps what the test set for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../SecondProcess.h"

namespace {

// Run by the case below as a program started from a shell would be.
TEST(TestEnvironmentFromOutside, DISABLED_SeesNoneOfTheCallersSwitches) {
  for (const char* name : {"VORLIX_OFFLINE", "VORLIX_GC_STORE", "VORLIX_FAST_START", "VORLIX_SEED"})
    if (const char* value = std::getenv(name)) ADD_FAILURE() << name << "=" << value << " reached the test";
  EXPECT_STREQ(std::getenv("VORLIX_CONTAINER"), VORLIX_TEST_CONTAINER) << "not the caller's game folder";
  EXPECT_STREQ(std::getenv("VORLIX_BOARD_PNG"), "/tmp/kept board.png") << "a picture the developer asked for";
  EXPECT_STREQ(std::getenv("VORLIX_TEST_PG_URL"), "postgresql:///kept") << "the build's fixture address";
}

// Run by the case below as a test's own second process.
TEST(TestEnvironmentFromATest, DISABLED_KeepsWhatTheTestSet) {
  EXPECT_STREQ(std::getenv("VORLIX_OFFLINE"), "1");
  EXPECT_STREQ(std::getenv("VORLIX_CONTAINER"), "/tmp/set by the test");
}

TEST(TestEnvironment, TheCallersGameSwitchesAreDroppedAndATestsOwnAreKept) {
  const std::vector<std::string> callers = {"VORLIX_OFFLINE=1",         "VORLIX_GC_STORE=/home/player/store.sqlite",
                                            "VORLIX_FAST_START=1",      "VORLIX_SEED=7",
                                            "VORLIX_CONTAINER=/home/player/.local/share/vorlix",
                                            "VORLIX_BOARD_PNG=/tmp/kept board.png", "VORLIX_TEST_PG_URL=postgresql:///kept"};
  // Without the mark this program's start left, as a shell would start it.
  EXPECT_EQ(testsupport::exitStatusOfSecondProcess(
                testsupport::oneCaseArguments("TestEnvironmentFromOutside.DISABLED_SeesNoneOfTheCallersSwitches"),
                callers, {"VORLIX_TEST_ENVIRONMENT="}),
            0)
      << "the caller's switches reached the tests";

  EXPECT_TRUE(testsupport::passesInSecondProcess("TestEnvironmentFromATest.DISABLED_KeepsWhatTheTestSet",
                                                 {"VORLIX_OFFLINE=1", "VORLIX_CONTAINER=/tmp/set by the test"}))
      << "a second process lost what its test set";
}

}  // namespace
