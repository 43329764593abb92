// Clicks on the board: picking tiles, pairing them into swaps, refusing special tiles, and the
// board staying responsive after a cancelled touch.
#include "BoardBot.h"
#include "BoardFixture.h"
#include "UIButton.h"
#include "model/shapeBlock.h"
#include "model/PlayerMoveData.h"

namespace {

class InputTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
    openScreen(5);
    // No word anywhere: a swap only moves letters.
    plant({"qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq"});
    // Ten basic swaps and no jump swaps: only neighbours pair until a test grants a jump, and the
    // tests can check spending against a known 10.
    screen->gsm->setNumSwaps(10);
    screen->gsm->setNumJumpSwaps(0);
    screen->busy = false;
    // The bot is bound to the screen just opened, so it has to be made after openScreen. Tests
    // that run SetUp again get a new bot along with the new screen.
    bot = std::make_unique<BoardBot>(*window_, screen);
  }
  void click(int row, int col) { bot->click({row, col}); }
  CGPoint centreOf(int row, int col) const { return bot->centreOf({row, col}); }
  std::unique_ptr<BoardBot> bot;
};

TEST_F(InputTest, TwoNeighboursSwapAndTheMapsChangeAtOnce) {
  const struct {
    int r1, c1, r2, c2;
    bool diagonal;
  } cases[] = {{0, 0, 0, 1, false}, {3, 3, 4, 4, true}, {7, 7, 6, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r1 << c.c1 << c.r2 << c.c2);
    screen->busy = false;
    // Cleared for each case, or the flag of the diagonal swap could still be set when the straight
    // one after it is checked.
    screen->hasMadeDiagonalSwap = false;
    // The tiles themselves are kept as well as their letters. In the diagonal case both letters
    // are q, so only the identity of the tiles shows that they changed places.
    const auto a = tileAt(c.r1, c.c1), b = tileAt(c.r2, c.c2);
    const char la = a->letter, lb = b->letter;
    const int swapsBefore = screen->gsm->numSwaps;
    click(c.r1, c.c1);
    EXPECT_EQ(screen->firstSelection, a);
    click(c.r2, c.c2);
    EXPECT_EQ(screen->firstSelection, nullptr);
    EXPECT_EQ(tileAt(c.r1, c.c1), b);
    EXPECT_EQ(tileAt(c.r2, c.c2), a);
    EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(c.r1, c.c1), lb);
    EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(c.r2, c.c2), la);
    // The count runs on through the cases, 10 to 9 to 8 to 7, hence the comparison with the value
    // read just before.
    EXPECT_EQ(screen->gsm->numSwaps, swapsBefore - 1);
    EXPECT_EQ(screen->prevMoveType, 2);
    EXPECT_EQ(screen->hasMadeDiagonalSwap, c.diagonal);
    EXPECT_TRUE(screen->busy) << "busy while the move plays";
    // Ends the move, so that the next case starts on a board at rest.
    advance(1.0);
  }
}

TEST_F(InputTest, ClickRulesForSameTileFarTileAndGaps) {
  click(2, 2);
  click(2, 2);  // the same tile again drops it
  EXPECT_EQ(screen->firstSelection, nullptr);
  EXPECT_EQ(screen->lastDeSelected, tileAt(2, 2));
  click(2, 2);
  click(2, 4);  // two apart without a jump swap: the choice moves
  EXPECT_EQ(screen->firstSelection, tileAt(2, 4));
  EXPECT_FALSE(screen->busy);
  screen->gsm->setNumJumpSwaps(1);
  // The choice is still (2,4) from the click before, so this pairs tiles three rows and four
  // columns apart.
  click(5, 0);  // with a jump swap any tile pairs
  EXPECT_EQ(screen->prevMoveType, 3);
  EXPECT_EQ(screen->gsm->numJumpSwaps, 0);
  EXPECT_EQ(screen->gsm->numSwaps, 10) << "a jump pays from the jump swaps";
}

