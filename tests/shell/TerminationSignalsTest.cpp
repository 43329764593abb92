// A quit signal while the main thread is busy: the process still ends, and what the
// preferences held but had not written yet reaches the disk first.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../foundation/StorageTestFolder.h"
#include "startup/TerminationSignals.h"

namespace {

struct Case {
  const char* what;
  int signals;   // sent one after the other
  double grace;  // the main thread's time to end the process
};

// The main thread here never turns its loop: it is as busy as a main thread can be.
[[noreturn]] void busyMainThreadReceives(const Case& c) {
  TerminationSignals::install(
      {.quit = [] {}, .saveWithoutMainThread = [] { NSUserDefaults::standardUserDefaults()->synchronize(); }}, c.grace);
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(7, "unsavedMoves");
  for (int i = 0; i < c.signals; ++i) {
    ::kill(::getpid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::seconds(30));
  std::_Exit(0);
}

}  // namespace

using TerminationSignalsTest = StorageTest;

TEST_F(TerminationSignalsTest, ABusyMainThreadIsEndedAfterASecondSignalOrWhenItStalls) {
  const Case cases[] = {
      {"a second signal", 2, 60.0},
      {"one signal, then the main thread stalls", 1, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(busyMainThreadReceives(c), ::testing::KilledBySignal(SIGTERM), "saving what can be saved") << c.what;
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("unsavedMoves"), 7) << c.what;
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("unsavedMoves");
    NSUserDefaults::standardUserDefaults()->synchronize();
  }
}
