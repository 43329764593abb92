// Lines of tiles by pointer: drawing a line, dragging it one cell as a group (and back, and
// refused), cancelling a drag, single and double clicks on a line, the reverse swap with its
// completion, and the undo of group moves and reverse swaps.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BoardBot.h"
#include "BoardFixture.h"
#include "PictureDifference.h"
#include "UIRenderer.h"
#include "board/BoardServices.h"
#include "model/PlayerMoveData.h"

namespace {

using Cells = std::vector<BotCell>;

class LinesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
    newBoard();
  }
  // A new game's screen over a planted board with group and reverse swaps to spend.
  void newBoard() {
    openScreen(5);
    rules().tuning.reverseSwapStartScore = 1;  // lines from the first level on
    // No word of the test dictionary anywhere, across or down.
    plant({"bcdfghjk", "lmnpqrst", "vwxzbcdf", "ghjklmnp", "qrstvwxz", "bcdfghjk", "lmnpqrst", "vwxzbcdf"});
    gameStateModel& g = *screen->gsm;
    g.setNumSwaps(10);
    g.setNumJumpSwaps(0);
    g.setNumGroupSwaps(3);
    g.setNumReverseSwaps(3);
    g.playerLastMove = std::make_shared<PlayerMoveData>();
    screen->busy = false;
    bot = std::make_unique<BoardBot>(*window_, screen);
  }
  // Every cell's tile, row by row.
  std::vector<Ref<shapeBlock>> board() const {
    std::vector<Ref<shapeBlock>> tiles;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) tiles.push_back(tileAt(r, c));
    return tiles;
  }
  Cells selectedCells() const {
    Cells cells;
    for (const auto& t : screen->selectedList) cells.push_back({t->yPos, t->xPos});
    return cells;
  }
  // Every tile stands in its map cell, with the letter map agreeing.
  void expectMapsAgree() const {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const auto t = tileAt(r, c);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->yPos, r);
        EXPECT_EQ(t->xPos, c);
        EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(r, c), t->letter);
        EXPECT_EQ(t->frame(), screen->gsm->getRectAtRow_andCol(r, c)) << r << "," << c;
      }
  }
  // Draws the line of row 3 from column 2 to column `last` and lets go.
  void selectRow3(int last = 4) {
    bot->drag({{3, 2}, {3, last}});
    ASSERT_EQ(static_cast<int>(screen->selectedList.size()), last - 1);
  }
  int counts() const { return screen->gsm->numGroupSwaps * 10 + screen->gsm->numReverseSwaps; }
  std::unique_ptr<BoardBot> bot;
};

