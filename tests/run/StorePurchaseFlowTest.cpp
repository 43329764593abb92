// Buying Gigawatts from the main menu in the real game under a private X server: the power
// plant from the menu's Gigawatt button, its BUY tab, the store's rows, the sandbox store's
// question answered "Buy", and the menu's balance showing the new amount.
#include <string>
#include <vector>

#include "GameWindowFlow.h"
#include "PropertyListFile.h"
#include "StoredDefaults.h"

namespace {
using namespace runflow;

// The menu's Gigawatt button and its balance label.
constexpr Point kGigawattButton{1129, 666};
constexpr double kBalanceLeft = 1000, kBalanceTop = 576, kBalanceWidth = 150, kBalanceHeight = 21;
// The power plant's OKAY (red) and its BUY tab; the green of the store's second row's BUY
// (1,500 Gigawatts), left of its title.
constexpr Point kOkay{871, 720}, kBuyTab{410, 535}, kSecondRowBuy{855, 268};
// The store's question "Buy … for …?": its Buy button and a part of it away from its title, from
// the screen's centre in pixels.
constexpr double kQuestionBuy[] = {97, 30}, kQuestionBuyPlain[] = {150, 30};

class StorePurchaseFlow : public GameWindowFlow {
 protected:
  std::vector<unsigned> balanceOf(const Shot& s) const {
    std::vector<unsigned> colours;
    for (double y = kBalanceTop; y < kBalanceTop + kBalanceHeight; y += 3)
      for (double x = kBalanceLeft; x < kBalanceLeft + kBalanceWidth; x += 3) colours.push_back(pixel(s, {x, y}));
    return colours;
  }
};

TEST_F(StorePurchaseFlow, BuyingFromTheMenuCreditsTheBalanceTheMenuShows) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  const Shot menu = settled();
  click(kGigawattButton);
  ASSERT_TRUE(waitForColour(kOkay, isRed)) << "the power plant opens over the menu";
  settled();
  shot("store-flow-power-plant");
  click(kBuyTab);
  // The store asks for its products first: "LOADING..." until the rows come.
  ASSERT_TRUE(waitForColour(kSecondRowBuy, isGreen)) << "the store shows its rows";
  shot("store-flow-rows");
  click(kSecondRowBuy);
  ASSERT_TRUE(waitForColour(fromScreenCentre(kQuestionBuyPlain[0], kQuestionBuyPlain[1]), isAlertButton))
      << "the sandbox store asks";
  shot("store-flow-question");
  click(fromScreenCentre(kQuestionBuy[0], kQuestionBuy[1]));
  // Bought: the store closes and the menu's balance shows the 1,500 Gigawatts added.
  ASSERT_TRUE(xsupport::waitUntil([&] { return !isRed(pixel(shot(), kOkay)); })) << "the store closed";
  const Shot after = settled();
  shot("store-flow-menu-after");
  EXPECT_TRUE(isRed(pixel(after, kPlayButton))) << "back at the menu";
  EXPECT_NE(balanceOf(after), balanceOf(menu)) << "the menu's balance changed";

  // Quitting with the power plant open once ended in a double free as the process went down.
  click(kGigawattButton);
  ASSERT_TRUE(waitForColour(kOkay, isRed)) << "the power plant opens again";
  ASSERT_TRUE(game_->stop()) << "the game saves and quits with the power plant open";
  const auto container = game_->container();
  const Value defaults = storedDefaults(container);
  EXPECT_EQ(defaults["gigawatts"].intValue(), 2000 + 1500) << "a first start's 2000 and the 1,500 bought";
  const Value queue = PropertyListFile::dictionaryWithContentsOfFile((container / "Library/StoreKit/transactions.plist").string());
  EXPECT_TRUE(queue["pending"].array().empty()) << "the purchase was finished";
  ASSERT_EQ(queue["finished"].array().size(), 1u);
  EXPECT_EQ(queue["finished"].array()[0]["product"].string(), "2_Gigawatts_Mac");
}

}  // namespace
