// A window test without an X server: skipped on a desktop that may lack Xvfb, failed under CI
// (CI=true), where scripts/setup installs it. The second process runs with no PATH to find
// Xvfb on.
#include <gtest/gtest.h>

#include <sys/wait.h>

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
  for (const Case& c : {Case{"CI=true", 1}, Case{"CI=", 0}, Case{"CI=false", 0}}) {
    const pid_t child = testsupport::startSecondProcess(
        {"--gtest_filter=XvfbRequirement.AWindowTestNeedsItsServer", "--gtest_brief=1"}, {"PATH=/nonexistent", c.ci},
        {}, "/dev/null");
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.ci;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.ci;
  }
}
}  // namespace
