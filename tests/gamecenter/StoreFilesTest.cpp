// Where the SQLite store lies when nothing names it, and who may read it: a new one is made in
// the game's own folder, its database, WAL and shared-memory files readable by the player alone
// whatever the umask; a store an older game made beside that folder keeps working where it is,
// as it was. A store whose files cannot be written says which file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "../ScopedEnvironment.h"
#include "../ScratchFolder.h"
#include "GKLocalPlayer.h"
#include "GKSQLiteConnection.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSPathUtilities.h"
#include "SettleGameCenter.h"

namespace fs = std::filesystem;

namespace {

class StoreFilesTest : public testing::Test {
 protected:
  StoreFilesTest() {
    setContainerDirectory(folder_ + "/data/vorlix");
    GKService::shared().closeStore();
  }
  ~StoreFilesTest() override {
    settleGameCenter();
    GKService::shared().closeStore();
    setContainerDirectory("");
  }

  // Saves a player through the service, on whatever store it finds; the failure, if any.
  static std::string savePlayerThroughService(const std::string& playerID, const std::string& alias) {
    std::string failure = "(no answer)";
    GKService::shared().perform([playerID, alias](GKStore& s) { s.savePlayer(playerID, alias); },
                                [&failure](const Ref<NSError>& e) { failure = e ? e->localizedFailureReason() : ""; });
    settleGameCenter();
    return failure;
  }

  static fs::perms modeOf(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

  // Made checked (a folder that cannot be made fails the case, naming it) and removed after the
  // store is closed, with the fixture.
  const testsupport::ScratchFolder scratch_{"vorlix-store-files"};
  const std::string folder_ = scratch_.path().string();
  const ScopedEnvironment noStoreNamed_{"VORLIX_GC_STORE", nullptr};
  const ScopedEnvironment noConfiguration_{"XDG_CONFIG_HOME", "/nonexistent/vorlix-config"};
};

TEST_F(StoreFilesTest, ANewStoreLiesInTheGamesFolderAndIsThePlayersAlone) {
  const std::string inside = folder_ + "/data/vorlix/Library/Application Support/GameCenter/vorlix-gamecenter.sqlite";
  const mode_t oldMask = ::umask(022);
  EXPECT_EQ(GKService::storeLocation(), inside);
  const std::string failure = savePlayerThroughService("G:ANN", "Ann");
  ::umask(oldMask);
  EXPECT_EQ(failure, "");
  EXPECT_FALSE(fs::exists(folder_ + "/data/vorlix-gamecenter.sqlite")) << "nothing beside the game's folder";
  // The service keeps its connection open: the WAL and shared-memory files are there.
  for (const std::string& file : {inside, inside + "-wal", inside + "-shm"}) {
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(modeOf(file), fs::perms(0600)) << file;
  }
  EXPECT_EQ(modeOf(fs::path(inside).parent_path()), fs::perms::owner_all);
  EXPECT_EQ(GKStore(std::make_unique<GKSQLiteConnection>(inside)).aliases({"G:ANN"}).at("G:ANN"), "Ann");
}

TEST_F(StoreFilesTest, AStoreBesideTheGamesFolderKeepsWorkingWhereItIs) {
  const std::string beside = folder_ + "/data/vorlix-gamecenter.sqlite";
  fs::create_directories(folder_ + "/data");
  GKStore(std::make_unique<GKSQLiteConnection>(beside)).savePlayer("G:OLD", "Olga");
  fs::permissions(beside, fs::perms(0644), fs::perm_options::replace);

  EXPECT_EQ(GKService::storeLocation(), beside);
  EXPECT_EQ(savePlayerThroughService("G:ANN", "Ann"), "");
  GKService::shared().closeStore();
  GKStore store(std::make_unique<GKSQLiteConnection>(beside));
  EXPECT_EQ(store.aliases({"G:OLD"}).at("G:OLD"), "Olga");
  EXPECT_EQ(store.aliases({"G:ANN"}).at("G:ANN"), "Ann");
  EXPECT_EQ(modeOf(beside), fs::perms(0644)) << "a store that was there keeps its mode: players may share it";
  EXPECT_FALSE(fs::exists(folder_ + "/data/vorlix/Library/Application Support/GameCenter/vorlix-gamecenter.sqlite"));
}

// A write the system refuses (here a process whose files may not grow, as on a full disk) is
// told with the store's file and the system's reason, not as SQLite's bare "disk I/O error".
TEST_F(StoreFilesTest, AStoreFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
  const std::string path = folder_ + "/store.sqlite";
  { GKStore made(std::make_unique<GKSQLiteConnection>(path)); }
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string why = "(no failure)";
    try {
      GKSQLiteConnection store(path);
      store.query("SELECT COUNT(*) FROM gk_players");
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit noGrowth{1, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &noGrowth);
      store.query("INSERT INTO gk_players (player_id, alias) VALUES (?, ?)", {Value("P"), Value(std::string(65536, 'x'))});
    } catch (const std::exception& e) {
      why = e.what();
    }
    const ssize_t written = ::write(pipeEnds[1], why.data(), why.size());
    ::_exit(written == static_cast<ssize_t>(why.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string why;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string told = "the store's file " + path + " could not be written: ";
  ASSERT_EQ(why.rfind(told, 0), 0u) << why;
  // The system's reason when SQLite kept it; its own words when it did not.
  const std::string reason = why.substr(told.size());
  EXPECT_TRUE(reason == std::generic_category().message(EFBIG) || reason == "disk I/O error") << reason;
}

}  // namespace