TEST_F(InputTest, SpecialTilesAreRefusedWithoutSuperSwaps) {
  const struct {
    int special, superSwaps;
    bool refused;
    int dialog;
  } cases[] = {{5, 0, true, 26}, {6, 0, true, 25}, {7, 0, true, 24}, {5, 1, false, -1}, {2, 0, false, -1}};
  // Special 5 comes twice: refused with dialog 26 at no super swaps, accepted without a dialog at
  // one. Special 2 needs none. A dialog of -1 means that none may be asked for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.special);
    requests.clear();
    screen->firstSelection = nullptr;
    screen->busy = false;
    screen->setNumSuperSwaps(c.superSwaps);
    tileAt(1, 1)->special = c.special;
    click(1, 1);
    EXPECT_EQ(screen->firstSelection == nullptr, c.refused);
    if (c.dialog >= 0) {
      EXPECT_EQ(requests, std::vector<int>{c.dialog});
      // Closes the refusal, so that it does not cover the board in the next case.
      dialogManager::instance()->answer(c.dialog, true);
    } else {
      EXPECT_TRUE(requests.empty());
    }
    // An accepted tile is still chosen here; clicking it again drops it without spending a swap.
    if (screen->firstSelection) click(1, 1);
    tileAt(1, 1)->special = 0;
  }
}

TEST_F(InputTest, ACancelledTouchLeavesTheBoardListening) {
  window_->sendMouseDown(centreOf(0, 0), 1);
  window_->cancelTouches();
  EXPECT_FALSE(screen->processingTouch);
  EXPECT_EQ(screen->gsm->numSwaps, 10) << "nothing spent";
  EXPECT_FALSE(screen->busy);
  // The same tile is pressed again after the cancel. The press has to register as a new touch, and
  // the choice is checked only after the release.
  window_->sendMouseDown(centreOf(0, 0), 1);
  EXPECT_TRUE(screen->processingTouch);
  EXPECT_EQ(screen->touchedPiece, tileAt(0, 0));
  window_->sendMouseUp(centreOf(0, 0));
  EXPECT_EQ(screen->firstSelection, tileAt(0, 0)) << "the next click is taken";
}

TEST_F(InputTest, ASwapIsRecordedForTheMoveAndNotDuringAReplay) {
  // A fresh record, so the single entries counted below can only be this swap's.
  screen->gsm->playerLastMove = std::make_shared<PlayerMoveData>();
  click(0, 0);
  click(0, 1);
  const PlayerMoveData& move = *screen->gsm->playerLastMove;
  EXPECT_EQ(move.origLocs.array().size(), 1u);
  EXPECT_EQ(move.destLocs.array().size(), 1u);
  ASSERT_FALSE(move.moveTypes.array().empty());
  EXPECT_EQ(move.moveTypes.array()[0].intValue(), 2) << "the type after the tile records";
}

}  // namespace

namespace {

TEST_F(InputTest, UndoPutsAWordlessSwapBackOnceAndGivesTheSwapBack) {
  screen->gsm->numUndos = 2;
  screen->setNumSuperSwaps(1);
  // Only the second tile is special, so the question comes with the second click and the super
  // swap is spent when it is answered.
  tileAt(0, 1)->special = 5;  // an anchor tile: its super swap comes back too
  const auto a = tileAt(0, 0), b = tileAt(0, 1);
  click(0, 0);
  click(0, 1);
  ASSERT_EQ(requests, std::vector<int>{4}) << "a special tile asks first";
  dialogManager::instance()->answer(4, true);
  EXPECT_EQ(screen->numSuperSwaps(), 0);
  advance(1.0);
  ASSERT_FALSE(screen->busy);
  const gameStateModel& g = *screen->gsm;
  EXPECT_EQ(g.numSwaps, 9);
  requests.clear();
  screen->doUndo();
  ASSERT_EQ(requests, std::vector<int>{42});
  dialogManager::instance()->answer(42, true);
  // The very same tiles must be back in their cells, not merely tiles with the same letters.
  EXPECT_EQ(tileAt(0, 0), a);
  EXPECT_EQ(tileAt(0, 1), b);
  EXPECT_EQ(g.getLetterAtRow_andCol(0, 0), a->letter);
  EXPECT_EQ(g.numSwaps, 10);
  EXPECT_EQ(g.stat_totalBasicSwapsUsed(), 0);
  // The undo returns the swap to the budget, 9 to 10, and takes it out of the total of basic swaps
  // used, but this counter is left alone.
  EXPECT_EQ(g.numSwapsUsed, 1) << "the used-swap count stays";
  EXPECT_EQ(screen->numSuperSwaps(), 1);
  EXPECT_EQ(g.numUndos, 1);
  advance(1.0);
  requests.clear();
  screen->doUndo();
  // One undo is still left at this point, so 44 is about there being no move to take back.
  EXPECT_EQ(requests, std::vector<int>{44}) << "only the last move, once";
  dialogManager::instance()->answer(44, true);
  requests.clear();
  screen->gsm->numUndos = 0;
  screen->doUndo();
  // There is still no move to take back, yet 43 comes instead of 44: having no undos left is
  // looked at first.
  EXPECT_EQ(requests, std::vector<int>{43});
}

}  // namespace

