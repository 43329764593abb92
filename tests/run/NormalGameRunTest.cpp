// A normal game in the real program under a private X server, with a seeded source of chance,
// played with synthesized clicks and keys: started from the main menu, its first panels
// answered by a click and by Return, a wordless swap made, checked in the view tree and on the
// screen, undone with Ctrl-Z and Return; then a swap that welds, and, resumed a few swaps from
// its end, the game played to game over. Screenshots of each stage are kept in the build's
// review folder.
#include "NormalGame.h"
#include "StoredDefaults.h"
#include "model/gameStateModel.h"

namespace {
using namespace normalgame;

class NormalGameRun : public NormalGameFixture {};

TEST_F(NormalGameRun, StartsFromTheMenuSwapsAndUndoesWithKeysAndWelds) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  const auto words = wordList();
  ASSERT_GT(words.size(), 10000u);

  ASSERT_TRUE(startNormalGame());

  // The board: every cell filled, and a swap that forms no word.
  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "a tile in every cell";
  const Board before = boardOf(tree());
  const Shot start = stillShot("board-at-start");
  const Swap pair = findSwap(before, words, false);
  ASSERT_TRUE(pair.found()) << "no wordless swap on this board";
  const auto [r, c, r2, c2] = pair;
  clickCell(r, c);
  clickCell(r2, c2);
  Board swapped;
  EXPECT_TRUE(waitUntil([&] {
    swapped = boardOf(tree());
    return swapped[r][c].letter == before[r2][c2].letter && swapped[r2][c2].letter == before[r][c].letter;
  })) << "the tree has the pair exchanged";
  const Shot afterSwap = stillShot("wordless-swap");
  // The pixels agree: each cell now looks like its partner did, far more than like itself.
  // (The surface is scaled to the screen, so a tile drawn one cell over differs a little.)
  const double stayed = cellDifference(start, r, c, afterSwap, r, c);
  EXPECT_LT(cellDifference(start, r2, c2, afterSwap, r, c), stayed / 2) << "the first cell shows its partner's letter";
  EXPECT_LT(cellDifference(start, r, c, afterSwap, r2, c2), stayed / 2) << "the second cell shows the first's letter";

  // Ctrl-Z asks to undo (dialog 42), Return confirms, and the pair is back.
  input_->key("z", true);
  ASSERT_NE(waitForText("UNDO YOUR LAST SWAP"), std::string::npos) << "Ctrl-Z opened the undo question";
  stillShot("undo-question");
  input_->key("Return");
  EXPECT_TRUE(waitUntil([&] {
    const Board now = boardOf(tree());
    return now[r][c].letter == before[r][c].letter && now[r2][c2].letter == before[r2][c2].letter;
  })) << "the undo put the pair back";
  // The tiles slide back over half a second; a loaded machine may draw it late.
  Shot undone;
  waitUntil([&] {
    undone = screenshot(xvfb_.display(), "");
    return cellDifference(start, r, c, undone, r, c) < 2.0 && cellDifference(start, r2, c2, undone, r2, c2) < 2.0;
  });
  undone = shot("undone");
  EXPECT_LT(cellDifference(start, r, c, undone, r, c), 2.0) << "the first cell looks as it did";
  EXPECT_LT(cellDifference(start, r2, c2, undone, r2, c2), 2.0) << "the second cell looks as it did";

  // A swap that welds: seams and a bonus picture mid-weld, a placard in the tube after it.
  EXPECT_TRUE(weldWithBonus(boardOf(tree()), words, "mid-weld")) << "a bonus picture rose mid-weld";
  // The weld has ended when its placard stands in the tube and new tiles fill every cell.
  EXPECT_TRUE(waitUntil([&] {
    const ViewTree t = tree();
    return !t.ofClass("wordFoundView").empty() && boardFull(t);
  })) << "the word reached the tube";
  stillShot("after-weld");

  // The game saved and resumed a few swaps from its end, as a player comes back to a game he has
  // played most of; then wordless swaps down to the low-swap warning and on to the end of the
  // game. Each notice on the way is answered by Return, and each move waits for the board to
  // stand still again.
  constexpr int kLeftAtResume = 6;
  ASSERT_TRUE(game_->stop()) << "the game saves and quits";
  editSavedGame(container_, [](gameStateModel& g) { g.numSwaps = kLeftAtResume; });
  launch();
  ASSERT_TRUE(waitUntil([&] { return swapsLeft(tree()) == kLeftAtResume; })) << "the saved game resumed";
  bool sawLowSwaps = false, sawGameOver = false;
  for (int move = 0; move < 2 * kLeftAtResume && !sawGameOver; ++move) {
    answerDialogs(1.0);
    ViewTree now;
    waitUntil([&] { now = tree(); return boardFull(now) && !dialogOpen(now); });
    const int left = swapsLeft(now);
    if (left >= 0 && left <= 4 && !sawLowSwaps) {
      sawLowSwaps = true;
      shot("low-swaps");
    }
    const Swap next = findSwap(boardOf(now), words, false);
    ASSERT_TRUE(next.found() && left > 0) << "a wordless swap while swaps are left";
    // The move is made once the counter changes (clicks the board was too busy to take are
    // made again); the last swap ends the game.
    int after = left;
    repeatUntil(
        [&] {
          clickCell(next.r, next.c);
          clickCell(next.r2, next.c2);
        },
        [&] { return (after = swapsLeft(tree())) != left; });
    if (after == 0) {
      sawGameOver = waitUntil([&] { return dialogOpen(tree()); });
      stillShot("game-over");
    }
  }
  EXPECT_TRUE(sawLowSwaps) << "the counter went down to the warning";
  EXPECT_TRUE(sawGameOver) << "the game ended when the swaps ran out";

  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace
