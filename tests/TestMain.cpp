// The main of every test program. ctest runs a suite's cases in one process and judges the
// suite by the process's exit status alone (cmake/VorlixListSuites.cmake), so that status must
// tell what the cases did:
// - a failed case fails the run, whatever else happened (a skip never hides a failure);
// - a run that ends before its last case (a case that calls exit(0), or code under test that
//   does) fails, as does a run of fewer cases than ctest's list holds for the suite (a filter
//   or a shard setting from the caller's environment);
// - otherwise a skipped case ends the run with the status ctest reads as "skipped".
// The last two need the flags ctest's command line adds: --vorlix_listed_cases=N (the suite's
// cases when the build listed them) and --vorlix_skipped_status=S. Run by hand without them, a
// program answers 0 when no case failed, as any GoogleTest program does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Set once RUN_ALL_TESTS has come back: an exit before that cut the run short.
bool testMainFinished = false;
pid_t testMainProcess = 0;
// The cases that came to their end. GoogleTest's own counts take a case not yet run for one
// that passed, so they cannot tell how far a cut run got.
int testMainCasesEnded = 0;

struct TestMainCaseCounter : testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { ++testMainCasesEnded; }
};

// Registered before the first case runs, so it runs before anything the cases registered.
// A child forked by a case runs it too (its own exit is the test's business, not a cut run).
void testMainRefuseEarlyExit() {
  if (testMainFinished || getpid() != testMainProcess) return;
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  const testing::TestInfo* current = run.current_test_info();
  std::fflush(stdout);
  std::fprintf(stderr, "\nThe test program ended inside %s%s%s after %d of its %d cases: the run was cut short.\n",
               current ? current->test_suite_name() : "the test framework", current ? "." : "",
               current ? current->name() : "", testMainCasesEnded, run.test_to_run_count());
  std::fflush(stderr);
  _exit(1);
}

// The value of a flag of ours ("--name=N"), taken out of the arguments as GoogleTest takes out
// its own; nothing when it is absent or not a number.
std::optional<int> testMainTakeFlag(int& argc, char** argv, std::string_view name) {
  std::optional<int> value;
  for (int i = 1; i < argc;) {
    const std::string_view argument = argv[i];
    if (argument.size() > name.size() + 3 && argument.starts_with("--") && argument.substr(2, name.size()) == name &&
        argument[2 + name.size()] == '=') {
      char* end = nullptr;
      const long number = std::strtol(argv[i] + 3 + name.size(), &end, 10);
      if (*end == '\0') value = static_cast<int>(number);
      std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<std::size_t>(argc - i));
      --argc;
    } else {
      ++i;
    }
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  // A death test's child started afresh runs this main too; how it ends is what the death test
  // checks, so the guard stays out of it.
  bool deathTestChild = false;
  for (int i = 1; i < argc; ++i) deathTestChild |= std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test");
  const std::optional<int> listed = testMainTakeFlag(argc, argv, "vorlix_listed_cases");
  const std::optional<int> skippedStatus = testMainTakeFlag(argc, argv, "vorlix_skipped_status");
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new TestMainCaseCounter);
  testMainProcess = getpid();
  if (!deathTestChild) std::atexit(testMainRefuseEarlyExit);
  const int status = RUN_ALL_TESTS();
  testMainFinished = true;
  if (status != 0) return status;
  if (listed && testMainCasesEnded < *listed) {
    std::fprintf(stderr, "Only %d of the %d cases listed for this run ran.\n", testMainCasesEnded, *listed);
    return 1;
  }
  if (skippedStatus && testing::UnitTest::GetInstance()->skipped_test_count() > 0) return *skippedStatus;
  return 0;
}
