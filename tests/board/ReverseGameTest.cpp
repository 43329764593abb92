// The reverse game: hot tiles and blanks by meta level, mines in the bottom row, the level test
// on hot tiles, the level list's end, and letters and hot tiles through a weld and its refill.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "BoardFixture.h"
#include "UIRenderer.h"
#include "board/reverseGameController.h"
#include "model/levelData.h"

namespace {

using HotCells = std::set<std::pair<int, int>>;  // (row, column), from 0

class ReverseGameTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
    game = openScreenOf<reverseGameController>(4);
  }
  // Moves the game to the first entry of the level list with that meta level and lays its board.
  void boardOfMetaLevel(int meta) {
    gameStateModel& g = *game->gsm;
    for (int level = 0; level < static_cast<int>(rules().tuning.levelList.size()); ++level) {
      g.setCurLevel(level);
      if (g.numMetaLevel == meta) break;
    }
    ASSERT_EQ(g.numMetaLevel, meta);
    game->newBoard(Value());
  }
  HotCells hotTiles() const {
    HotCells cells;
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        if (tileAt(r, c)->anchorTile()) cells.insert({r, c});
    return cells;
  }
  HotCells blanks() const {
    HotCells cells;
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        if (game->gsm->getLetterAtRow_andCol(r, c) == ' ') {
          EXPECT_TRUE(tileAt(r, c)->isBlank) << r << "," << c;
          cells.insert({r, c});
        }
    return cells;
  }
  // Every tile on the board shows the letter the map holds for its cell.
  void expectMapAndTilesAgree() const {
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        if (const auto t = tileAt(r, c)) {
          EXPECT_EQ(t->letter, game->gsm->getLetterAtRow_andCol(r, c)) << r << "," << c;
          EXPECT_EQ(t->yPos, r);
          EXPECT_EQ(t->xPos, c);
        }
  }
  void clearHotTiles() {
    for (const auto& [r, c] : hotTiles()) tileAt(r, c)->setSpecial(0);
  }
  static int lastLevel() { return static_cast<int>(rules().tuning.levelList.size()) - 1; }

  Ref<reverseGameController> game;
};

// Pattern A as (row, column) from 0; pattern B leaves out (1, 6).
const HotCells kPatternA = {{1, 1}, {1, 6}, {2, 2}, {2, 5}, {3, 3}, {3, 4}, {4, 1}, {4, 6}, {6, 2}, {6, 5}};

TEST_F(ReverseGameTest, EachMetaLevelHasItsHotTilesAndBlankPattern) {
  HotCells patternB = kPatternA;
  patternB.erase({1, 6});
  const struct {
    int meta;
    HotCells hot;
    const HotCells& blanks;
  } cases[] = {
      {1, {{0, 3}}, kPatternA},
      {4, {{0, 3}, {0, 6}, {1, 0}}, kPatternA},
      {9, {{0, 0}, {0, 1}, {0, 3}, {0, 7}, {1, 2}, {1, 5}, {1, 6}}, patternB},
      {11, {{0, 1}, {0, 3}, {0, 5}, {0, 7}, {1, 0}, {1, 2}, {1, 4}, {1, 6}}, patternB},
      {12, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}, kPatternA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meta);
    boardOfMetaLevel(c.meta);
    EXPECT_EQ(hotTiles(), c.hot);
    EXPECT_EQ(blanks(), c.blanks);
  }
}

TEST_F(ReverseGameTest, ANewGameStartsOnMetaLevelOnesBoard) {
  EXPECT_EQ(game->gsm->numMetaLevel, 1);
  EXPECT_EQ(hotTiles(), (HotCells{{0, 3}}));
  EXPECT_EQ(blanks(), kPatternA);
}

TEST_F(ReverseGameTest, PastTheTablesTwelveBoardsNoHotTileComes) {
  // A level list tuned to thirty entries, each beginning a new board.
  auto& levels = rules().tuning.levelList;
  const auto first = levels.front();
  first->newBoard = true;
  levels.assign(30, first);
  boardOfMetaLevel(13);
  EXPECT_TRUE(hotTiles().empty());
  EXPECT_EQ(blanks(), kPatternA);
}

