// Where the SQLite store lies when nothing names it, and who may read it: a new one is made in
// the game's own folder, its database, WAL and shared-memory files readable by the player alone
// whatever the umask; a store an older game made beside that folder keeps working where it is,
// as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../ScopedEnvironment.h"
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
    std::string pattern = (fs::temp_directory_path() / "vorlix-store-files-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    setContainerDirectory(folder_ + "/data/vorlix");
    GKService::shared().closeStore();
  }
  ~StoreFilesTest() override {
    settleGameCenter();
    GKService::shared().closeStore();
    setContainerDirectory("");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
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

  std::string folder_;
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

}  // namespace