namespace {

TEST_F(InputTest, AClickWhereNoTileStandsExplainsTheBoardAndKeepsTheChoice) {
  // Makes a choice first, so the test can show that the click on the empty cell neither drops it
  // nor pairs with it.
  click(4, 4);
  tileAt(2, 2)->setHidden(true);  // a cell whose tile has gone: the board itself is hit
  requests.clear();
  click(2, 2);
  EXPECT_EQ(requests, std::vector<int>{45});
  EXPECT_EQ(screen->firstSelection, tileAt(4, 4));
  EXPECT_EQ(screen->gsm->numSwaps, 10);
  dialogManager::instance()->answer(45, true);
}

TEST_F(InputTest, OneSuperSwapPaysForOneSpecialTileOfAPair) {
  screen->setNumSuperSwaps(1);
  tileAt(1, 1)->special = 5;
  tileAt(1, 2)->special = 7;
  click(1, 1);
  // Choosing the first special tile passes on the one super swap, although nothing has been spent
  // yet. The second tile then finds none left for it.
  ASSERT_EQ(screen->firstSelection, tileAt(1, 1));
  requests.clear();
  click(1, 2);
  EXPECT_EQ(requests, std::vector<int>{24}) << "the second special tile is refused";
  EXPECT_EQ(screen->firstSelection, tileAt(1, 1));
  EXPECT_EQ(screen->gsm->numSwaps, 10);
}

TEST_F(InputTest, BudgetAndAchievementsOfATwoTileSwap) {
  const struct {
    const char* name;
    int basic, jump, group;
    char letterA, letterB;
    int specialB;
    std::vector<int> dialogs;  // asked for by the second click, each answered OK
    bool swapped;
    int recordedType;
    std::vector<std::string> achievements;
  } cases[] = {
      {"a jump swap pays when no basic is left", 0, 1, 0, 'q', 'x', 0, {47}, true, 3, {}},
      {"no basic and no jump: nothing", 0, 0, 3, 'q', 'x', 0, {}, false, 0, {}},
      {"two i", 5, 0, 0, 'i', 'i', 0, {}, true, 2, {"grp.TheWholeWorldBlind"}},
      {"two alike", 5, 0, 0, 'q', 'q', 0, {}, true, 2, {"grp.Doh"}},
      {"alike but one a multiplier", 5, 0, 0, 'q', 'q', 2, {}, true, 2, {}},
  };
  // The rows differ in what can pay and in what the pair earns. Three group swaps alone buy
  // nothing. Two i earn their own achievement and not the one for equal letters, and a special 2
  // on the second tile takes that one away as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole fixture is rebuilt for each case, so budgets, tiles and the bot start anew.
    TearDown();
    SetUp();
    gameStateModel& g = *screen->gsm;
    g.setNumSwaps(c.basic);
    g.setNumJumpSwaps(c.jump);
    g.setNumGroupSwaps(c.group);
    g.playerLastMove = std::make_shared<PlayerMoveData>();
    trail.achievements.clear();
    const auto a = tileAt(5, 5), b = tileAt(5, 6);
    for (const auto& [tile, letter] : {std::pair{a, c.letterA}, std::pair{b, c.letterB}}) {
      tile->setLetter(letter);
      // The letter is held both by the tile and by the state's letter map, and both are set so
      // that they agree. The row is yPos and the column xPos.
      g.setLetterAtRow_andCol_toValue(tile->yPos, tile->xPos, letter);
    }
    b->special = c.specialB;
    // Taken before the first click, since the move's record is expected to hold both tiles as they
    // were before the swap.
    const Data recordA = a->compressedData(), recordB = b->compressedData();
    click(5, 5);
    requests.clear();
    click(5, 6);
    EXPECT_EQ(requests, c.dialogs);
    for (int d : c.dialogs) dialogManager::instance()->answer(d, true);
    // Serves both outcomes: the first tile stands in the second cell exactly when the swap went
    // through.
    EXPECT_EQ(tileAt(5, 6) == a, c.swapped);
    const PlayerMoveData& move = *g.playerLastMove;
    if (c.swapped) {
      ASSERT_EQ(move.moveTypes.array().size(), 1u);
      EXPECT_EQ(move.moveTypes.array()[0].intValue(), c.recordedType);
      EXPECT_EQ(move.origLocs.array().at(0).data(), recordA) << "the first tile before the swap";
      EXPECT_EQ(move.destLocs.array().at(0).data(), recordB);
      // Exactly one swap is paid, of either kind: 0 + 1 leaves 0 for the jump, 5 + 0 leaves 4 for
      // a basic swap.
      EXPECT_EQ(g.numSwaps + g.numJumpSwaps, c.basic + c.jump - 1);
    } else {
      EXPECT_TRUE(move.moveTypes.array().empty());
      EXPECT_EQ(g.numGroupSwaps, c.group);
    }
    EXPECT_EQ(achievements(), c.achievements);
    advance(1);
  }
}

}  // namespace

