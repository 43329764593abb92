// Stamping a letter into a blank: the double-click that opens the picker, the stamp as a move
// (its record, its swap, its counts and achievements), its undo, the cancel, and the keys.
#include "BoardBot.h"
#include "BoardFixture.h"
#include "UIEvent.h"
#include "board/BoardServices.h"
#include "board/keyboardManager.h"
#include "model/PlayerMoveData.h"

namespace {

class StampTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The picker is a shared instance that outlasts a test, so it is renewed before and after each
    // one to keep an open picker from leaking into the next.
    keyboardManager::resetInstanceForTesting();
    recordDialogRequests();
    openScreen(5);
    // No word anywhere, and one blank at row 2, column 2.
    plant({"qxqxqxqx", "xqxqxqxq", "qx.xqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq"});
    setSwaps(10, 0, 0, 0);
    // With a fresh record, the last entries a test reads come from its own moves.
    screen->gsm->playerLastMove = std::make_shared<PlayerMoveData>();
    screen->busy = false;
    board::soundObserver = [this](const std::string& name) { sounds.push_back(name); };
    board::achievementObserver = [this](const std::string& name, float percent) {
      reported.emplace_back(name, percent);
    };
  }
  void TearDown() override {
    // Both observers hold a pointer to this fixture, so they must go before it does.
    board::soundObserver = nullptr;
    board::achievementObserver = nullptr;
    keyboardManager::resetInstanceForTesting();
    BoardTest::TearDown();
  }
  void setSwaps(int basic, int jump, int group, int reverse) {
    gameStateModel& g = *screen->gsm;
    g.setNumSwaps(basic);
    g.setNumJumpSwaps(jump);
    g.setNumGroupSwaps(group);
    g.setNumReverseSwaps(reverse);
  }
  void click(int row, int col, int taps) { BoardBot(*window_, screen).click({row, col}, taps); }
  // The first click picks the blank, the double-click's second opens the picker.
  void doubleClickBlank() {
    click(2, 2, 1);
    click(2, 2, 2);
  }
  // The picker counts as open while its view sits in some parent view.
  bool pickerShown() const { return keyboardManager::instance()->subview->superview() != nullptr; }
  // This calls the board screen's own key handler, while window_->sendKey() enters at the window.
  // The cancel test needs both to tell which of them answers Escape.
  void press(int keyCode) { screen->keyPressed_withEvent(UIEvent::keyEvent(static_cast<unsigned short>(keyCode), false).get()); }
  int swapsLeft() const {
    const gameStateModel& g = *screen->gsm;
    return g.numSwaps + g.numJumpSwaps + g.numGroupSwaps + g.numReverseSwaps;
  }

  std::vector<std::string> sounds;
  std::vector<std::pair<std::string, float>> reported;
};

TEST_F(StampTest, AStampedLetterIsAMoveThatSpendsASwapAndUndoesWithItsSwapBack) {
  // The pointer to member names the count that should pay, so one loop can check either kind:
  // basic goes from 10 to 9 and back, group from 2 to 1 and back.
  const struct {
    const char* what;
    int basic, jump, group, reverse;
    int gameStateModel::*spent;
  } cases[] = {
      {"basic first", 10, 2, 2, 2, &gameStateModel::numSwaps},
      {"a group swap when only that kind is left", 0, 0, 2, 0, &gameStateModel::numGroupSwaps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setSwaps(c.basic, c.jump, c.group, c.reverse);
    screen->gsm->numUndos = 3;
    const auto blank = tileAt(2, 2);
    const int spentBefore = (*screen->gsm).*c.spent;
    // The lifetime count is compared with its value before the stamp. The level count and the
    // statistic can be checked as plain 1 and 0, because the undo in the first case takes them
    // back to 0 before the second.
    const int cumBefore = rules().counters.numBlanksUsedCum;
    doubleClickBlank();
    ASSERT_TRUE(pickerShown());
    EXPECT_TRUE(screen->busy);
    press(14);  // E
    EXPECT_EQ(blank->letter, 'e');
    EXPECT_TRUE(blank->wasBlank);
    EXPECT_FALSE(blank->isBlank);
    EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(2, 2), 'e');
    EXPECT_EQ((*screen->gsm).*c.spent, spentBefore - 1);
    EXPECT_EQ(screen->prevMoveType, 1);
    EXPECT_EQ(screen->prevFirstSelection, blank);
    const Array& recorded = screen->gsm->playerLastMove->origLocs.array();
    ASSERT_FALSE(recorded.empty());
    // The entry is a compressed tile record, read back into a tile of its own so that it is
    // checked apart from the tile on the board.
    const auto copy = shapeBlock::initWithCompressedData(recorded.back().data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->letter, 'e') << "the record carries the new letter";
    EXPECT_EQ(screen->gsm->playerLastMove->moveTypes.array().back().intValue(), 1);
    EXPECT_EQ(rules().counters.numBlanksUsedCum, cumBefore + 1);
    EXPECT_EQ(screen->gsm->numBlanksUsedThisLevel, 1);
    EXPECT_EQ(screen->gsm->stat_totalBlanksUsed(), 1);
    advance(1.0);
    EXPECT_FALSE(pickerShown());
    // With basic swaps gone and only group swaps left, dialog 46 says so and holds the board.
    if (c.basic > 0) {
      EXPECT_FALSE(screen->busy) << "a stamp that forms no word ends the move";
    }

    // The undo is called directly, not clicked, so it also runs in the second case, where the
    // dialog holds the board.
    screen->executeUndo();
    EXPECT_TRUE(blank->isBlank);
    EXPECT_FALSE(blank->wasBlank);
    EXPECT_EQ(screen->gsm->getLetterAtRow_andCol(2, 2), ' ');
    EXPECT_EQ((*screen->gsm).*c.spent, spentBefore) << "the swap comes back";
    EXPECT_EQ(rules().counters.numBlanksUsedCum, cumBefore);
    EXPECT_EQ(screen->gsm->numBlanksUsedThisLevel, 0);
    EXPECT_EQ(screen->gsm->stat_totalBlanksUsed(), 0);
    EXPECT_EQ(screen->prevMoveType, 0);
    EXPECT_EQ(screen->gsm->numUndos, 2);
  }
}

