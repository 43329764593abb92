// The game's folder on a disk filled before the start: the player is told that the game cannot
// be saved, plays on, and a quit signal ends the game with status 1 (what it last saved is not
// on the disk), by its own way out and not by a signal, with no temporary file left behind.
//
// The disk is a 64 KB tmpfs filled to its last block, mounted for the test and its game alone
// (PrivateTmpfs). Where no tmpfs can be mounted (a machine without the right),
// VORLIX_WRITES_FAIL makes every write of the game fail instead.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include "../PrivateTmpfs.h"
#include "../ScratchFolder.h"
#include "../SecondProcess.h"
#include "NormalGame.h"

namespace {
using namespace normalgame;

class FullDiskRun : public NormalGameFixture {
 protected:
  FullDiskRun() {
    std::filesystem::create_directories(disk_);
    tmpfs_ = std::make_unique<testsupport::PrivateTmpfs>(disk_, "64k");
    if (tmpfs_->mounted()) {
      std::ofstream filler(disk_ / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), block.size())) {
      }
    } else {
      environment_.emplace_back("VORLIX_WRITES_FAIL", "1");
    }
    // The game's folder on the disk; what the test reads from the game stays on the test's own.
    environment_.emplace_back("VORLIX_CONTAINER", disk_.string());
    environment_.emplace_back("VORLIX_VIEW_DUMP", (container_ / "view-tree.txt").string());
  }
  ~FullDiskRun() override {
    tmpfs_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(disk_, ignored);
  }

  const std::filesystem::path disk_ = container_.string() + "-disk";
  std::unique_ptr<testsupport::PrivateTmpfs> tmpfs_;
};

}  // namespace

TEST_F(FullDiskRun, TheAlertShowsThePlayerPlaysOnAndTheGameEndsWithStatusOne) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  std::cerr << (tmpfs_->mounted() ? "a filled tmpfs" : "every write made to fail (no tmpfs could be mounted)") << "\n";

  ViewTree told;
  ASSERT_NE(waitForText("The game cannot be saved", &told), std::string::npos) << "the alert came";
  stillShot("full-disk-alert");
  input_->key("Return");
  ASSERT_TRUE(waitUntil([&] { return !showsText(tree(), "The game cannot be saved"); })) << "the alert closed";

  ASSERT_TRUE(startNormalGame());
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "a tile in every cell";
  const Board before = boardOf(tree());
  const Swap pair = findSwap(before, wordList(), false);
  ASSERT_TRUE(pair.found()) << "no wordless swap on this board";
  clickCell(pair.r, pair.c);
  clickCell(pair.r2, pair.c2);
  EXPECT_TRUE(waitUntil([&] {
    const Board now = boardOf(tree());
    return now[pair.r][pair.c].letter == before[pair.r2][pair.c2].letter;
  })) << "the swap was made";
  EXPECT_FALSE(showsText(tree(), "The game cannot be saved")) << "told once";

  ::kill(game_->pid(), SIGTERM);
  int status = 0;
  ASSERT_TRUE(game_->waitForExit(&status)) << "the game ended";
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(disk_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

namespace {

// Run by the case below as a second process: mounts the disk at VORLIX_TEST_DISK, says so with
// a file beside it, and waits to be killed.
TEST(FullDiskMount, DISABLED_MountsAndWaits) {
  const std::filesystem::path disk = std::getenv("VORLIX_TEST_DISK");
  testsupport::PrivateTmpfs tmpfs(disk, "64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  std::ofstream(disk.string() + ".mounted");
  for (;;) ::pause();
}

// A run cut short (Ctrl-C) where the disk is mounted leaves no mount on the machine.
TEST(FullDiskMount, ARunCutShortLeavesNoMount) {
  const testsupport::ScratchFolder scratch("vorlix full disk");
  const std::filesystem::path& folder = scratch.path();
  const std::filesystem::path disk = folder / "disk";
  std::filesystem::create_directories(disk);
  const pid_t child = testsupport::startSecondProcess(testsupport::oneCaseArguments("FullDiskMount.DISABLED_MountsAndWaits"),
                                                      {"VORLIX_TEST_DISK=" + disk.string()}, {}, "/dev/null");
  ASSERT_GT(child, 0);
  int status = 0;
  const bool ended = waitUntil([&] {
    return std::filesystem::exists(disk.string() + ".mounted") || ::waitpid(child, &status, WNOHANG) == child;
  }) && !std::filesystem::exists(disk.string() + ".mounted");
  if (ended) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == testsupport::kSkippedStatus) GTEST_SKIP() << "no tmpfs can be mounted here";
    FAIL() << "the second process ended before it mounted the disk (status " << status << ")";
  }
  ::kill(child, SIGINT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  const bool left = testsupport::isMountPoint(disk);
  EXPECT_FALSE(left) << disk << " is still mounted";
  if (left) ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
