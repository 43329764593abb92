// A test program whose suites end each way a suite can end, for suite_outcomes_test.py to run
// through ctest as the build's own suites run. Its failures are meant: ctest never runs it alone.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(Passing, First) { EXPECT_EQ(1 + 1, 2); }
TEST(Passing, Second) { EXPECT_TRUE(true); }
// Left out of the list and of the run alike: the suite still ran every case it lists.
TEST(Passing, DISABLED_NeverRuns) { FAIL() << "a disabled case ran"; }

TEST(SkippedAmongPassing, Passes) { EXPECT_TRUE(true); }
TEST(SkippedAmongPassing, Skips) { GTEST_SKIP() << "what this case needs is missing"; }
TEST(SkippedAmongPassing, PassesAfterTheSkip) { EXPECT_TRUE(true); }

TEST(FailureAfterSkip, Skips) { GTEST_SKIP() << "what this case needs is missing"; }
TEST(FailureAfterSkip, Fails) { FAIL() << "the failure the suite must show"; }

TEST(CutShort, Passes) { EXPECT_TRUE(true); }
TEST(CutShort, EndsTheProgram) { std::exit(0); }
TEST(CutShort, NeverReached) { FAIL() << "the case after the exit"; }
