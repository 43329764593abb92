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

}  // namespace
