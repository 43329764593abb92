/*
 * Each request takes the first route that applies: the installed hook, the test switch's ready
 * success, or xdg-open on a thread of its own. Whichever answers, the result goes back to the
 * caller through the main run loop.
 */
#include "DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "NSRunLoop.h"
#include "TestHookSwitch.h"
#include "ThreadStart.h"

extern char** environ;

namespace {
std::mutex hookLock;
DesktopOpener::Hook& hook() {
  static DesktopOpener::Hook h;
  return h;
}

bool runOpener(std::string address) {
  char* argv[] = {const_cast<char*>("xdg-open"), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // An opener ended by a signal counts as a failure, like a nonzero status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

void DesktopOpener::setHook(Hook h) {
  std::lock_guard guard(hookLock);
  hook() = std::move(h);
}

void DesktopOpener::open(const std::string& address, std::function<void(bool)> done) {
  Hook h;
  {
    // Copied under the lock but called after its release, so a hook may call setHook without
    // deadlock.
    std::lock_guard guard(hookLock);
    h = hook();
  }
  const auto deliver = [done](bool ok) {
    if (done) NSRunLoop::performOnMainThread([done, ok] { done(ok); });
  };
  if (h) {
    deliver(h(address));
    return;
  }
  if (TestHookSwitch::isOn("VORLIX_TEST")) {
    deliver(true);
    return;
  }
  if (!ThreadStart::detached("opening " + address, [address, deliver] { deliver(runOpener(address)); }))
    deliver(false);
}
