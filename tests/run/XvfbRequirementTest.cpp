// A window test without an X server: skipped on a desktop that may lack Xvfb, failed under CI
// (CI=true), where scripts/setup installs it. The second process runs with no PATH to find
// Xvfb on.
#include <gtest/gtest.h>

#include "../SecondProcess.h"
#include "Xvfb.h"

namespace {
// The smallest window test: it needs its own server and nothing more.
TEST(XvfbRequirement, AWindowTestNeedsItsServer) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  EXPECT_FALSE(xvfb.display().empty());
}

TEST(XvfbRequirement, AMissingServerFailsUnderCIAndIsSkippedElsewhere) {
  struct Case {
    const char* ci;
    int status;
  };
  constexpr int kSkipped = testsupport::kSkippedStatus;
  for (const Case& c : {Case{"CI=true", 1}, Case{"CI=", kSkipped}, Case{"CI=false", kSkipped}}) {
    EXPECT_EQ(testsupport::exitStatusOfSecondProcess(
                  testsupport::oneCaseArguments("XvfbRequirement.AWindowTestNeedsItsServer"),
                  {"PATH=/nonexistent", c.ci}, {}, "/dev/null"),
              c.status)
        << c.ci;
  }
}
}  // namespace
