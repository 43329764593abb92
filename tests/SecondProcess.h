#pragma once
// Runs this test program once more, as a second process that runs one test only: what a first
// run leaves (files, user defaults) or what the environment sets up at a program's start is
// then seen as a new process sees it. `settings` are "NAME=value" entries put in the second
// process's environment in place of any of the same name.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// Starts this program again with `arguments` after its name, or answers -1. Its environment is
// this one's less the entries that begin with one of `dropped` or name one of `settings`, and
// with `settings` added. Its standard output goes to the file `output` when one is named: a
// skip the test expects of it must not read, in the test's own output, as the test's skip.
inline pid_t startSecondProcess(std::vector<std::string> arguments, const std::vector<std::string>& settings,
                                const std::vector<std::string>& dropped = {}, const std::string& output = {}) {
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const std::string& s : settings) replaced |= entry.starts_with(s.substr(0, s.find('=') + 1));
    for (const std::string& prefix : dropped) replaced |= entry.starts_with(prefix);
    if (!replaced) environment.push_back(*e);
  }
  for (const std::string& s : settings) environment.push_back(const_cast<char*>(s.c_str()));
  environment.push_back(nullptr);
  char exe[] = "/proc/self/exe";
  std::vector<char*> argv{exe};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!output.empty())
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int failed = ::posix_spawn(&child, exe, &actions, nullptr, argv.data(), environment.data());
  ::posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : child;
}

// The status a second process answers when its one case skipped (tests/TestMain.cpp), as
// ctest's own runs are told: neither a pass nor a failure.
constexpr int kSkippedStatus = 77;

// The arguments that run the one case `test` of this program as a second process, named
// DISABLED_... so that a plain run of the program neither runs nor lists it. The test main is
// told that one case is listed and how to answer a skip, so that a filter matching no case (a
// renamed case) fails and a skip answers kSkippedStatus instead of reading as a pass.
inline std::vector<std::string> oneCaseArguments(const std::string& test) {
  return {"--gtest_filter=" + test, "--gtest_also_run_disabled_tests", "--vorlix_listed_cases=1",
          "--vorlix_skipped_status=" + std::to_string(kSkippedStatus)};
}

// Runs the second process (as startSecondProcess) to its end; its exit status, or -1 when it
// did not start or was ended by a signal.
inline int exitStatusOfSecondProcess(std::vector<std::string> arguments, const std::vector<std::string>& settings,
                                     const std::vector<std::string>& dropped = {}, const std::string& output = {}) {
  const pid_t child = startSecondProcess(std::move(arguments), settings, dropped, output);
  int status = 0;
  if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Whether the second process ran the case `test` (see oneCaseArguments) and the case passed.
inline bool passesInSecondProcess(const std::string& test, const std::vector<std::string>& settings) {
  return exitStatusOfSecondProcess(oneCaseArguments(test), settings) == 0;
}

// The exit status of `child`, or -1 when it ended by a signal or had not ended within `timeout`
// seconds (it is then killed: a process that hangs fails the test instead of holding the run).
inline int exitStatusWithin(pid_t child, double timeout) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `child` in a forked copy of this process, which must end by exit (a game's own end) or
// _exit; its exit status as exitStatusWithin tells it, with a deadline that holds on a loaded
// machine, or -1 when it did not start.
template <typename Child>
int exitStatusOfFork(Child child) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    child();
    ::_exit(99);  // the child was to end on its own
  }
  return pid < 0 ? -1 : exitStatusWithin(pid, 60);
}

}  // namespace testsupport
