// How long a SQLite store's statement waits for another process's write lock before it fails:
// five seconds, or what the test hook VORLIX_GC_BUSY_TIMEOUT sets (seconds, from 0.001 to
// 60). The hook is read once per process, so each setting is tried in a second process of its
// own, all at once, against one lock this process holds.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "../SecondProcess.h"
#include "GKSQLiteConnection.h"

namespace {

constexpr double kDefaultWait = 5;

// In the second process: a write on the store VORLIX_GC_STORE names, which another process holds
// locked; the seconds it waited before it was refused go to the file beside the store named
// after the hook's setting.
TEST(StoreBusyTimeoutTest, DISABLED_AWriteRefusedOnTheLock) {
  const char* store = std::getenv("VORLIX_GC_STORE");
  const char* setting = std::getenv("VORLIX_GC_BUSY_TIMEOUT");
  ASSERT_TRUE(store && setting);
  GKSQLiteConnection connection(store);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(connection.beginWrite(), GKStoreFailure) << "the lock is held";
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  std::ofstream(std::string(store) + "." + setting) << waited.count();
}

TEST(StoreBusyTimeoutTest, TheHookSetsTheWaitForALockAndABadSettingKeepsFiveSeconds) {
  const testsupport::ScratchFolder folder("vorlix-busy-timeout");
  const std::string store = (folder / "store.sqlite").string();
  GKSQLiteConnection holder(store);
  holder.query("CREATE TABLE t (x INTEGER)");
  holder.beginWrite();

  const struct {
    std::string setting;
    bool honoured;
  } cases[] = {{"0.2", true}, {"1", true}, {"abc", false}, {"0", false}, {"-1", false}, {"61", false}, {"0.2s", false}};
  std::vector<pid_t> children;
  for (const auto& c : cases)
    children.push_back(testsupport::startSecondProcess(
        testsupport::oneCaseArguments("StoreBusyTimeoutTest.DISABLED_AWriteRefusedOnTheLock"),
        {"VORLIX_GC_STORE=" + store, "VORLIX_GC_BUSY_TIMEOUT=" + c.setting}));
  for (std::size_t i = 0; i < children.size(); ++i) {
    int status = -1;
    ASSERT_GT(children[i], 0);
    ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cases[i].setting << ": the second process failed";
  }
  for (const auto& c : cases) {
    double waited = -1;
    std::ifstream(store + "." + c.setting) >> waited;
    ASSERT_GE(waited, 0) << c.setting << ": no wait was written";
    if (c.honoured) {
      // At least the setting; well short of the default, whatever the machine's load.
      EXPECT_GE(waited, std::atof(c.setting.c_str()) * 0.9) << c.setting;
      EXPECT_LT(waited, kDefaultWait * 0.8) << c.setting << ": waited as long as the default";
    } else {
      // The default, neither shortened nor lengthened by the setting (61 would wait a minute).
      EXPECT_GE(waited, kDefaultWait * 0.9) << c.setting << ": a bad setting shortened the wait";
      EXPECT_LT(waited, kDefaultWait * 2) << c.setting << ": a bad setting lengthened the wait";
    }
  }
}

}  // namespace
