// The game's folder on a disk filled before the start: the player is told that the game cannot
// be saved, plays on, and a quit signal ends the game with status 1 (what it last saved is not
// on the disk), by its own way out and not by a signal, with no temporary file left behind.
//
// The disk is a 64 KB tmpfs filled to its last block. Where no tmpfs can be mounted (a machine
// without the right), VORLIX_WRITES_FAIL makes every write of the game fail instead.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include "NormalGame.h"

namespace {
using namespace normalgame;

class FullDiskRun : public NormalGameFixture {
 protected:
  FullDiskRun() {
    std::filesystem::create_directories(disk_);
    mounted_ = ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (mounted_) {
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
    if (mounted_) ::umount(disk_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(disk_, ignored);
  }

  const std::filesystem::path disk_ = container_.string() + "-disk";
  bool mounted_ = false;
};

}  // namespace

TEST_F(FullDiskRun, TheAlertShowsThePlayerPlaysOnAndTheGameEndsWithStatusOne) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  std::cerr << (mounted_ ? "a filled tmpfs" : "every write made to fail (no tmpfs could be mounted)") << "\n";

  ViewTree told;
  ASSERT_NE(waitForText("The game cannot be saved", 30, &told), std::string::npos) << "the alert came";
  shot("full-disk-alert");
  input_->key("Return");
  ASSERT_TRUE(waitUntil([&] { return !showsText(tree(), "The game cannot be saved"); }, 10)) << "the alert closed";

  ASSERT_TRUE(startNormalGame());
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); }, 30)) << "a tile in every cell";
  const Board before = boardOf(tree());
  const Swap pair = findSwap(before, wordList(), false);
  ASSERT_TRUE(pair.found()) << "no wordless swap on this board";
  clickCell(pair.r, pair.c);
  clickCell(pair.r2, pair.c2);
  EXPECT_TRUE(waitUntil([&] {
    const Board now = boardOf(tree());
    return now[pair.r][pair.c].letter == before[pair.r2][pair.c2].letter;
  }, 10)) << "the swap was made";
  EXPECT_FALSE(showsText(tree(), "The game cannot be saved")) << "told once";

  ::kill(game_->pid(), SIGTERM);
  int status = 0;
  ASSERT_TRUE(game_->waitForExit(20, &status)) << "the game ended";
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(disk_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}
