// A quit signal while the main thread is busy: the process still ends, and what the
// preferences held but had not written yet reaches the disk first; the moves that only the main
// thread's quit saves reach it too whenever that thread comes back in time, also after a second
// signal. One path ends the process: a second signal never races a main thread that is on its
// way out. A quit's save on a slow disk is waited for, and leaves no write cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../foundation/StorageTestFolder.h"
#include "NSData.h"
#include "NSRunLoop.h"
#include "startup/TerminationSignals.h"

namespace {

std::atomic<bool> quitRan{false};
std::atomic<bool> savingWithoutMainThread{false};

// The moves of the game in play, which only the main thread's quit saves (as the game's quit
// archives its games into the preferences).
constexpr std::int64_t kLastMoves = 12;

void install(double grace, double saveTakes = 0) {
  TerminationSignals::install({.quit =
                                   [] {
                                     NSUserDefaults::standardUserDefaults()->setInteger_forKey(kLastMoves, "lastMoves");
                                     NSUserDefaults::standardUserDefaults()->synchronize();
                                     quitRan = true;
                                   },
                               .saveWithoutMainThread =
                                   [saveTakes] {
                                     savingWithoutMainThread = true;
                                     std::this_thread::sleep_for(std::chrono::duration<double>(saveTakes));
                                     NSUserDefaults::writeUnsavedChangesBeforeExit();
                                   },
                               .onUser1 = {}},
                              grace);
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(7, "unsavedMoves");
}

// Waits for the condition with a deadline; its last answer.
bool within(double seconds, const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return condition();
}

// Whether a signal waits for the signal thread to take it.
bool pending(int signal) {
  sigset_t set;
  sigpending(&set);
  return sigismember(&set, signal) == 1;
}

// Sends SIGTERM and waits until the signal thread has taken it: two signals pending at once
// would count as one.
void sendQuitSignal() {
  ::kill(::getpid(), SIGTERM);
  within(5, [] { return !pending(SIGTERM); });
}

// The main thread here never turns its loop: it is as busy as a main thread can be.
[[noreturn]] void busyMainThreadReceives(int signals, double grace) {
  install(grace);
  for (int i = 0; i < signals; ++i) sendQuitSignal();
  std::this_thread::sleep_for(std::chrono::seconds(30));
  std::_Exit(0);
}

// The way out of main: the claim, the last save, the end with statics destroyed.
[[noreturn]] void endFromMain(int status) {
  TerminationSignals::endingOnMainThread();
  NSUserDefaults::writeUnsavedChangesBeforeExit();
  std::exit(status);
}

// The main loop quits at the first signal; the second comes while the main thread is on its way
// out. Status 3 when the signal thread saved meanwhile.
[[noreturn]] void secondSignalWhileTheMainThreadEnds() {
  install(60.0);
  sendQuitSignal();
  while (!quitRan) NSRunLoop::mainRunLoop().runOnce(0.05);
  sendQuitSignal();
  const bool savedElsewhere = within(1, [] { return savingWithoutMainThread.load(); });
  endFromMain(savedElsewhere ? 3 : 0);
}

// The signal thread has begun to save and end the process when the busy main thread reaches its
// own end: the main thread must not end the process under that save.
[[noreturn]] void mainThreadEndsWhileTheSignalThreadSaves() {
  install(60.0, 0.5);
  sendQuitSignal();
  sendQuitSignal();
  within(20, [] { return savingWithoutMainThread.load(); });
  endFromMain(0);
}

// Two signals while the main thread is busy for a while (a large save, a long search): it then
// turns its loop, runs the quit and goes its way out, as the game's main does.
[[noreturn]] void twoSignalsWhileTheMainThreadIsBusyFor(double seconds) {
  install(60.0);
  sendQuitSignal();
  sendQuitSignal();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  while (!quitRan) NSRunLoop::mainRunLoop().runOnce(0.05);
  endFromMain(0);
}

// Every flush to the disk takes longer than the signal thread gives a main thread and its own
// save (a slow or loaded disk): the quit's save progresses all the while, and is waited for.
[[noreturn]] void quitWhileEveryFlushIsSlow() {
  // Time enough for the main loop to begin the save: a main thread that has not is stuck.
  install(2.0);
  NSData::delaySyncsForTesting(TerminationSignals::kSaveLimit + 0.5);
  sendQuitSignal();
  while (!quitRan) NSRunLoop::mainRunLoop().runOnce(0.05);
  endFromMain(0);
}

// The temporaries that writes left in the preferences' folder.
std::vector<std::string> temporariesIn(const std::string& folder) {
  std::vector<std::string> left;
  std::error_code failure;
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
    if (it->path().filename().string().find(".tmp-") != std::string::npos) left.push_back(it->path().filename());
  return left;
}

}  // namespace

using TerminationSignalsTest = StorageTest;

TEST_F(TerminationSignalsTest, OnePathEndsTheProcessAndTheUnsavedSettingReachesTheDisk) {
  struct Case {
    const char* what;
    std::function<void()> child;
    std::function<bool(int)> ends;
    const char* said;  // on the standard error
    bool quitSaved;    // the main thread came back and its quit's save is on the disk
  };
  const Case cases[] = {
      {"a second signal to a main thread that never comes back", [] { busyMainThreadReceives(2, 60.0); },
       ::testing::KilledBySignal(SIGTERM), "saving what can be saved", false},
      {"one signal, then the main thread stalls", [] { busyMainThreadReceives(1, 0.5); },
       ::testing::KilledBySignal(SIGTERM), "saving what can be saved", false},
      {"a second signal while the main thread ends", secondSignalWhileTheMainThreadEnds, ::testing::ExitedWithCode(0),
       "", true},
      {"the main thread ends while the signal thread saves", mainThreadEndsWhileTheSignalThreadSaves,
       ::testing::KilledBySignal(SIGTERM), "saving what can be saved", false},
      {"two signals while the main thread is busy for a second",
       [] { twoSignalsWhileTheMainThreadIsBusyFor(1.0); }, ::testing::ExitedWithCode(0), "", true},
      {"two signals while the main thread is busy past the second signal's limit",
       [] { twoSignalsWhileTheMainThreadIsBusyFor(TerminationSignals::kSaveLimit + 1.0); },
       ::testing::KilledBySignal(SIGTERM), "saving what can be saved", true},
      {"one signal while every flush to the disk is slow", quitWhileEveryFlushIsSlow, ::testing::ExitedWithCode(0),
       "waits for a save under way", true},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(c.child(), c.ends, c.said) << c.what;
    NSUserDefaults::resetStandardUserDefaults();
    const auto defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults->integerForKey("unsavedMoves"), 7) << c.what;
    EXPECT_EQ(defaults->integerForKey("lastMoves"), c.quitSaved ? kLastMoves : 0) << c.what;
    EXPECT_EQ(temporariesIn(container_ + "/Library/Preferences"), std::vector<std::string>{})
        << c.what << ": a write was cut short";
    defaults->removeObjectForKey("unsavedMoves");
    defaults->removeObjectForKey("lastMoves");
    defaults->synchronize();
  }
}
