// Swap awards for points, refill and apocalypse prices.
#include "BoardFixture.h"

namespace {

class AwardsTest : public BoardTest {
 protected:
  struct Swaps {
    int basic, jump, group, reverse;
    friend bool operator==(const Swaps&, const Swaps&) = default;
  };
  Swaps swaps() const {
    const gameStateModel& g = *screen->gsm;
    return {g.numSwaps, g.numJumpSwaps, g.numGroupSwaps, g.numReverseSwaps};
  }
};

TEST_F(AwardsTest, PointsEarnSwapsByGameTypeAndLevel) {
  const struct {
    const char* name;
    int type, curLevel;
    float points;
    Swaps awarded;
    int basicThreshold, jumpThreshold, pointsTillSwapReset;
  } cases[] = {
      {"250 at level 1", 5, 0, 250, {5, 0, 0, 0}, 250, 0, 250},
      {"749 carries 249 over", 5, 0, 749, {10, 0, 0, 0}, 500, 0, 1},
      {"600 at level 7", 5, 6, 600, {10, 1, 1, 1}, 500, 500, 150},
      {"sandbox earns nothing", 1, 0, 600, {0, 0, 0, 0}, 0, 500, 0},
      {"two-player earns nothing", 3, 0, 600, {0, 0, 0, 0}, 0, 500, 0},
      {"broken challenge: 5 jump swaps a 250", 2, 0, 500, {0, 10, 0, 0}, 0, 500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useGameType(c.type);
    makeScreen();
    screen->gsm->curLevel = c.curLevel;
    screen->addToScore(c.points);
    EXPECT_EQ(screen->gsm->score(), static_cast<int>(c.points));
    EXPECT_EQ(swaps(), c.awarded);
    EXPECT_EQ(screen->newSwapsWaiting, c.awarded.basic);
    EXPECT_EQ(screen->gsm->threshholdLastSwapBonus, c.basicThreshold);
    EXPECT_EQ(screen->gsm->threshholdLastJumpSwapBonus, c.jumpThreshold);
    EXPECT_EQ(screen->gsm->pointsTillSwapReset, c.pointsTillSwapReset);
  }
}

TEST_F(AwardsTest, PointsAddedWithResetEarnNothingLater) {
  makeScreen();
  screen->addToScore_resetingSwaps(400, true);
  EXPECT_EQ(swaps(), (Swaps{0, 0, 0, 0}));
  screen->addToScore(249);
  EXPECT_EQ(swaps(), (Swaps{0, 0, 0, 0}));
  screen->addToScore(1);
  EXPECT_EQ(swaps(), (Swaps{5, 0, 0, 0}));
  // Each sum is cut toward zero.
  screen->addToScore(0.9f);
  EXPECT_EQ(screen->gsm->score(), 650);
}

TEST_F(AwardsTest, FromTheBrinkWhenSwapsReturnFromNone) {
  makeScreen();
  screen->gsm->numSwaps = 1;
  screen->addToScore(250);
  EXPECT_TRUE(achievements().empty());
  screen->gsm->numSwaps = 0;
  screen->addToScore(250);
  EXPECT_EQ(achievements(), std::vector<std::string>{"grp.FromTheBrink"});
}

TEST_F(AwardsTest, PricesDoubleWithEachPurchase) {
  makeScreen();
  screen->gsm->numRefills = 2;
  EXPECT_EQ(screen->swapRefillPrice(), 800);
  EXPECT_EQ(screen->refillParameters()["nextPurchase"].intValue(), 1600);
  const struct {
    int owned, price;
  } apocalypse[] = {{1, 0}, {0, 60}, {-1, 120}, {-2, 240}};
  for (const auto& a : apocalypse) {
    screen->gsm->numApocalypseSwaps = a.owned;
    EXPECT_EQ(screen->apocalypsePrice(), a.price) << a.owned;
  }
}

TEST_F(AwardsTest, NeighboursIncludeDiagonals) {
  makeScreen();
  screen->firstSelection = tileAt(3, 3);
  const struct {
    int row, col;
    bool adjacent;
  } cases[] = {{2, 2, true}, {3, 4, true}, {4, 3, true}, {3, 5, false}, {3, 3, false}, {5, 5, false}};
  for (const auto& c : cases) {
    screen->curSelection = tileAt(c.row, c.col);
    screen->curSelection->xPos = c.col;
    screen->curSelection->yPos = c.row;
    screen->firstSelection->xPos = screen->firstSelection->yPos = 3;
    EXPECT_EQ(screen->adjacentTiles(), c.adjacent) << c.row << "," << c.col;
  }
}

// The jump kind's points-to-go land in the reverse kind's gauge field, the one the special gauge
// shows; its own field is never written by the award. The broken challenge plays jump swaps alone.
TEST_F(AwardsTest, JumpCountdownGoesToTheReverseGaugeField) {
  useGameType(2);
  makeScreen();
  screen->gsm->pointsTillJumpSwapReset = -7;
  screen->addToScore(300);
  EXPECT_EQ(screen->gsm->numJumpSwaps, 5);
  EXPECT_EQ(screen->gsm->pointsTillReverseSwapReset, 200);
  EXPECT_EQ(screen->gsm->pointsTillJumpSwapReset, -7);
  EXPECT_EQ(screen->newJumpSwapsWaiting, 5);
  EXPECT_EQ(screen->newReverseSwapsWaiting + screen->newGroupSwapsWaiting, 0);
}

// Each special kind counts its own steps from its own threshold: only the kind whose threshold
// lies a full 500 points back earns its swap, into its own count and waiting count.
TEST_F(AwardsTest, EachSpecialKindAwardsFromItsOwnThreshold) {
  const struct {
    const char* name;
    int gameStateModel::*threshold;
    int gameStateModel::*count;
    std::int32_t gameViewController::*waiting;
  } cases[] = {
      {"jump", &gameStateModel::threshholdLastJumpSwapBonus, &gameStateModel::numJumpSwaps,
       &gameViewController::newJumpSwapsWaiting},
      {"group", &gameStateModel::threshholdLastGroupSwapBonus, &gameStateModel::numGroupSwaps,
       &gameViewController::newGroupSwapsWaiting},
      {"reverse", &gameStateModel::threshholdLastReverseSwapBonus, &gameStateModel::numReverseSwaps,
       &gameViewController::newReverseSwapsWaiting},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeScreen();
    gameStateModel& g = *screen->gsm;
    g.curLevel = 6;  // level 7: every special kind is in play
    g.setScore(1000);
    g.threshholdLastSwapBonus = 1000;
    g.threshholdLastJumpSwapBonus = g.threshholdLastGroupSwapBonus = g.threshholdLastReverseSwapBonus = 1000;
    g.*c.threshold = 600;
    screen->addToScore(100);
    EXPECT_EQ(g.numJumpSwaps + g.numGroupSwaps + g.numReverseSwaps, 1);
    EXPECT_EQ(g.*c.count, 1);
    EXPECT_EQ((*screen).*c.waiting, 1);
    EXPECT_EQ(g.*c.threshold, 1100);
  }
}

// An instant refill: the basic one gives 5 basic swaps, the special one a swap of each special
// kind in play (normal game: reverse from level 3, group from 5, jump from 7). Both pay the
// doubling price from the one counter.
TEST_F(AwardsTest, InstantRefillsGiveSwapsOfTheKindsInPlay) {
  const struct {
    int curLevel;
    Swaps special;
  } cases[] = {{0, {0, 0, 0, 0}}, {2, {0, 0, 0, 1}}, {4, {0, 0, 1, 1}}, {6, {0, 1, 1, 1}}, {9, {0, 1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.curLevel + 1);
    makeScreen();
    screen->gsm->curLevel = c.curLevel;
    auto gigawatts = gigawattManager::instance();
    gigawatts->setNumWatts(1000);
    screen->executeSwapRefill();
    EXPECT_EQ(swaps(), (Swaps{5, 0, 0, 0}));
    EXPECT_EQ(gigawatts->numWatts(), 800);
    screen->executeSpecialSwapRefill();
    EXPECT_EQ(swaps(), (Swaps{5, c.special.jump, c.special.group, c.special.reverse}));
    EXPECT_EQ(gigawatts->numWatts(), 400);
    EXPECT_EQ(screen->gsm->numRefills, 2);
  }
}

// The basic refill is offered in dialog 40, the special one in 41; a short balance gets 7.
TEST_F(AwardsTest, EachRefillOpensItsOwnOffer) {
  recordDialogRequests();
  openScreen(5);
  const struct {
    const char* name;
    void (gameViewController::*offer)();
    int watts, dialog;
  } cases[] = {
      {"basic", &gameViewController::doSwapRefill, 1000, 40},
      {"special", &gameViewController::doSpecialSwapRefill, 1000, 41},
      {"basic, short", &gameViewController::doSwapRefill, 199, 7},
      {"special, short", &gameViewController::doSpecialSwapRefill, 199, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gigawattManager::instance()->setNumWatts(c.watts);
    screen->busy = false;
    requests.clear();
    ((*screen).*c.offer)();
    EXPECT_EQ(requests, std::vector<int>{c.dialog});
  }
}

// With the Gigawatt controls shown, the basic refill button stands while 5 or fewer basic swaps
// are left; the special one while some kind is in play and either the special swaps left are no
// more than the kinds in play, or a kind in play has none left.
TEST_F(AwardsTest, InstantRefillButtonsFollowTheCounts) {
  openScreen(5);
  screen->enableDisplay[unveiling::kGigawattFlag] = 1;
  const struct {
    const char* name;
    int curLevel;
    Swaps left;
    bool basicShown, specialShown;
  } cases[] = {
      {"level 1: no special kind in play", 0, {5, 0, 0, 0}, true, false},
      {"six basic swaps", 0, {6, 0, 0, 0}, false, false},
      {"level 3, one reverse swap", 2, {6, 0, 0, 1}, false, true},
      {"level 3, two reverse swaps", 2, {6, 0, 0, 2}, false, false},
      {"level 5, no group swap left", 4, {6, 0, 0, 3}, false, true},
      {"level 5, one of each", 4, {6, 0, 1, 1}, false, true},
      {"level 5, three in all", 4, {6, 0, 1, 2}, false, false},
      {"level 7, one of each", 6, {6, 1, 1, 1}, false, true},
      {"level 7, four in all", 6, {6, 1, 1, 2}, false, false},
      {"level 7, no jump swap left", 6, {6, 0, 3, 3}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameStateModel& g = *screen->gsm;
    g.curLevel = c.curLevel;
    g.numSwaps = c.left.basic, g.numJumpSwaps = c.left.jump, g.numGroupSwaps = c.left.group;
    g.numReverseSwaps = c.left.reverse;
    screen->updateInstantSwapRefill();
    EXPECT_EQ(!screen->instantSwapRefillButton->isHidden(), c.basicShown);
    EXPECT_EQ(!screen->instantSpecialSwapRefillButton->isHidden(), c.specialShown);
  }
}

}  // namespace
