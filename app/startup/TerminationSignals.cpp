#include "startup/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "NSLog.h"
#include "NSRunLoop.h"
#include "SaveProgress.h"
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

std::chrono::steady_clock::time_point deadlineAfter(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

timespec interval(double seconds) {
  const double whole = std::floor(seconds);
  return timespec{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

// Who ends the process. The main loop begins to quit when it runs the quit action; the main
// thread claims the end once its loop is over; the signal thread claims it when it saves and
// ends the process itself. Whoever claims first ends the process; the other waits.
enum class Ending { Running, MainQuitting, MainEnding, SignalThreadEnding };

struct Gate {
  std::mutex mutex;
  Ending ending = Ending::Running;
  // Set when the main thread has made its quit's save while the signal thread ends the process.
  bool mainThreadSaved = false;
  std::condition_variable saved;
};

// Never destroyed: the signal thread looks at it while the main thread ends the process.
Gate& terminationGate() {
  static Gate* const kept = new Gate;
  return *kept;
}

// Hands a call to the main loop unless the main thread is already ending the process: the
// claim waits for the hand-over, so a call is never handed to a thread in its way out.
void runOnMainLoop(const std::function<void()>& call) {
  const std::lock_guard lock(terminationGate().mutex);
  if (call && terminationGate().ending != Ending::MainEnding) NSRunLoop::performOnMainThread(call);
}

// The signal's own default action, which ends the process with no code of ours.
[[noreturn]] void endBySignal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

// How often a wait that would end the process looks again whether a save still progresses.
constexpr double kSaveCheckInterval = 0.25;

// Waits for `done` at most `seconds`, and beyond that as long as a save progresses (on a slow
// disk one file's write takes seconds: ending the process in it loses the file's new contents).
// Whether `done` came.
template <class Done>
bool waitForUnlessSaveStops(std::unique_lock<std::mutex>& lock, std::condition_variable& signalled, double seconds,
                            Done done) {
  if (signalled.wait_for(lock, std::chrono::duration<double>(seconds), done)) return true;
  while (SaveProgress::isProgressing())
    if (signalled.wait_for(lock, std::chrono::duration<double>(kSaveCheckInterval), done)) return true;
  return false;
}

// Only the main thread can save the games in play: the quit it was asked for saves them, and the
// main loop runs it as soon as the main thread turns it (a main thread already in its quit
// finishes it). So the main thread is given kSaveLimit more for that save; then what the
// preferences hold is written on a thread of its own, so that a save blocked on a lock the busy
// main thread holds cannot keep the process alive, and the process ends as the signal would
// have. When the main thread has claimed the end already, what the save uses may be gone: the
// process ends unsaved.
[[noreturn]] void endProcess(int signal, const std::function<void()>& save) {
  {
    std::unique_lock lock(terminationGate().mutex);
    if (terminationGate().ending == Ending::MainEnding) endBySignal(signal);
    terminationGate().ending = Ending::SignalThreadEnding;
    if (!waitForUnlessSaveStops(lock, terminationGate().saved, TerminationSignals::kSaveLimit,
                                [] { return terminationGate().mainThreadSaved; }))
      NSLogMessage("the game's main thread did not save in time after a quit signal");
  }
  NSLogMessage("the game did not end in time after a quit signal: saving what can be saved and ending");
  // Told through the gate's own lock and signal, so that the wait above serves here too.
  auto finished = std::make_shared<bool>(false);
  if (save && ThreadStart::detached("saving before the end", [save, finished] {
        save();
        {
          const std::lock_guard hold(terminationGate().mutex);
          *finished = true;
        }
        terminationGate().saved.notify_all();
      })) {
    std::unique_lock lock(terminationGate().mutex);
    waitForUnlessSaveStops(lock, terminationGate().saved, TerminationSignals::kSaveLimit, [&] { return *finished; });
  }
  endBySignal(signal);
}

void watch(const sigset_t& signals, const TerminationSignals::Actions& actions, double grace) {
  int received = 0;
  int quitSignal = 0;
  auto deadline = std::chrono::steady_clock::time_point::max();
  bool waitingForSave = false;
  // Marks the main loop's start on its way out before it quits.
  const auto quitAction = [quit = actions.quit] {
    {
      const std::lock_guard lock(terminationGate().mutex);
      if (terminationGate().ending == Ending::Running) terminationGate().ending = Ending::MainQuitting;
    }
    if (quit) quit();
  };
  for (;;) {
    if (quitSignal == 0) {
      if (sigwait(&signals, &received) != 0) return;
    } else {
      double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0 && SaveProgress::isProgressing()) {
        // The main thread is saving on a slow disk, not stuck: its save is waited for.
        if (!waitingForSave) NSLogMessage("a quit signal waits for a save under way");
        waitingForSave = true;
        left = kSaveCheckInterval;
      }
      if (left <= 0) endProcess(quitSignal, actions.saveWithoutMainThread);
      const timespec wait = interval(left);
      received = sigtimedwait(&signals, nullptr, &wait);
      if (received < 0) continue;  // timed out or interrupted: the deadline decides
    }
    if (received == SIGUSR1) {
      runOnMainLoop(actions.onUser1);
    } else if (quitSignal == 0) {
      quitSignal = received;
      deadline = deadlineAfter(grace);
      runOnMainLoop(quitAction);
    } else {
      // Asked twice: the end comes sooner, but never before the main thread had its chance to
      // save the games (ending at once lost the moves of a main thread busy for a moment).
      deadline = std::min(deadline, deadlineAfter(TerminationSignals::kSaveLimit));
    }
  }
}

}  // namespace

void TerminationSignals::endingOnMainThread() {
  {
    const std::lock_guard lock(terminationGate().mutex);
    if (terminationGate().ending != Ending::SignalThreadEnding) {
      terminationGate().ending = Ending::MainEnding;
      return;
    }
  }
  // The signal thread ends the process once it hears that the quit's save is made (it writes
  // what is left); going on into exit would destroy what its save uses.
  {
    const std::lock_guard lock(terminationGate().mutex);
    terminationGate().mainThreadSaved = true;
  }
  terminationGate().saved.notify_all();
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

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
