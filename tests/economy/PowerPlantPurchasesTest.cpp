// Buying power-plant upgrades with Gigawatts, the multipliers the slots give, the two-player
// power-up prices and the stored form of the slots.
#include "EconomyFixture.h"

namespace {
// Each test sets a balance or a stored slot array, then asks the shared manager for prices and
// multipliers. The array has eleven slots, a nonzero byte marking a bought one; slots 0, 2, 4 and
// 9 each begin a pair, and slot 8 stands alone as the discount.
class PowerPlantPurchasesTest : public EconomyFixture {
 protected:
  void startWithSlots(const Data& bytes) {
    // The running manager must end before the bytes are stored: the closing watts() call then
    // starts one that takes its slots from them.
    gigawattManager::end();
    LCObject().deleteInBackground();
    defaults().setObject_forKey(Value(bytes), "powerPlantPurchases");
    watts();
  }
};

TEST_F(PowerPlantPurchasesTest, BuyingChargesThePriceOrShowsTheShortBalanceAlert) {
  // Exactly the price of slot 0: an equal balance is enough and leaves 0.
  watts()->setNumWatts(750);
  EXPECT_TRUE(watts()->powerPlantPurchase(0));
  EXPECT_EQ(watts()->numWatts(), 0);
  EXPECT_EQ(watts()->upgradeEOL(), 2);
  EXPECT_TRUE(record()->objectForKey("PP_upgrade_EOL1").boolValue()) << "the new slot reaches the record";
  EXPECT_EQ(*defaults().dataForKey("powerPlantPurchases"), (Data{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Bought already: no, no alert, no charge, even with enough.
  watts()->setNumWatts(5000);
  EXPECT_FALSE(watts()->powerPlantPurchase(0));
  EXPECT_EQ(watts()->numWatts(), 5000);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);

  // The bonus markers and slots out of range are not for sale.
  for (int slot : {6, 7, -1, 11}) EXPECT_FALSE(watts()->powerPlantPurchase(slot)) << slot;
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  EXPECT_EQ(watts()->numWatts(), 5000);

  // One Gigawatt short of the 750 that slot 1 costs, so the balance and the slot must both stay as
  // they were.
  watts()->setNumWatts(749);
  EXPECT_FALSE(watts()->powerPlantPurchase(1));
  EXPECT_EQ(watts()->numWatts(), 749);
  EXPECT_FALSE(watts()->isSet(1));
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "You don't have enough Gigawatts for that yet. Weld some more words!");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
}

TEST_F(PowerPlantPurchasesTest, PairsOfSlotsGiveOneTwoOrFour) {
  // Each set slot doubles the figure whichever of the two it is, so {0, 1} gives 2 just as {1, 0}
  // does, and both give 2 x 2 = 4.
  const std::pair<Data, int> cases[] = {{{0, 0}, 1}, {{1, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 4}};
  for (const auto& [pair, m] : cases) {
    Data bytes(11, 0);
    for (int first : {0, 2, 4, 9}) {
      bytes[first] = pair[0];
      bytes[first + 1] = pair[1];
    }
    startWithSlots(bytes);
    EXPECT_EQ(watts()->upgradeEOL(), m);
    EXPECT_EQ(watts()->upgradeGWTile(), m);
    EXPECT_EQ(watts()->upgrade8ltr(), m);
    EXPECT_EQ(watts()->upgradeGWScoreBonus(), m);
  }
}

TEST_F(PowerPlantPurchasesTest, PowerupPricesHalveWithTheDiscount) {
  // An odd price, so that halving has to round: 61 / 2 gives 30, the same as the 60 of power-up 2.
  g_ResManager->tuning.gigawattcost_minepower = 61;
  EXPECT_EQ(watts()->getPowerupPrice(2), 60);
  EXPECT_EQ(watts()->upgradePUDiscount(), 0);
  watts()->setNumWatts(1000);
  ASSERT_TRUE(watts()->powerPlantPurchase(8));
  EXPECT_EQ(watts()->upgradePUDiscount(), 1);
  EXPECT_EQ(watts()->getPowerupPrice(2), 30);
  EXPECT_EQ(watts()->getPowerupPrice(3), 30) << "61 halves to 30";
  EXPECT_EQ(watts()->getPowerupPrice(5), 0) << "the skip earns; it has no price";
  EXPECT_EQ(watts()->getPowerupPrice(-1), 0);
}

TEST_F(PowerPlantPurchasesTest, StoredSlotsOfAnotherLengthFillFromSlotZero) {
  startWithSlots(Data{1, 0, 1, 0, 1});
  EXPECT_EQ(watts()->upgradeEOL(), 2);
  EXPECT_EQ(watts()->upgradeGWTile(), 2);
  EXPECT_EQ(watts()->upgrade8ltr(), 2);
  // Slot 8 lies past the five stored bytes and counts as not bought. Were the bytes aligned to the
  // end, they would fill slots 6 to 10 and switch the discount on.
  EXPECT_EQ(watts()->upgradePUDiscount(), 0);
  // Thirteen bytes: the two past the last slot are ignored.
  startWithSlots(Data{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
  EXPECT_EQ(watts()->upgradePUDiscount(), 1);
  // Bytes 9 and 10 are both set, giving 2 x 2.
  EXPECT_EQ(watts()->upgradeGWScoreBonus(), 4);
  EXPECT_EQ(watts()->upgradeEOL(), 1);
}
}  // namespace
