// A normal game from later levels in the real program, reached the way a returning player
// reaches them: a stored last level that the start panel offers, and a saved game resumed near
// the end of the level list. A line is drawn and its group dragged a row down; the last level
// ends with a word over a special tile, its bonus picture rising, and the game's closing panel.
#include "NormalGame.h"
#include "StoredDefaults.h"
#include "model/gameStateModel.h"

namespace {
using namespace normalgame;

class LaterLevelsRun : public NormalGameFixture {
 protected:
  void SetUp() override {
    NormalGameFixture::SetUp();
    shotPrefix_ = "run-later-";
  }
  // The stopped game's stored defaults say the player last played `level` (a level-list index),
  // with no game in progress, and the game starts again.
  void relaunchHavingPlayed(int level) {
    ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "the main menu showed";
    ASSERT_TRUE(game_->stop());
    editDefaults([level](Dictionary& d) {
      d["lastLevelPlayed"] = Value(level);
      d.erase("savedGames");
    });
    launch();
  }
  // Whether a shown view carries a picture whose name starts so.
  static bool showsImage(const ViewTree& t, const std::string& prefix) {
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].image.rfind(prefix, 0) == 0 && t.shown(i)) return true;
    return false;
  }
};

// A line of three plain tiles in row r from column c, and the three below it, whose exchange
// (the group's step down) forms no word; none found (r < 0) when the board has none.
struct Group {
  int r = -1, c = -1;
};
Group findGroup(const Board& b, const std::unordered_set<std::string>& words) {
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 6; ++c) {
      bool plain = true;
      for (int k = 0; k < 3; ++k) plain = plain && plainTile(b[r][c + k]) && plainTile(b[r + 1][c + k]);
      if (!plain) continue;
      Board s = b;
      for (int k = 0; k < 3; ++k) std::swap(s[r][c + k], s[r + 1][c + k]);
      bool word = holdsWord(lineOf(s, r, true), words) || holdsWord(lineOf(s, r + 1, true), words);
      for (int k = 0; k < 3; ++k) word = word || holdsWord(lineOf(s, c + k, false), words);
      if (!word) return {r, c};
    }
  return {};
}

double cellX(int col) { return kBoardX + col * kCell + kCell / 2; }
double cellY(int row) { return kBoardY + row * kCell + kCell / 2; }

TEST_F(LaterLevelsRun, ALineIsDrawnAndItsGroupDraggedARowDown) {
  ASSERT_TRUE(game_->started());
  const auto words = wordList();
  // The seventh level of the list, where the group and reverse swaps have come.
  relaunchHavingPlayed(6);
  ASSERT_TRUE(startFromLastLevel());
  const ViewTree first = tree();
  const Board before = boardOf(first);
  const int groups = groupSwapsLeft(first);
  ASSERT_GE(groups, 1) << "the level gives group swaps";
  const Group g = findGroup(before, words);
  ASSERT_GE(g.r, 0) << "no line whose step down forms no word";
  const Shot start = stillShot("board");

  // A drag along the row from the first tile to the third draws the line.
  input_->drag(cellX(g.c), cellY(g.r), cellX(g.c + 2), cellY(g.r));
  const std::vector<std::pair<int, int>> line = {{g.r, g.c}, {g.r, g.c + 1}, {g.r, g.c + 2}};
  EXPECT_TRUE(waitUntil([&] { return selectedCells(tree()) == line; })) << "the three tiles show selected";
  const Shot selected = stillShot("selected-line");
  for (const auto& [r, c] : line) EXPECT_GT(cellDifference(start, r, c, selected, r, c), 4.0) << "cell " << r << c << " lit";
  EXPECT_LT(cellDifference(start, g.r + 1, g.c, selected, g.r + 1, g.c), 2.0) << "the row below as it was";

  // Pressed on the line's middle tile and dragged a row down, the group follows the pointer:
  // it has changed places with the three tiles below it while the button is still held.
  input_->press(cellX(g.c + 1), cellY(g.r));
  for (int step = 1; step <= 6; ++step) input_->moveTo(cellX(g.c + 1), cellY(g.r) + kCell * step / 6);
  const auto exchanged = [&](const Board& now) {
    for (int k = 0; k < 3; ++k)
      if (now[g.r + 1][g.c + k].letter != before[g.r][g.c + k].letter ||
          now[g.r][g.c + k].letter != before[g.r + 1][g.c + k].letter)
        return false;
    return true;
  };
  EXPECT_TRUE(waitUntil([&] { return exchanged(boardOf(tree())); })) << "the group stands a row down mid-drag";
  const Shot dragging = stillShot("group-mid-drag");
  for (int k = 0; k < 3; ++k) {
    // The group's tiles, still selected, now show a row lower; the displaced ones a row higher.
    EXPECT_LT(cellDifference(selected, g.r, g.c + k, dragging, g.r + 1, g.c + k),
              cellDifference(selected, g.r, g.c + k, dragging, g.r, g.c + k) / 2);
    EXPECT_LT(cellDifference(start, g.r + 1, g.c + k, dragging, g.r, g.c + k),
              cellDifference(start, g.r + 1, g.c + k, dragging, g.r + 1, g.c + k) / 2);
  }

  // Released there, the move is made: one group swap spent, the line let go, the tiles stay.
  input_->release(cellX(g.c + 1), cellY(g.r + 1));
  EXPECT_TRUE(waitUntil([&] {
    const ViewTree now = tree();
    return groupSwapsLeft(now) == groups - 1 && selectedCells(now).empty() && exchanged(boardOf(now));
  })) << "the group move was made and paid";
  const Shot dropped = stillShot("group-dropped");
  // Each tile of the line shows a row down, unselected as before (drawn a cell over, a tile
  // differs a little from itself; from its neighbour far more).
  for (int k = 0; k < 3; ++k)
    EXPECT_LT(cellDifference(start, g.r, g.c + k, dropped, g.r + 1, g.c + k),
              cellDifference(start, g.r, g.c + k, dropped, g.r, g.c + k) / 2)
        << "the tile a row down looks as before";
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

TEST_F(LaterLevelsRun, TheLastLevelEndsWithABonusWordAndTheClosingPanel) {
  ASSERT_TRUE(game_->started());
  const auto words = wordList();
  // A game begun at the list's last board (index 28), saved and resumed at the last level
  // (index 29, 65 words to go) one word short of its end.
  relaunchHavingPlayed(28);
  ASSERT_TRUE(startFromLastLevel());
  ASSERT_TRUE(game_->stop());
  editSavedGame(container_, [](gameStateModel& g) {
    g.curLevel = 29;
    g.threshholdLastLevelUp = g.numWordsFormed() - 64;
  });
  launch();
  ASSERT_TRUE(waitUntil([&] { return tree().ofClass("shapeBlock").size() >= 64; })) << "the saved game resumed";
  ASSERT_TRUE(answerDialogs());
  const Board board = boardOf(tree());
  stillShot("last-level");

  // A word over a special tile: its bonus picture rises from the tile as the word welds.
  EXPECT_TRUE(weldWithBonus(board, words, "mid-weld-bonus")) << "a bonus picture rose mid-weld";

  // The word ends the list: the closing panel with its winner's title.
  EXPECT_TRUE(waitUntil([&] { return showsImage(tree(), "wv-ui-endscreen-header-text"); }))
      << "the game-completed panel opened";
  stillShot("teardown");
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace
