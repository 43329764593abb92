// A case run as a second process counts as passed only when it ran and passed: a skip, a
// failure or a filter that matches no case (a case renamed since) all tell the first process.
#include <gtest/gtest.h>

#include <string>

#include "../SecondProcess.h"

namespace {

// Run only by the case below, each as the one case of a second process.
TEST(SecondProcessOutcome, DISABLED_Passes) { SUCCEED(); }
TEST(SecondProcessOutcome, DISABLED_Fails) { ADD_FAILURE() << "expected by SecondProcess.TellsHowTheCaseEnded"; }
TEST(SecondProcessOutcome, DISABLED_Skips) { GTEST_SKIP() << "expected by SecondProcess.TellsHowTheCaseEnded"; }

TEST(SecondProcess, TellsHowTheCaseEnded) {
  struct Case {
    const char* test;
    bool passes;
    int status;
  };
  constexpr Case kCases[] = {
      {"SecondProcessOutcome.DISABLED_Passes", true, 0},
      {"SecondProcessOutcome.DISABLED_Fails", false, 1},
      {"SecondProcessOutcome.DISABLED_Skips", false, testsupport::kSkippedStatus},
      {"SecondProcessOutcome.DISABLED_NoCaseOfThisName", false, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(testsupport::passesInSecondProcess(c.test, {}), c.passes) << c.test;
    EXPECT_EQ(testsupport::exitStatusOfSecondProcess(testsupport::oneCaseArguments(c.test), {}, {}, "/dev/null"),
              c.status)
        << c.test;
  }
}

}  // namespace
