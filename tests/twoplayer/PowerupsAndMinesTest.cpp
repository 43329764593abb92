// Choosing and paying for a power-up and its effect on the turn; the special-swap set, the
// wrench, the held-over swap; a mine hit diverting the next points; marking mines by hand
// (the count read from the marks); the multiplier hooks and the game-over arithmetic.
#include <gtest/gtest.h>

#include "TwoPlayerFixture.h"
#include "economy/gigawattManager.h"
#include "model/foundListData.h"

namespace {

class PowerupsAndMinesTest : public TwoPlayerTest {
 protected:
  // A visit on turn 2 with the power-up menu open and a known offer.
  void openMenu(std::array<int, 5> offer) {
    auto game = newMatch();
    game->numTurns = 2;
    visit();
    mp->doStartButton("button_2");
    mp->doTurnBeginButton("button_3");
    ASSERT_TRUE(asked(89));
    mp->powerupAvailability = offer;
    requests.clear();
  }
  static int price(int powerup) { return gigawattManager::instance()->getPowerupPrice(powerup); }
};

TEST_F(PowerupsAndMinesTest, ChoiceRefusalsChargeOnConfirmAndEffects) {
  openMenu({kFree, kPriced, kExcluded, kPriced, kExcluded});
  auto watts = gigawattManager::instance();
  // Not offered: 126; priced beyond the balance: 7 with the price and balance.
  watts->setNumWatts(0);
  mp->doPowerupButton("button_3");
  EXPECT_EQ(requests, std::vector<int>{126});
  mp->doPowerupButton("button_2");  // ignored under a second dialog
  EXPECT_EQ(requests, std::vector<int>{126});
  dialogManager::instance()->answer(126, true);
  mp->doPowerupButton("button_2");
  ASSERT_EQ(requests.back(), 7);
  EXPECT_EQ(paramsOf[7]["gigawattPrice"], Value(price(1)));
  EXPECT_EQ(local().lastSelectedPowerUp, 1);  // stored at once, even when refused
  dialogManager::instance()->answer(7, false);

  // Priced and affordable: confirmation 99; paid only when confirmed, applied 1.5 s later.
  watts->setNumWatts(price(1) + 40);
  mp->gsm->numSwaps = 5;
  mp->doPowerupButton("button_2");
  ASSERT_EQ(requests.back(), 99);
  EXPECT_EQ(watts->numWatts(), price(1) + 40);
  dialogManager::instance()->answer(99, true);
  EXPECT_EQ(watts->numWatts(), 40);
  EXPECT_EQ(mp->gsm->gameTurnState, 3);
  EXPECT_EQ(mp->gsm->numJumpSwaps, 0);
  advance(1.4);
  EXPECT_EQ(mp->gsm->numJumpSwaps, 0);
  advance(0.2);
  EXPECT_EQ(mp->gsm->numJumpSwaps, 1);
  EXPECT_EQ(mp->gsm->numGroupSwaps, 1);
  EXPECT_EQ(mp->gsm->numReverseSwaps, 1);
  // Any one special swap uses the set.
  mp->useSwap(4);
  EXPECT_EQ(mp->gsm->numJumpSwaps + mp->gsm->numGroupSwaps + mp->gsm->numReverseSwaps, 0);
}

TEST_F(PowerupsAndMinesTest, SkipPaysAndTheWrenchHoldsAtSixteen) {
  openMenu({kFree, kPriced, kPriced, kExcluded, kExcluded});
  auto watts = gigawattManager::instance();
  watts->setNumWatts(10);
  mp->doPowerupButton("button_6");
  ASSERT_EQ(requests.back(), 92);
  EXPECT_EQ(paramsOf[92][std::string(twoplayer::kSkipBonus)], Value(rules().tuning.gigawatts_skippower));
  dialogManager::instance()->answer(92, true);
  EXPECT_EQ(watts->numWatts(), 10 + rules().tuning.gigawatts_skippower);

  local().lastSelectedPowerUp = kWrench;
  mp->activateChosenPowerup();
  EXPECT_EQ(mp->numSuperSwaps(), 16);
  mp->setNumSuperSwaps(3);
  EXPECT_EQ(mp->numSuperSwaps(), 16);
}

TEST_F(PowerupsAndMinesTest, AnyHeldOverSwapsGiveExactlyOneMore) {
  for (int held : {0, 1, 5}) {
    openMenu({kFree, kPriced, kPriced, kExcluded, kExcluded});
    local().swapsRemaining = held;
    const int before = mp->gsm->numSwaps;
    mp->activateExtraSwap();
    EXPECT_EQ(mp->gsm->numSwaps, before + (held > 0 ? 1 : 0)) << held;
    TearDown();
    SetUp();
  }
}

TEST_F(PowerupsAndMinesTest, AMineHitSendsOnlyTheNextPointsToThePlanter) {
  openMenu({kFree, kPriced, kPriced, kExcluded, kExcluded});
  gameStateModel& g = *mp->gsm;
  local().score = 100;
  remote().score = 50;
  g.pointsScoredThisLevel = 100;
  // A word over two mines.
  for (int c = 0; c < 4; ++c) tileAt(2, c)->setIsMine(c == 1 || c == 2);
  auto word = foundListData::initWithWord_andScore("tone", 40);
  word->rowColIndex = 2;
  word->pieceIndex = 0;
  word->numMines = 2;
  // The weld's own score addition is the one diverted.
  mp->activateTiles(word);
  EXPECT_EQ(local().minesTriggered, 2);
  EXPECT_EQ(g.minesInTurn, 1);
  EXPECT_FALSE(mp->playerHitMine);
  const int diverted = remote().score - 50;
  EXPECT_GT(diverted, 0);
  EXPECT_EQ(local().score, 100);
  EXPECT_EQ(g.pointsScoredThisLevel, 100 - diverted);
  mp->addToScore_resetingSwaps(10, false);  // only the first addition is diverted
  EXPECT_EQ(local().score, 110);
  EXPECT_EQ(remote().score, 50 + diverted);
  // Set by hand, the flag diverts exactly one addition.
  mp->playerHitMine = true;
  mp->addToScore_resetingSwaps(7, false);
  EXPECT_EQ(remote().score, 57 + diverted);
  EXPECT_EQ(local().score, 110);
  EXPECT_NE(std::find(mp->waitingAlertList.begin(), mp->waitingAlertList.end(), 130), mp->waitingAlertList.end());
}

TEST_F(PowerupsAndMinesTest, MarkingMinesByHandCountsTheMarks) {
  openMenu({kFree, kPriced, kPriced, kExcluded, kExcluded});
  mp->removeMine();
  mp->selectMine();
  ASSERT_TRUE(mp->isSelectingMine);
  const auto at = [&](int row, int col) {
    const auto tile = tileAt(row, col);
    const CGRect f = tile->frame();
    return tile->superview()->convertPoint_toView(CGPointMake(f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2),
                                                  nullptr);
  };
  const auto drag = [&](int r1, int c1, int r2, int c2) {
    window_->sendMouseDown(at(r1, c1), 1);
    if (r1 != r2 || c1 != c2) window_->sendMouseDragged(at(r2, c2));
    window_->sendMouseUp(at(r2, c2));
  };
  // Press on (4,4), drag to (4,5): the mark lands on (4,5) only.
  drag(4, 4, 4, 5);
  EXPECT_TRUE(tileAt(4, 5)->isMine);
  EXPECT_EQ(mp->numSelectedMines, 1);
  // Press a marked tile, drag off it onto another: the mark moves, still one marked.
  drag(4, 5, 5, 5);
  EXPECT_FALSE(tileAt(4, 5)->isMine);
  EXPECT_EQ(mp->markedMines(), 1);
  EXPECT_EQ(mp->numSelectedMines, 1);
  EXPECT_FALSE(asked(115));
  // A special tile refuses a press, but a drag may end on it.
  tileAt(6, 6)->setSpecial(5);
  drag(6, 6, 6, 6);
  EXPECT_TRUE(asked(116));
  dialogManager::instance()->answer(116, true);
  EXPECT_FALSE(tileAt(6, 6)->isMine);
  drag(6, 5, 6, 6);
  EXPECT_TRUE(tileAt(6, 6)->isMine);
  EXPECT_TRUE(asked(115));
  dialogManager::instance()->answer(115, true);
  EXPECT_EQ(local().minesPlanted, 2);
  EXPECT_FALSE(mp->isSelectingMine);
}

TEST_F(PowerupsAndMinesTest, MultiplierHooksAndTheWinner) {
  openMenu({kFree, kPriced, kPriced, kExcluded, kExcluded});
  gameStateModel& g = *mp->gsm;
  for (const auto& tile : g.pieceList) tile->setSpecial(0);
  // The opponent had two more doubles: the next new tile is one, then the flags clear.
  remote().multipliersAdded = 2;
  local().multipliersAdded = 0;
  g.setMultipliersInCascade(0);
  mp->balanceMultipliersForPiece_andLetter(tileAt(0, 0), 'e');
  EXPECT_EQ(tileAt(0, 0)->special, 2);
  EXPECT_EQ(local().multipliersAdded, 1);
  // One extra multiplier a move.
  mp->balanceMultipliersForPiece_andLetter(tileAt(0, 1), 'e');
  EXPECT_EQ(tileAt(0, 1)->special, 0);
  // Two multipliers on the board withhold the balancing double.
  g.setMultipliersInCascade(0);
  tileAt(5, 5)->setSpecial(3);
  mp->balanceMultipliersForPiece_andLetter(tileAt(0, 2), 'e');
  EXPECT_EQ(tileAt(0, 2)->special, 0);

  const struct {
    int local, remote, localWords, remoteWords, bonus;
    bool localWins;
  } ends[] = {{399, 100, 5, 5, 101, true}, {400, 500, 5, 5, 2, false}, {300, 300, 5, 5, 1, false},
              {300, 300, 6, 5, 101, true}};
  for (const auto& e : ends) {
    local().score = e.local;
    remote().score = e.remote;
    local().numWordsFormed = e.localWords;
    remote().numWordsFormed = e.remoteWords;
    local().isWinner = remote().isWinner = false;
    gigawattManager::instance()->setNumWatts(0);
    mp->busy = false;
    requests.clear();
    // Each end is a match of its own: one match pays once.
    mp->matchID = std::string(kMatch) + "/" + std::to_string(&e - ends);
    mp->processGameOver();
    EXPECT_EQ(local().isWinner, e.localWins) << e.local;
    EXPECT_EQ(remote().isWinner, !e.localWins) << e.local;  // a full tie flags the opponent
    EXPECT_EQ(paramsOf[119][std::string(twoplayer::kGigawattGameBonus)], Value(e.bonus)) << e.local;
    EXPECT_EQ(gigawattManager::instance()->numWatts(), e.bonus) << e.local;
  }
}

}  // namespace
