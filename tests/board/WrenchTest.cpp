// The low-swap warning and the wrench that buys super swaps.
#include "BoardFixture.h"
#include "NSUserDefaults.h"
#include "UIImageView.h"

namespace {

class WrenchTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
  }
};

TEST_F(WrenchTest, LowSwapLightsByGameTypeAndLevel) {
  const struct {
    int type, curLevel;
    bool basic, reverse, group, jump;
  } cases[] = {{5, 0, true, false, false, false},
               {5, 2, true, true, false, false},
               {5, 4, true, true, true, false},
               {5, 6, true, true, true, true},
               {2, 0, false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", level " << c.curLevel + 1);
    openScreen(c.type);
    screen->gsm->curLevel = c.curLevel;
    screen->lowSwapAlert(true);
    EXPECT_TRUE(screen->lowOnSwaps);
    EXPECT_EQ(!screen->lowSwapLight->isHidden(), c.basic);
    EXPECT_EQ(!screen->lowReverseSwapLight->isHidden(), c.reverse);
    EXPECT_EQ(!screen->lowGroupSwapLight->isHidden(), c.group);
    EXPECT_EQ(!screen->lowJumpSwapLight->isHidden(), c.jump);
    screen->lowSwapAlert(false);
    EXPECT_FALSE(screen->lowOnSwaps || !screen->lowSwapLight->isHidden());
    EXPECT_EQ(screen->bgLoopLowSwaps, 0u);
    screen->cleanUp();
  }
}

TEST_F(WrenchTest, WrenchPriceDoublesAndBuysFiveSuperSwaps) {
  openScreen(5);
  gameStateModel& g = *screen->gsm;
  EXPECT_EQ(screen->wrenchPrice(), 90);
  g.wrenchesUsed = 2;
  EXPECT_EQ(screen->wrenchPrice(), 360);
  g.wrenchesUsed = 0;
  auto gigawatts = gigawattManager::instance();
  gigawatts->setNumWatts(50);
  screen->setNumSuperSwaps(0);
  screen->doWrench();
  EXPECT_EQ(requests.back(), 7);  // not enough Gigawatts
  gigawatts->setNumWatts(100);
  screen->doWrench();
  EXPECT_EQ(requests.back(), 36);
  screen->executeWrench();
  EXPECT_EQ(gigawatts->numWatts(), 10);
  EXPECT_EQ(screen->numSuperSwaps(), 5);
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("numSuperSwaps"), 5);
  EXPECT_EQ(g.wrenchesUsed, 1);
  screen->doWrench();
  EXPECT_EQ(requests.back(), 6);  // wrench power remains
}

TEST_F(WrenchTest, NoWrenchOutsideTheNormalGame) {
  openScreen(1);
  screen->setNumSuperSwaps(0);
  requests.clear();
  screen->doWrench();
  EXPECT_TRUE(requests.empty());
}

}  // namespace
