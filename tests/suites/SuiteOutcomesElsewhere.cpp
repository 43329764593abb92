// The suite program's second source, so that a list of the suites to run can leave a whole
// source out (suite_outcomes_test.py). Its case shows the sanitizer options the run was given.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(Elsewhere, ShowsTheSanitizerOptions) {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::printf("ASAN_OPTIONS=[%s]\n", options ? options : "");
}