TEST_F(StampTest, ACancelSpendsNothingAndFreesTheBoard) {
  // Each round repeats the full double-click on the same board. That works because a cancel leaves
  // the blank and the swaps as they were and no tile selected.
  for (const auto& [what, cancel] : {std::pair<const char*, std::function<void()>>{"the arrow", [] {
                                       keyboardManager::instance()->doCancel();
                                     }},
                                     {"a click outside", [this] {
                                        window_->sendMouseDown(CGPointMake(600, 400), 1);
                                        window_->sendMouseUp(CGPointMake(600, 400));
                                      }},
                                     {"Escape", [this] { window_->sendKey(53, false); }}}) {
    SCOPED_TRACE(what);
    sounds.clear();
    doubleClickBlank();
    ASSERT_TRUE(pickerShown());
    press(53);  // the board screen itself leaves Escape to the picker over it
    EXPECT_TRUE(pickerShown());
    cancel();
    EXPECT_TRUE(screen->busy) << "the end of the stamp comes 0.3 s later";
    // The two steps add up to 0.31 s, just past the 0.3 s at which the stamp ends; the closing
    // sound has to come within the first 0.21.
    advance(0.21);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KeyboardClose.caf"), 1);
    advance(0.1);
    EXPECT_FALSE(screen->busy);
    EXPECT_TRUE(tileAt(2, 2)->isBlank);
    EXPECT_EQ(screen->gsm->numSwaps, 10);
    EXPECT_EQ(screen->prevMoveType, 0);
    EXPECT_EQ(screen->firstSelection, nullptr) << "the pending choice is dropped";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "stamp_letter_into_blank.caf"), 0);
  }
}

TEST_F(StampTest, WithNoSwapLeftTheDoubleClickOpensNothing) {
  setSwaps(0, 0, 0, 0);
  doubleClickBlank();
  EXPECT_FALSE(pickerShown());
  EXPECT_FALSE(screen->busy);
}

TEST_F(StampTest, ALetterKeyWhileThePickerIsClosedChangesNothingOnTheBoard) {
  click(2, 2, 1);
  press(12);  // Q, with no picker open
  // The end of a stamp comes only after a delay, so time passes before the board is checked.
  advance(1.0);
  EXPECT_TRUE(tileAt(2, 2)->isBlank);
  EXPECT_EQ(screen->gsm->numSwaps, 10);
  EXPECT_EQ(screen->prevMoveType, 0);
  EXPECT_FALSE(screen->busy);
}

TEST_F(StampTest, AStampThatMakesAWordEndsWithItsSearch) {
  addWords("quart");
  // Row 2 reads q, blank, a, r, t, so a u at column 1 completes "quart".
  plant({"qxqxqxqx", "xqxqxqxq", "q.artxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq"});
  click(2, 1, 1);
  click(2, 1, 2);
  ASSERT_TRUE(pickerShown());
  press(32);  // U
  EXPECT_EQ(tileAt(2, 1)->letter, 'u');
  // The letter is on the tile at once, but the search comes with the end of the stamp at 0.3 s, so
  // the clock goes just past it.
  advance(0.31);
  EXPECT_GT(screen->numMatches, 0) << "the stamp ends with a search that finds \"quart\"";
  EXPECT_EQ(screen->prevMoveType, 0) << "a move that formed a word cannot be undone";
}

TEST_F(StampTest, TheFiftiethBlankCompletesWoodpeckerAndATenthOfLumberjack) {
  // The stamp raises the count from 49 to 50. That is all of Woodpecker, while 10 percent for
  // Lumberjack puts its goal at 500. Comparing the whole list also rules out a third report or
  // another order.
  rules().counters.numBlanksUsedCum = 49;
  doubleClickBlank();
  press(14);
  EXPECT_EQ(reported, (std::vector<std::pair<std::string, float>>{{"Woodpecker", 100.0f}, {"Lumberjack", 10.0f}}));
}

}  // namespace