namespace {

// A move confirmed through a dialog starts in the dialog's close action; the dialog is gone
// while its tiles still slide, and the board must not take a click until the move has ended.
TEST_F(InputTest, AMoveConfirmedThroughADialogKeepsTheBoardBusyUntilItsTilesStop) {
  const struct {
    const char* name;
    int basic, jump, superSwaps;
    bool specialTile, undo;
    int dialog;
  } cases[] = {
      {"a special tile's super swap", 10, 0, 1, true, false, 4},
      {"a neighbour swap paid by a jump", 0, 2, 0, false, false, 47},
      {"an undo", 10, 0, 0, false, true, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    gameStateModel& g = *screen->gsm;
    g.setNumSwaps(c.basic);
    g.setNumJumpSwaps(c.jump);
    g.numUndos = 1;
    screen->setNumSuperSwaps(c.superSwaps);
    if (c.specialTile) tileAt(2, 3)->special = 5;
    click(2, 2);
    click(2, 3);
    // In this case the first swap runs without a question and has to end first; the dialog under
    // test is the undo's.
    if (c.undo) {
      advance(1.0);
      ASSERT_FALSE(screen->busy) << "the swap to undo has ended";
      screen->doUndo();
    }
    ASSERT_EQ(requests.back(), c.dialog);
    dialogManager::instance()->answer(c.dialog, true);
    // No dialog is open any more, so the busy flag checked next has to be held by the move itself.
    EXPECT_EQ(dialogManager::instance()->numDialogsOpen, 0);
    EXPECT_TRUE(screen->busy) << "the tiles still slide";
    click(5, 5);
    EXPECT_EQ(screen->firstSelection, nullptr) << "a click during the slide picks nothing";
    // The slide is looked at twice: 0.3 seconds in, the board must still be busy, and a further
    // second later it must be free.
    advance(0.3);
    EXPECT_TRUE(screen->busy) << "halfway";
    advance(1.0);
    EXPECT_FALSE(screen->busy) << "the move has ended";
    click(5, 5);
    EXPECT_EQ(screen->firstSelection, tileAt(5, 5)) << "the board takes clicks again";
  }
}

}  // namespace
