#include "startup/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>

#include "NSLog.h"
#include "NSRunLoop.h"
#include "ThreadStart.h"

namespace {

sigset_t handledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGUSR1);
  return signals;
}

timespec interval(double seconds) {
  const double whole = std::floor(seconds);
  return timespec{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

// Saves on a thread of its own, so that a save blocked on a lock the busy main thread holds
// cannot keep the process alive, then ends the process as the signal would have.
[[noreturn]] void endProcess(int signal, const std::function<void()>& save) {
  NSLogMessage("the game did not end in time after a quit signal: saving what can be saved and ending");
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> saved = done->get_future();
  if (save && ThreadStart::detached("saving before the end", [save, done] {
        save();
        done->set_value();
      }))
    saved.wait_for(std::chrono::duration<double>(TerminationSignals::kSaveLimit));
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

void watch(const sigset_t& signals, const TerminationSignals::Actions& actions, double grace) {
  int received = 0;
  int quitSignal = 0;
  auto deadline = std::chrono::steady_clock::time_point::max();
  for (;;) {
    if (quitSignal == 0) {
      if (sigwait(&signals, &received) != 0) return;
    } else {
      const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) endProcess(quitSignal, actions.saveWithoutMainThread);
      const timespec wait = interval(left);
      received = sigtimedwait(&signals, nullptr, &wait);
      if (received < 0) continue;  // timed out or interrupted: the deadline decides
    }
    if (received == SIGUSR1) {
      if (actions.onUser1) NSRunLoop::performOnMainThread(actions.onUser1);
    } else if (quitSignal != 0) {
      endProcess(quitSignal, actions.saveWithoutMainThread);  // asked twice
    } else {
      quitSignal = received;
      deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(grace));
      if (actions.quit) NSRunLoop::performOnMainThread(actions.quit);
    }
  }
}

}  // namespace

bool TerminationSignals::install(Actions actions, double grace) {
  const sigset_t signals = handledSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  if (ThreadStart::detached("the quit signals", [signals, actions = std::move(actions), grace] {
        watch(signals, actions, grace);
      }))
    return true;
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  return false;
}
