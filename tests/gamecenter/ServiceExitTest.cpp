// The way out of a process whose Game Center worker is inside a job: the exit waits for the job
// to end before any static goes, the jobs still waiting are dropped, and a job that outlasts
// the wait is said to have done so. Each case runs in a process of its own (the worker, once
// stopped, stays stopped).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "../NoRoomForAThread.h"
#include "../ScratchFolder.h"
#include "GKService.h"
#include "NSRunLoop.h"

namespace {

using namespace std::chrono_literals;

// Made before main, so destroyed after whatever the process registers for its exit later: the
// worker's stop among them.
std::atomic<bool> watchedStaticGone{false};
struct WatchedStatic {
  ~WatchedStatic() { watchedStaticGone = true; }
} watchedStatic;

// Points the store at a scratch folder's file; the folder goes with the process's last step
// (exit runs no destructor of the case's locals).
void useScratchStore(const testsupport::ScratchFolder& folder) {
  setenv("VORLIX_GC_STORE", (folder / "store.sqlite").c_str(), 1);
}

void waitFor(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
}

TEST(ServiceExitTest, TheExitWaitsForTheRunningJobBeforeAnyStaticGoes) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  const testsupport::ScratchFolder folder("vorlix-service-exit");
  EXPECT_EXIT(
      {
        useScratchStore(folder);
        static std::atomic<bool>* const started = new std::atomic<bool>(false);
        GKService::shared().perform(
            [](GKStore&) {
              *started = true;
              // Long past the moment the exit would have destroyed the statics without waiting.
              const auto until = std::chrono::steady_clock::now() + 2s;
              while (std::chrono::steady_clock::now() < until)
                if (watchedStaticGone) _exit(3);
            },
            nullptr);
        waitFor(*started);
        std::error_code ignored;
        std::filesystem::remove_all(folder.path(), ignored);
        std::exit(*started ? 0 : 4);
      },
      testing::ExitedWithCode(0), "");
}

// In a process of its own: a job of `seconds`, then one more asked behind it, then a stop that
// waits `wait`; after it, one more job asked. Exits with 0 when the stop's answer and the jobs
// that ran are as a stop that waits that long must leave them, with a number naming the first
// difference otherwise.
[[noreturn]] void stopBehindTwoJobs(const testsupport::ScratchFolder& folder, double wait) {
  useScratchStore(folder);
  static std::atomic<bool> started{false};
  static std::atomic<bool> ended{false};
  static std::atomic<bool> waitingRan{false};
  static std::atomic<bool> laterRan{false};
  GKService& service = GKService::shared();
  service.perform(
      [](GKStore&) {
        started = true;
        std::this_thread::sleep_for(500ms);
        ended = true;
      },
      nullptr);
  service.perform([](GKStore&) { waitingRan = true; }, nullptr);
  waitFor(started);
  const bool inTime = wait >= 1;
  int status = 0;
  if (GKService::stopWorker(wait) != inTime) status = 10;
  // Stopped once, the worker is let end whatever it still runs.
  else if (!GKService::stopWorker(60) || !ended) status = 11;
  else if (waitingRan != inTime) status = 12;  // run in time, else dropped
  service.perform([](GKStore&) { laterRan = true; }, nullptr);
  service.waitUntilIdle();
  std::this_thread::sleep_for(100ms);
  if (status == 0 && laterRan) status = 13;
  std::error_code ignored;
  std::filesystem::remove_all(folder.path(), ignored);
  std::exit(status);
}

TEST(ServiceExitTest, AStopRunsTheJobsAskedBeforeForAsLongAsItWaitsAndTakesNoMore) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  const testsupport::ScratchFolder folder("vorlix-service-stop");
  EXPECT_EXIT(stopBehindTwoJobs(folder, 60), testing::ExitedWithCode(0), "") << "a stop with time to wait";
  EXPECT_EXIT(stopBehindTwoJobs(folder, 0.05), testing::ExitedWithCode(0), "") << "a stop that cannot wait";
}

// Started where no thread can start, the service is still made: each job is answered at once
// with the store unreachable, its work never run, and the way out has no worker to wait for.
TEST(ServiceExitTest, AWorkerThatCannotStartLeavesEveryJobAnsweredUnreachable) {
  if (testsupport::kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  const testsupport::ScratchFolder folder("vorlix-service-nothread");
  EXPECT_EXIT(
      {
        useScratchStore(folder);
        testsupport::leaveNoRoomForAThread();
        static bool workRan = false;
        static int answered = 0;
        GKService::shared().perform([](GKStore&) { workRan = true; },
                                    [](const Ref<NSError>& error) {
                                      if (error && error->code() == GKService::kUnreachableCode) answered = 1;
                                      else answered = 2;
                                    });
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (answered == 0 && std::chrono::steady_clock::now() < deadline) NSRunLoop::mainRunLoop().runOnce(0.01);
        int status = answered == 1 ? 0 : 5 + answered;
        if (status == 0 && workRan) status = 8;
        if (status == 0 && !GKService::stopWorker(0.01)) status = 9;
        std::error_code ignored;
        std::filesystem::remove_all(folder.path(), ignored);
        std::exit(status);
      },
      testing::ExitedWithCode(0), "cannot start a thread for Game Center's store");
}

}  // namespace
