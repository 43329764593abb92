#pragma once
// A private X server for the length of a test: -displayfd makes it pick a free display, which
// becomes DISPLAY. Header only, so this folder builds no program of its own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

extern char** environ;

// Ends a window test that has no X server: skipped where Xvfb may be missing, failed under CI
// (CI=true), where scripts/setup installs it and a skip would hide that no window was tested.
#define VORLIX_REQUIRE_XVFB(started)                                                             \
  do {                                                                                           \
    if (started) break;                                                                          \
    if (::xsupport::xvfbIsRequired()) GTEST_FAIL() << "Xvfb did not start, and CI=true needs it"; \
    GTEST_SKIP() << "Xvfb is not installed";                                                     \
  } while (false)

namespace xsupport {

inline bool xvfbIsRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

class Xvfb {
 public:
  Xvfb() = default;
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  // False when Xvfb is not installed or did not start.
  bool start(const std::string& screen = "1280x800x24") {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    // -noreset: by default the server resets whenever its last client leaves, and a client that
    // comes meanwhile is refused; a test's own clients come and go (a screenshot, a check that
    // the server answers) while the game starts, which a loaded machine stretches out.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", "-noreset", nullptr};
    // Its standard error goes nowhere: a server prints two lines for every display it finds
    // taken before a free one, and on a machine of many window tests those lines filled the head
    // of a failing test's output, the part a CI log keeps, where the failure itself should be.
    // (Run "Xvfb -displayfd 1" by hand to see why one does not start.)
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = -1;
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    close(fds[1]);
    char buf[16] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    display_ = ':' + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace xsupport
