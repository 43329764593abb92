// A normal game in the real program on a disk whose every flush takes 2 s (VORLIX_SYNC_DELAY):
// the game answers as soon after a move as it does on the idle board, the move's save reaches
// the disk behind it, a kill once it is there loses nothing, and a quit writes the last move.
#include "NormalGame.h"

#include <signal.h>

#include <algorithm>

namespace {
using namespace normalgame;

class SlowDiskRun : public NormalGameFixture {
 protected:
  SlowDiskRun() { environment_.emplace_back("VORLIX_SYNC_DELAY", "2"); }

  // The longest the game took to answer the view-tree question, asked again and again for two
  // seconds (a move's swap and its save fall inside them).
  double worstAnswer() {
    double worst = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      const auto asked = std::chrono::steady_clock::now();
      if (game_->viewTree().empty()) return 1e9;
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
    return worst;
  }
  Value savedGames() const {
    const Value stored = storedDefaults(container_);
    return stored.isDictionary() ? stored[Value("savedGames")] : Value();
  }
  static std::string letters(const Board& b) {
    std::string all;
    for (int row = 0; row < 8; ++row) all += lineOf(b, row, true);
    return all;
  }
  // Swaps a pair that forms no word and waits until the tree shows it.
  bool playWordlessSwap() {
    ViewTree now;
    waitUntil([&] { now = tree(); return boardFull(now) && !dialogOpen(now); });
    const Board before = boardOf(now);
    const Swap pair = findSwap(before, wordList(), false);
    if (!pair.found()) return failed("a wordless swap on this board");
    clickCell(pair.r, pair.c);
    clickCell(pair.r2, pair.c2);
    return true;
  }
};

TEST_F(SlowDiskRun, AMoveAnswersAtOnceAndItsSaveReachesTheDiskBehindIt) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  ASSERT_TRUE(startNormalGame());
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()) && !dialogOpen(tree()); })) << "the board stands";
  const Value beforeMove = savedGames();
  const double idle = worstAnswer();

  ASSERT_TRUE(playWordlessSwap());
  const double afterMove = worstAnswer();
  // Within 0.1 s of the idle board's worst answer; a loaded machine may take twice as long over
  // any one answer. A save written on the main thread held it 4 s (two flushes).
  EXPECT_LT(afterMove, 2 * idle + 0.1) << "idle board " << idle << " s, after the move " << afterMove << " s";

  // The move's games reach the disk behind it; a kill after that loses nothing of the move.
  ASSERT_TRUE(waitUntil([&] { return savedGames() != beforeMove; })) << "the move's save reached the disk";
  const Value afterSave = savedGames();
  const std::string moved = letters(boardOf(tree()));
  ::kill(game_->pid(), SIGKILL);
  ASSERT_TRUE(game_->waitForExit());
  launch();
  EXPECT_TRUE(waitUntil([&] {
    const ViewTree t = tree();
    return boardFull(t) && letters(boardOf(t)) == moved;
  })) << "the game resumed after the kill as the move left it";

  // A quit on the slow disk writes the last move and ends with status 0.
  ASSERT_TRUE(playWordlessSwap());
  ASSERT_TRUE(waitUntil([&] { return letters(boardOf(tree())) != moved; })) << "the second swap was made";
  EXPECT_TRUE(game_->stop()) << "the quit ended with status 0";
  EXPECT_NE(savedGames(), afterSave) << "the quit wrote the last move";
}

}  // namespace