TEST_F(ReverseGameTest, OnlyAHotTileLandingInTheBottomRowBecomesAMine) {
  const struct {
    const char* what;
    int row;
    bool hot;
    bool mine;
  } cases[] = {{"hot in the bottom row", 7, true, true},
               {"hot one row above", 6, true, false},
               {"plain in the bottom row", 7, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tile = tileAt(c.row, 2);
    tile->setIsMine(false);
    tile->setSpecial(c.hot ? 5 : 0);
    game->tileHitBottom(tile);
    EXPECT_EQ(tile->isMineTile(), c.mine);
  }
}

TEST_F(ReverseGameTest, ALevelIsDoneWhenNoHotTileIsLeftAboveTheBottomRow) {
  const struct {
    const char* what;
    int hotRow;  // -1: none
    bool done;
  } cases[] = {{"one in the row above the bottom", 6, false}, {"one in the bottom row", 7, true}, {"none", -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->gsm->setCurLevel(0);
    game->gsm->setNumSwaps(30);
    clearHotTiles();
    if (c.hotRow >= 0) tileAt(c.hotRow, 5)->setSpecial(5);
    game->busy = false;
    EXPECT_EQ(game->checkForNewLevel(), c.done);
    EXPECT_EQ(game->gsm->curLevel, c.done ? 2 : 0) << "a level spans two entries of the list";
    game->busy = false;
    loop().cancelAll();
  }
}

TEST_F(ReverseGameTest, TheLastEntryHoldsAndTheGameEndsWhenTheSwapsRunOut) {
  gameStateModel& g = *game->gsm;
  clearHotTiles();
  // One entry short of the end: the next level would lie past it and stays at the last entry.
  g.setCurLevel(lastLevel() - 1);
  g.setNumSwaps(3);
  EXPECT_TRUE(game->checkForNewLevel());
  EXPECT_EQ(g.curLevel, lastLevel());
  advance(2.0);
  const int swapsAtTheEnd = g.numSwaps;
  // At the last entry a board without hot tiles no longer finishes a level: play goes on ...
  game->busy = false;
  EXPECT_FALSE(game->checkForNewLevel());
  EXPECT_EQ(g.curLevel, lastLevel());
  EXPECT_EQ(g.numSwaps, swapsAtTheEnd) << "no level's swaps are handed out again";
  EXPECT_NE(g.gameStatus, gameStateModel::kOutOfSwaps);
  // ... until no swap is left.
  g.setNumSwaps(0);
  g.setNumJumpSwaps(0);
  g.setNumGroupSwaps(0);
  g.setNumReverseSwaps(0);
  EXPECT_TRUE(game->checkForNewLevel());
  EXPECT_EQ(g.gameStatus, gameStateModel::kOutOfSwaps);
}

TEST_F(ReverseGameTest, AHotTileGivenABlankKeepsALetterAndTheMapShowsIt) {
  const auto hot = tileAt(0, 3);
  ASSERT_TRUE(hot->anchorTile());
  gameViewController::TileList list = {hot};
  game->addBlanks_toList(1, list);
  EXPECT_FALSE(hot->isBlank);
  EXPECT_TRUE(hot->anchorTile());
  EXPECT_GE(hot->letter, 'a');
  EXPECT_EQ(game->gsm->getLetterAtRow_andCol(0, 3), hot->letter);
}

TEST_F(ReverseGameTest, AWeldedHotTileComesBackHotAndTheMapAgreesAfterTheRefill) {
  plant({"qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "stonexqx", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq"});
  clearHotTiles();
  const auto hot = tileAt(3, 0);
  hot->setSpecial(5);
  game->gsm->setNumSwaps(30);
  level().percentBlankTiles = 100;  // every refill asks for blanks
  game->busy = false;
  game->scanBoard();
  ASSERT_GT(game->numMatches, 0);
  advance(15.0);
  EXPECT_TRUE(hot->anchorTile()) << "welding does not cool a hot tile";
  EXPECT_FALSE(hot->isBlank);
  EXPECT_EQ(hot->yPos, 0) << "it fell back in at the top of its column";
  expectMapAndTilesAgree();
}

TEST_F(ReverseGameTest, AHotTileThatFellToTheBottomShowsItsMine) {
  clearHotTiles();
  tileAt(0, 3)->setSpecial(5);
  const auto fallen = tileAt(7, 5);
  fallen->setSpecial(5);
  game->tileHitBottom(fallen);
  ASSERT_TRUE(fallen->isMineTile());
  EXPECT_FALSE(fallen->mineImgView->isHidden());
  EXPECT_TRUE(tileAt(0, 3)->mineImgView->isHidden());
  // VORLIX_BOARD_PNG_DIR keeps the picture for a look.
  const char* keep = std::getenv("VORLIX_BOARD_PNG_DIR");
  const std::string path = (keep ? std::filesystem::path(keep) : folder_) / "reverse-board.png";
  ASSERT_TRUE(UIRenderer::renderToPNG(*game->view(), 768, 1024, path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
