// Spending swaps: which count pays, what the move record keeps, and the blank-tile hint; and the
// economy's view of the game screen through the dialog manager.
#include "BoardFixture.h"
#include "dialogs/BoardEconomyHost.h"
#include "model/PlayerMoveData.h"
#include "common/passthroughView.h"

namespace {

class SwapsTest : public BoardTest {
 protected:
  void setCounts(int basic, int jump, int group, int reverse) {
    gameStateModel& g = *screen->gsm;
    g.setNumSwaps(basic);
    g.setNumJumpSwaps(jump);
    g.setNumGroupSwaps(group);
    g.setNumReverseSwaps(reverse);
    // The flag is brought in step with the counts by hand. The table below expects it to be false
    // once neither group nor reverse swaps are left, so it has to start true while there are some.
    g.multiSelectEnabled = group > 0 || reverse > 0;
  }
  std::vector<int> counts() const {
    const gameStateModel& g = *screen->gsm;
    return {g.numSwaps, g.numJumpSwaps, g.numGroupSwaps, g.numReverseSwaps};
  }
};

TEST_F(SwapsTest, EachKindPaysFromItsOwnCountAndAnyTakesBasicReverseGroupThenJump) {
  // Kind 1 lets the game choose which count pays; 2 to 5 name basic, jump, group and reverse. From
  // 0, 1, 1, 1 kind 1 takes the reverse swap and reports 5 as used, but the special flag stays
  // false, since it follows the kind asked. A named kind does not fall back on another: kind 2
  // with no basic swap leaves the two jump swaps alone.
  const struct {
    int kind;
    std::vector<int> before, after;  // basic, jump, group, reverse
    int used;
    bool special, multiSelect;
  } cases[] = {
      {2, {3, 1, 1, 1}, {2, 1, 1, 1}, 2, false, true},
      {3, {3, 1, 1, 1}, {3, 0, 1, 1}, 3, true, true},
      {4, {3, 1, 1, 0}, {3, 1, 0, 0}, 4, true, false},
      {5, {3, 1, 0, 1}, {3, 1, 0, 0}, 5, true, false},
      {1, {3, 1, 1, 1}, {2, 1, 1, 1}, 2, false, true},
      {1, {0, 1, 1, 1}, {0, 1, 1, 0}, 5, false, true},
      {1, {0, 1, 1, 0}, {0, 1, 0, 0}, 4, false, false},
      {1, {0, 1, 0, 0}, {0, 0, 0, 0}, 3, false, false},
      {1, {0, 0, 0, 0}, {0, 0, 0, 0}, 3, false, false},  // nothing left: no count below 0
      {2, {0, 2, 0, 0}, {0, 2, 0, 0}, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.before[0] << c.before[1] << c.before[2]
                                    << c.before[3]);
    // A new screen for each case starts the use counts and the special flag afresh, which the
    // checks for 1 and false rely on.
    openScreen(5);
    setCounts(c.before[0], c.before[1], c.before[2], c.before[3]);
    screen->gsm->playerLastMove = std::make_shared<PlayerMoveData>();
    EXPECT_TRUE(screen->useSwap(c.kind));
    EXPECT_EQ(counts(), c.after);
    EXPECT_EQ(screen->lastSwapType, c.kind);
    EXPECT_EQ(screen->lastSwapTypeUsed, c.used);
    EXPECT_EQ(screen->gsm->hasUsedSpecialSwap, c.special);
    EXPECT_EQ(screen->gsm->multiSelectEnabled, c.multiSelect);
    // The use is counted in every case, including the last two, where no count goes down.
    EXPECT_EQ(screen->gsm->numSwapsUsed, 1);
    EXPECT_EQ(screen->gsm->swapsUsedThisLevel, 1);
    EXPECT_TRUE(screen->usedSwapSinceLastScan);
    ASSERT_EQ(screen->gsm->playerLastMove->moveTypes.array().size(), 1u);
    EXPECT_EQ(screen->gsm->playerLastMove->moveTypes.array()[0].intValue(), c.kind) << "the kind asked, not the one paid";
    screen->cleanUp();
  }
}

TEST_F(SwapsTest, StatisticsCountEachSwapAndAReplayRecordsNothing) {
  openScreen(5);
  setCounts(5, 5, 5, 5);
  screen->gsm->playerLastMove = std::make_shared<PlayerMoveData>();
  // Kind 1 comes last with basic swaps still in hand, so it pays from them and brings the basic
  // total to 2.
  for (int kind : {2, 3, 4, 5, 1}) screen->useSwap(kind);
  const gameStateModel& g = *screen->gsm;
  EXPECT_EQ(g.stat_totalBasicSwapsUsed(), 2);
  EXPECT_EQ(g.stat_totalJumpSwapsUsed(), 1);
  EXPECT_EQ(g.stat_totalGroupSwapsUsed(), 1);
  EXPECT_EQ(g.stat_totalReverseSwapsUsed(), 1);
  EXPECT_EQ(g.playerLastMove->moveTypes.array().size(), 5u);
  screen->playingBackMoves = true;
  screen->useSwap(2);
  EXPECT_EQ(g.playerLastMove->moveTypes.array().size(), 5u);
  // The replayed swap still counts as used, the sixth, though the record stays at 5.
  EXPECT_EQ(g.numSwapsUsed, 6);
}

TEST_F(SwapsTest, TheBlankHintQueuesFromTheEighteenthSwapUntilABlankIsUsed) {
  openScreen(5);
  setCounts(40, 0, 0, 0);
  // 17 swaps queue nothing; the 18th and the 19th each add a 27, so an entry already waiting does
  // not hold back another.
  for (int i = 1; i <= 17; ++i) screen->useSwap(2);
  EXPECT_TRUE(screen->waitingAlertList.empty());
  screen->useSwap(2);
  screen->useSwap(2);
  EXPECT_EQ(screen->waitingAlertList, (std::vector<int>{27, 27}));
  screen->waitingAlertList.clear();
  screen->gsm->setStat_totalBlanksUsed(1);
  screen->useSwap(2);
  EXPECT_TRUE(screen->waitingAlertList.empty());
}

TEST_F(SwapsTest, TheEconomyReachesTheRegisteredGameThroughTheDialogManager) {
  BoardEconomyHost host;
  // These checks have to come before the screen is registered, as they cover a host without a
  // game.
  EXPECT_FALSE(host.hasGame());
  EXPECT_EQ(host.panelView(), nullptr);
  host.setGameBusy(true);  // no game: nothing to do, no crash
  openScreen(5);
  dialogManager::instance()->registerGame(screen);
  EXPECT_TRUE(host.hasGame());
  EXPECT_EQ(host.panelView(), Ref<UIView>(screen->panelView));
  host.setGameBusy(true);
  EXPECT_TRUE(screen->busy);
  host.setGameBusy(false);
  EXPECT_FALSE(screen->busy);
  recordDialogRequests();
  // Recording is already on, so the single 30 expected at the end also shows that screen -1
  // requested nothing.
  EXPECT_FALSE(host.showScreen_withParams(-1, {}));
  host.showScreen_withParams(30, {});
  EXPECT_EQ(requests, std::vector<int>{30});
}

}  // namespace