TEST_F(LinesTest, ADragSelectsTheUnbrokenRunFromTheTouchedTile) {
  const struct {
    const char* name;
    BotCell from, to;
    int specialCol;  // a special tile in row 3 at this column; -1 none
    int superSwaps;
    Cells expected;
  } cases[] = {
      {"leftward, ordered by column", {3, 5}, {3, 2}, -1, 0, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {"a special tile stops a backward run", {3, 5}, {3, 2}, 3, 0, {{3, 4}, {3, 5}}},
      {"one super swap pays for it", {3, 5}, {3, 2}, 3, 1, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {"equal distances run down", {2, 2}, {4, 4}, -1, 0, {{2, 2}, {3, 2}, {4, 2}}},
      {"the larger row distance runs down", {1, 6}, {5, 7}, -1, 0, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
      {"the larger column distance runs across", {6, 1}, {5, 4}, -1, 0, {{6, 1}, {6, 2}, {6, 3}, {6, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->deselectEverything();
    screen->setNumSuperSwaps(c.superSwaps);
    if (c.specialCol >= 0) tileAt(3, c.specialCol)->special = 5;
    screen->gsm->setNumSwaps(10);
    bot->click({0, 0});  // a pending first tile, which the line discards
    bot->drag({c.from, c.to});
    EXPECT_EQ(selectedCells(), c.expected);
    EXPECT_EQ(screen->firstSelection, nullptr);
    for (const auto& t : screen->selectedList)
      EXPECT_NE(t->faceImageName().find("selected"), std::string::npos) << "the line stays highlighted";
    EXPECT_EQ(screen->gsm->numSwaps, 10) << "drawing a line spends nothing";
    if (c.specialCol >= 0) tileAt(3, c.specialCol)->special = 0;
    advance(1);
  }
}

TEST_F(LinesTest, AGroupStepsOneCellAndStepsBackToTheSameBoard) {
  selectRow3();
  const auto before = board();
  const auto g0 = tileAt(3, 2), g1 = tileAt(3, 3), g2 = tileAt(3, 4), right = tileAt(3, 5);
  // Pick the line up by its middle tile and move one cell right, held.
  bot->drag({{3, 3}, {3, 4}}, false);
  EXPECT_EQ(tileAt(3, 3), g0);
  EXPECT_EQ(tileAt(3, 4), g1);
  EXPECT_EQ(tileAt(3, 5), g2);
  EXPECT_EQ(tileAt(3, 2), right) << "the displaced tile fills the cell the group left";
  expectMapsAgree();
  // Back over the start cell: the board is as it was, and the release spends nothing.
  window_->sendMouseDragged(bot->centreOf({3, 3}));
  EXPECT_EQ(board(), before);
  window_->sendMouseUp(bot->centreOf({3, 3}));
  EXPECT_EQ(counts(), 33);
  EXPECT_EQ(screen->prevMoveType, 0);
  EXPECT_TRUE(screen->selectedList.empty()) << "the release drops the line";
  EXPECT_FALSE(screen->busy);

  // Never further than one cell: a pointer two cells away leaves the group one away, and a
  // second step the same way is refused.
  selectRow3();
  bot->drag({{3, 3}, {3, 5}}, false);
  EXPECT_EQ(tileAt(3, 3), g0);
  EXPECT_EQ(screen->groupMoveX, 1);
  screen->multiDrag_toTile_dumbMove(g1, tileAt(3, 6), false);
  EXPECT_EQ(screen->groupMoveX, 1);
  EXPECT_EQ(tileAt(3, 3), g0);
  window_->sendMouseDragged(bot->centreOf({3, 3}));
  window_->sendMouseUp(bot->centreOf({3, 3}));
  EXPECT_EQ(board(), before);

  // Steps across the line or back along it: each tile moves one cell, and the tiles it
  // displaces fill the cells the group left, in their order.
  const struct {
    const char* name;
    BotCell to;
    Cells moved;      // where the group's three tiles stand afterwards
    Cells displaced;  // the tiles that stood there: where they stand afterwards
  } steps[] = {
      {"left", {3, 2}, {{3, 1}, {3, 2}, {3, 3}}, {{3, 4}}},
      {"up", {2, 3}, {{2, 2}, {2, 3}, {2, 4}}, {{3, 2}, {3, 3}, {3, 4}}},
      {"down and right", {4, 4}, {{4, 3}, {4, 4}, {4, 5}}, {{3, 2}, {3, 3}, {3, 4}}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    selectRow3();
    const auto line = screen->selectedList;
    std::vector<Ref<shapeBlock>> displaced;
    for (const BotCell& m : s.moved)
      if (!screen->isInSelectedList(tileAt(m.row, m.col))) displaced.push_back(tileAt(m.row, m.col));
    bot->drag({{3, 3}, s.to}, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tileAt(s.moved[i].row, s.moved[i].col), line[i]) << i;
    ASSERT_EQ(displaced.size(), s.displaced.size());
    for (std::size_t i = 0; i < displaced.size(); ++i)
      EXPECT_EQ(tileAt(s.displaced[i].row, s.displaced[i].col), displaced[i]) << i;
    expectMapsAgree();
    window_->sendMouseDragged(bot->centreOf({3, 3}));
    EXPECT_EQ(board(), before);
    window_->sendMouseUp(bot->centreOf({3, 3}));
    EXPECT_EQ(counts(), 33);
  }
}

// A selected line, and the line held one cell up and right as a group, are drawn: the cells
// they change look otherwise on the picture, and the frame the window draws piecemeal is the
// frame drawn afresh. The pictures are written where a developer can look at them
// (VORLIX_LINES_PNG names the folder to keep them in).
TEST_F(LinesTest, ASelectedLineAndADraggedGroupAreDrawn) {
  const char* keep = std::getenv("VORLIX_LINES_PNG");
  const std::filesystem::path folder = keep ? std::filesystem::path(keep) : folder_;
  UIRenderer frames(1440, 810);
  frames.renderAll(*window_);
  auto before = std::make_unique<UIRenderer>(1440, 810);
  before->renderAll(*window_);
  // Draws the next frame piecemeal, checks it against the frame drawn afresh and the given
  // cells against the picture before, and keeps the new picture as the one before.
  const auto drawnWithChangesAt = [&](const Cells& changed, const std::string& name) {
    SCOPED_TRACE(name);
    frames.render(*window_);
    auto afresh = std::make_unique<UIRenderer>(1440, 810);
    afresh->renderAll(*window_);
    EXPECT_EQ(firstDifference(frames, *afresh), "");
    for (const BotCell& cell : changed) {
      const Ref<shapeBlock> tile = tileAt(cell.row, cell.col);
      const CGRect area = tile->convertRect_toView(tile->bounds(), window_.get());
      EXPECT_NE(firstDifferenceIn(*before, *afresh, area), "") << cell.row << "," << cell.col;
    }
    EXPECT_TRUE(afresh->writePNG((folder / name).string()));
    before = std::move(afresh);
  };
  const Cells line = {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}};
  bot->drag({{5, 1}, {5, 5}});
  advance(1);
  ASSERT_EQ(selectedCells(), line);
  drawnWithChangesAt(line, "line.png");

  bot->drag({{5, 3}, {4, 4}}, false);
  advance(1);
  EXPECT_EQ(screen->groupMoveY, -1);
  EXPECT_EQ(screen->groupMoveX, 1);
  // The group's new cells, and the cells it left to the tiles it displaced.
  const Cells group = {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}};
  ASSERT_EQ(selectedCells(), group);
  Cells changed = group;
  changed.insert(changed.end(), line.begin(), line.end());
  drawnWithChangesAt(changed, "group.png");
  window_->sendMouseUp(bot->centreOf({4, 4}));
}

TEST_F(LinesTest, RefusedGroupStepsChangeNothing) {
  const struct {
    const char* name;
    int lastCol;       // the line is row 3 from column 2 (or 5) to this column
    BotCell touch, to;
    BotCell empty, special;  // a cell emptied and one holding a toxic tile ({-1, -1}: none)
  } cases[] = {
      {"off the board", 7, {3, 6}, {3, 7}, {-1, -1}, {-1, -1}},
      {"onto an empty cell", 4, {3, 3}, {2, 3}, {2, 4}, {-1, -1}},
      {"onto a special tile outside the group", 4, {3, 2}, {4, 2}, {-1, -1}, {4, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    newBoard();
    if (c.lastCol == 7)
      bot->drag({{3, 5}, {3, 7}});
    else
      selectRow3(c.lastCol);
    const auto line = screen->selectedList;
    const auto keep = board();
    if (c.empty.row >= 0) screen->gsm->setPieceAtRow_andCol_toValue(c.empty.row, c.empty.col, nullptr);
    if (c.special.row >= 0) tileAt(c.special.row, c.special.col)->special = 7;
    bot->drag({c.touch, c.to}, false);
    EXPECT_EQ(screen->groupMoveX, 0);
    EXPECT_EQ(screen->groupMoveY, 0);
    for (std::size_t i = 0; i < keep.size(); ++i)
      if (keep[i] && board()[i]) {
        EXPECT_EQ(board()[i], keep[i]) << i;
      }
    window_->sendMouseUp(bot->centreOf(c.to));
    EXPECT_EQ(counts(), 33) << "nothing spent";
  }
}

TEST_F(LinesTest, ReleasingAGroupAwayFromItsOriginCompletesTheMove) {
  selectRow3();
  const auto line = screen->selectedList;
  const auto displaced = tileAt(3, 5);
  bot->drag({{3, 2}, {3, 3}});
  const gameStateModel& g = *screen->gsm;
  EXPECT_EQ(counts(), 23) << "one group swap spent";
  EXPECT_EQ(g.numSwaps, 10);
  EXPECT_EQ(screen->prevMoveType, 4);
  EXPECT_EQ(screen->prevSelectedList, line);
  EXPECT_EQ(screen->prevFirstSelection, line[0]) << "the touched tile";
  EXPECT_EQ(screen->prevSecondSelection, displaced) << "the tile now in the touched tile's first cell";
  EXPECT_TRUE(screen->selectedList.empty());
  // The record: the type, then the displaced tile and the whole line as they stand now.
  const PlayerMoveData& move = *g.playerLastMove;
  ASSERT_EQ(move.moveTypes.array().size(), 1u);
  EXPECT_EQ(move.moveTypes.array()[0].intValue(), 4);
  ASSERT_EQ(move.origLocs.array().size(), 1u);
  EXPECT_EQ(move.origLocs.array()[0].data(), displaced->compressedData());
  ASSERT_EQ(move.destLocs.array().size(), 1u);
  EXPECT_EQ(move.destLocs.array()[0].data(), shapeBlock::compressList(line));
  EXPECT_EQ(move.destLocs.array()[0].data().size(), 3 * shapeBlock::kRecordSize);
  advance(1);
  EXPECT_FALSE(screen->busy) << "a wordless move ends at once";
}

TEST_F(LinesTest, AGroupPickedUpRightAfterAClickIsNotDroppedFromUnderThePointer) {
  selectRow3();
  const auto line = screen->selectedList;
  bot->click({3, 2});
  advance(0.3);
  bot->drag({{3, 3}, {2, 3}}, false);
  advance(0.5);  // the click's drop comes due while the group is held
  EXPECT_EQ(screen->selectedList, line);
  window_->sendMouseUp(bot->centreOf({2, 3}));
  EXPECT_EQ(screen->prevSelectedList, line) << "the whole line moved and is on record";
  EXPECT_EQ(counts(), 23);
}

TEST_F(LinesTest, ABoardTakenMidDragSendsTheGroupHomeUnpaid) {
  selectRow3();
  const auto before = board();
  bot->drag({{3, 3}, {4, 3}}, false);
  screen->busy = true;  // a notice opened meanwhile
  window_->sendMouseUp(bot->centreOf({4, 3}));
  EXPECT_EQ(board(), before);
  EXPECT_EQ(counts(), 33);
  EXPECT_FALSE(screen->processingTouch);
}

TEST_F(LinesTest, ACancelledDragStepsTheGroupBackAndSpendsNothing) {
  selectRow3();
  const auto before = board();
  bot->drag({{3, 3}, {4, 3}}, false);
  ASSERT_NE(board(), before);
  window_->cancelTouches();
  EXPECT_EQ(board(), before);
  expectMapsAgree();
  EXPECT_EQ(counts(), 33);
  EXPECT_EQ(screen->prevMoveType, 0);
  EXPECT_FALSE(screen->processingTouch);
  EXPECT_FALSE(screen->isDragging);
  EXPECT_TRUE(screen->selectedList.empty());
  // A line being drawn is dropped too, and the next click is taken.
  bot->drag({{5, 1}, {5, 4}}, false);
  EXPECT_EQ(screen->selectedList.size(), 4u);
  window_->cancelTouches();
  EXPECT_TRUE(screen->selectedList.empty());
  // So is one drawn from a selected line when no group swap is left to drag it with.
  screen->gsm->setNumGroupSwaps(0);
  selectRow3();
  bot->drag({{3, 3}, {6, 3}}, false);
  EXPECT_EQ(screen->selectedList.size(), 4u) << "a new line down from the touched tile";
  window_->cancelTouches();
  EXPECT_TRUE(screen->selectedList.empty());
  bot->click({0, 0});
  EXPECT_EQ(screen->firstSelection, tileAt(0, 0));
}

TEST_F(LinesTest, ASingleClickDropsTheLineLaterAndADoubleClickReversesIt) {
  selectRow3(6);
  bot->click({3, 4});
  advance(0.4);
  EXPECT_EQ(screen->selectedList.size(), 5u) << "still selected before half a second";
  advance(0.2);
  EXPECT_TRUE(screen->selectedList.empty());

  // A reverse swap of five: the ends change places, then the next pair; the middle stays.
  selectRow3(6);
  const auto line = screen->selectedList;
  const Data recordBefore = shapeBlock::compressList(line);
  bot->doubleClick({3, 4});
  const Cells cells = {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tileAt(3, 2 + i), line[4 - i]) << i;
  EXPECT_TRUE(screen->busy);
  EXPECT_EQ(counts(), 32);
  EXPECT_EQ(screen->prevMoveType, 5);
  EXPECT_EQ(screen->prevSelectedList, line);
  EXPECT_TRUE(screen->selectedList.empty());
  const PlayerMoveData& move = *screen->gsm->playerLastMove;
  EXPECT_EQ(move.moveTypes.array().size(), 1u);
  EXPECT_EQ(move.moveTypes.array()[0].intValue(), 5);
  ASSERT_EQ(move.origLocs.array().size(), 1u);
  EXPECT_EQ(move.origLocs.array()[0].data(), recordBefore) << "the line before the reversal";
  EXPECT_TRUE(move.destLocs.array().empty());
  advance(0.6);
  EXPECT_TRUE(screen->selectedList.empty()) << "the first click's drop came to nothing";
  EXPECT_FALSE(screen->busy);
  expectMapsAgree();

  // Without a reverse swap the double-click explains why.
  screen->gsm->setNumReverseSwaps(0);
  requests.clear();
  selectRow3();
  bot->doubleClick({3, 3});
  EXPECT_EQ(requests, std::vector<int>{62});
  EXPECT_EQ(tileAt(3, 2), line[4]) << "nothing moved";
}

TEST_F(LinesTest, AReverseSwapOfOneTileMovesNothingAndCompletesAtOnce) {
  screen->selectedList = {tileAt(2, 2)};
  const auto before = board();
  screen->executeReverseSwap();
  EXPECT_EQ(board(), before);
  EXPECT_FALSE(screen->busy) << "the completion ran and found no word";
  EXPECT_EQ(counts(), 32);
}

TEST_F(LinesTest, TheReverseSwapsCompletionLooksAtTheReversedLine) {
  // The last two-tile swap moved a broken tile; this line holds none: the board is searched.
  tileAt(6, 6)->special = 6;
  screen->prevFirstSelection = tileAt(6, 6);
  screen->prevSecondSelection = tileAt(6, 7);
  selectRow3();
  bot->doubleClick({3, 3});
  advance(0.6);
  EXPECT_EQ(screen->numCascade, 0) << "searched, not collapsed";
  tileAt(6, 6)->special = 0;
  // A line that holds a broken tile collapses the board first.
  advance(1);
  screen->setNumSuperSwaps(1);
  tileAt(3, 3)->special = 6;
  selectRow3();
  bot->doubleClick({3, 4});
  ASSERT_EQ(requests.back(), 4) << "a special tile asks first";
  dialogManager::instance()->answer(4, true);
  EXPECT_EQ(screen->numSuperSwaps(), 0);
  advance(0.6);
  EXPECT_EQ(screen->numCascade, 1) << "collapsed";
}

TEST_F(LinesTest, ADragBeforeTheLevelOfLinesExplainsItselfAndEndsTheTouch) {
  rules().tuning.reverseSwapStartScore = 3;
  bot->drag({{2, 2}, {2, 3}, {2, 5}});
  EXPECT_EQ(requests, std::vector<int>{67});
  EXPECT_TRUE(screen->selectedList.empty());
  EXPECT_EQ(screen->firstSelection, nullptr) << "the release clicked nothing";
  dialogManager::instance()->answer(67, true);
  advance(1);
  // Once it has been seen the dialog is not shown again, and the drag goes on as a line.
  requests.clear();
  bot->drag({{2, 2}, {2, 3}, {2, 5}});
  EXPECT_GE(std::count(requests.begin(), requests.end(), 67), 1) << "asked, and refused by its gate";
  EXPECT_EQ(dialogManager::instance()->numDialogsOpen, 0);
  EXPECT_EQ(screen->selectedList.size(), 4u);
}

TEST_F(LinesTest, UndoStepsAGroupBackWithoutASearchAndReversesALineAgain) {
  gameStateModel& g = *screen->gsm;
  g.numUndos = 3;
  const auto before = board();
  selectRow3();
  bot->drag({{3, 2}, {3, 3}});
  advance(1);
  // Spell a word that only the undone arrangement shows: no search follows the undo.
  const char* cats = "cats";
  for (int i = 0; i < 4; ++i) {
    const auto t = screen->prevSelectedList.size() > static_cast<std::size_t>(i) ? screen->prevSelectedList[i]
                                                                               : tileAt(3, 2);
    t->setLetter(cats[i]);
    g.setLetterAtRow_andCol_toValue(t->yPos, t->xPos, cats[i]);
  }
  const int used = g.numSwapsUsed, usedThisLevel = g.swapsUsedThisLevel;
  std::vector<std::string> sounds;
  board::soundObserver = [&sounds](const std::string& s) { sounds.push_back(s); };
  screen->doUndo();
  ASSERT_EQ(requests.back(), 42);
  dialogManager::instance()->answer(42, true);
  advance(5);
  board::soundObserver = nullptr;
  EXPECT_EQ(board(), before);
  EXPECT_EQ(std::string(1, g.getLetterAtRow_andCol(3, 2)) + g.getLetterAtRow_andCol(3, 3) +
                g.getLetterAtRow_andCol(3, 4) + g.getLetterAtRow_andCol(3, 5),
            "cats");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Form_Word.caf"), 0) << "the word stays unwelded";
  EXPECT_EQ(counts(), 33) << "the group swap comes back";
  EXPECT_EQ(g.numSwapsUsed, used);
  EXPECT_EQ(g.swapsUsedThisLevel, usedThisLevel);
  EXPECT_TRUE(g.hasUsedSpecialSwap);
  EXPECT_EQ(g.numUndos, 2);
  EXPECT_EQ(screen->prevMoveType, 0);

  // A reverse swap of a line with a special tile is undone by reversing it again, super swap
  // included; its completion searches the board.
  newBoard();
  g.numUndos = 3;
  const auto start = board();
  screen->setNumSuperSwaps(1);
  tileAt(3, 4)->special = 5;
  selectRow3();
  bot->doubleClick({3, 2});
  dialogManager::instance()->answer(4, true);
  advance(1);
  EXPECT_EQ(screen->numSuperSwaps(), 0);
  EXPECT_EQ(tileAt(3, 2)->special, 5);
  screen->doUndo();
  dialogManager::instance()->answer(42, true);
  advance(1);
  EXPECT_EQ(board(), start);
  expectMapsAgree();
  EXPECT_EQ(screen->numSuperSwaps(), 1);
  EXPECT_EQ(counts(), 33);
  EXPECT_EQ(screen->gsm->numSwapsUsed, 1);
  EXPECT_FALSE(screen->busy);
}

}  // namespace
