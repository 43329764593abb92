// The low-swap warning and the wrench that buys super swaps.
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>

#include "../xsupport/Patience.h"
#include "BackgroundWriter.h"
#include "BoardFixture.h"
#include "NSData.h"
#include "NSUserDefaults.h"
#include "UIImageView.h"
#include "economy/gigawattManager.h"
#include "model/LCObject.h"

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

// The wrench and a refill are paid in Gigawatts for goods kept in the preferences (the super
// swaps, the games' swaps and counts); the start takes the balance from the account record. The
// preferences holding the goods reach the disk before the record holding the spend, so a kill
// between the two writes never keeps the price paid without the goods, even when a later save
// of the preferences is handed over while both still wait (it replaces the goods' save).
TEST_F(WrenchTest, TheGoodsOfTheWrenchAndOfARefillReachTheDiskBeforeTheirSpend) {
  const auto modified = [](const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
  };
  const struct {
    const char* what;
    void (gameViewController::*buy)();
  } cases[] = {{"the wrench", &gameViewController::executeWrench},
               {"a swap refill", &gameViewController::executeSwapRefill}};
  openScreen(5);
  // Each write then takes longer than a tick of the file system's clock, which tells their order.
  NSData::delaySyncsForTesting(0.02);
  const struct Undelay {
    ~Undelay() { NSData::delaySyncsForTesting(0); }
  } undelay;
  for (const auto& c : cases)
    for (const bool laterSave : {false, true}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(laterSave ? "a later save of the preferences handed while both wait" : "alone");
      gigawattManager::instance()->setNumWatts(5000);
      screen->setNumSuperSwaps(0);
      BackgroundWriter::drain();
      // The writer held, so that the goods' and the spend's saves both wait.
      std::promise<void> open;
      BackgroundWriter::write("held", [opened = open.get_future().share()] { opened.wait_for(std::chrono::duration<double>(xsupport::kPatience)); });
      const int before = gigawattManager::instance()->numWatts();
      ((*screen).*c.buy)();
      if (laterSave) {
        // A value it did not hold: an unchanged one writes nothing.
        const auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setInteger_forKey(defaults->integerForKey("WrenchTestLaterSave") + 1, "WrenchTestLaterSave");
        defaults->synchronizeBehind();
      }
      open.set_value();
      BackgroundWriter::drain();
      ASSERT_LT(gigawattManager::instance()->numWatts(), before) << "paid";
      EXPECT_LT(modified(NSUserDefaults::standardUserDefaults()->plistPath()), modified(LCObject::dataFilePath()));
    }
}

}  // namespace
