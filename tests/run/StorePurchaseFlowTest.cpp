// Buying Gigawatts from the main menu in the real game under a private X server: the power
// plant from the menu's Gigawatt button, its BUY tab, the store's rows, the sandbox store's
// question answered "Buy", and the menu's balance showing the new amount; and the keys that
// leave the store and the power plant.
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "GameWindowFlow.h"
#include "PropertyListFile.h"
#include "StoreKitSandbox.h"
#include "StoredDefaults.h"

namespace {
using namespace runflow;

// The menu's Gigawatt button and its balance label.
constexpr Point kGigawattButton{1129, 666};
constexpr double kBalanceLeft = 1000, kBalanceTop = 576, kBalanceWidth = 150, kBalanceHeight = 21;
// The power plant's OKAY (red) and its BUY tab; the green of the store's second row's BUY
// (1,500 Gigawatts), left of its title.
constexpr Point kOkay{871, 720}, kBuyTab{410, 535}, kSecondRowBuy{855, 268};
// The store's question "Buy … for …?": its Buy button and a part of it away from its title, in
// design points from the surface's centre.
constexpr double kQuestionBuy[] = {97, 30}, kQuestionBuyPlain[] = {150, 30};

class StorePurchaseFlow : public GameWindowFlow {
 protected:
  std::vector<unsigned> balanceOf(const Shot& s) const {
    std::vector<unsigned> colours;
    for (double y = kBalanceTop; y < kBalanceTop + kBalanceHeight; y += 3)
      for (double x = kBalanceLeft; x < kBalanceLeft + kBalanceWidth; x += 3) colours.push_back(pixel(s, {x, y}));
    return colours;
  }
  // From the menu through the power plant's BUY tab to the second row (1,500 Gigawatts), and
  // "Buy" on the sandbox store's question; with `shots` the screens on the way are kept.
  bool buy(bool shots) {
    const auto keep = [&](const char* name) { if (shots) shot(name); };
    click(kGigawattButton);
    if (!waitForColour(kOkay, isRed)) return failed("the power plant opens over the menu");
    settled();
    keep("store-flow-power-plant");
    click(kBuyTab);
    // The store asks for its products first: "LOADING..." until the rows come.
    if (!waitForColour(kSecondRowBuy, isGreen)) return failed("the store shows its rows");
    keep("store-flow-rows");
    click(kSecondRowBuy);
    if (!waitForColour(fromSurfaceCentre(kQuestionBuyPlain[0], kQuestionBuyPlain[1]), isAlertButton))
      return failed("the sandbox store asks");
    keep("store-flow-question");
    click(fromSurfaceCentre(kQuestionBuy[0], kQuestionBuy[1]));
    return true;
  }
  // Lets go of the game and of the X server, so that startAtMenu starts both afresh (a display
  // still open on a server that goes would end the test program).
  void restartServer() {
    game_.reset();
    input_.reset();
    xvfb_.reset();
  }
  static bool failed(const char* what) {
    ADD_FAILURE() << what;
    return false;
  }
};

TEST_F(StorePurchaseFlow, BuyingFromTheMenuCreditsTheBalanceTheMenuShows) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  const Shot menu = settled();
  ASSERT_TRUE(buy(true));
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

// On a disk whose every flush takes 2 s (the credit is the one save of the economy that waits
// for it), a purchase ended at each step between its payment and its finish is credited once:
// the next start is handed the payment again and credits it, or finds it credited already.
TEST_F(StorePurchaseFlow, APurchaseCutOffAtEachStepIsCreditedOnceOnASlowDisk) {
  for (const char* failPoint : {StoreKitSandbox::kFailPointVariable, StoreKitSandbox::kFinishFailPointVariable}) {
    SCOPED_TRACE(failPoint);
    const std::filesystem::path container =
        std::filesystem::temp_directory_path() / ("vorlix-store-cut-" + std::to_string(::getpid()));
    std::filesystem::remove_all(container);
    VORLIX_REQUIRE_XVFB(startAtMenu({{"VORLIX_SYNC_DELAY", "2"}, {failPoint, "1"}}, container));
    settled();
    ASSERT_TRUE(buy(false));
    int status = 0;
    ASSERT_TRUE(game_->waitForExit(&status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == StoreKitSandbox::kFailPointExitStatus)
        << "the fail-point ended the game";
    restartServer();
    ASSERT_TRUE(startAtMenu({{"VORLIX_SYNC_DELAY", "2"}}, container));
    const auto queueFile = (container / "Library/StoreKit/transactions.plist").string();
    ASSERT_TRUE(xsupport::waitUntil([&] {
      const Value queue = PropertyListFile::dictionaryWithContentsOfFile(queueFile);
      return queue["pending"].array().empty() && queue["finished"].array().size() == 1;
    })) << "the next start finished the payment";
    ASSERT_TRUE(game_->stop());
    EXPECT_EQ(storedDefaults(container)["gigawatts"].intValue(), 2000 + 1500) << "credited once";
    const Value credited = storedDefaults(container)["creditedPurchases"];
    EXPECT_EQ(credited.array().size(), 1u);
    restartServer();
    std::filesystem::remove_all(container);
  }
}

// A keyboard player leaves the store and the power plant as every menu: Escape, and Return (the
// OKAY), bring the main menu back, the store left with its rows shown.
TEST_F(StorePurchaseFlow, EscapeOrReturnLeavesTheStoreAndThePowerPlantForTheMenu) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  settled();
  const struct {
    const char* key;
    bool store;
  } cases[] = {{"Escape", true}, {"Return", true}, {"Escape", false}, {"Return", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.store ? " on the store" : " on the power plant"));
    click(kGigawattButton);
    ASSERT_TRUE(waitForColour(kOkay, isRed)) << "the power plant opens over the menu";
    settled();
    if (c.store) {
      click(kBuyTab);
      ASSERT_TRUE(waitForColour(kSecondRowBuy, isGreen)) << "the store shows its rows";
    }
    input_->key(c.key);
    ASSERT_TRUE(xsupport::waitUntil([&] { return !isRed(pixel(shot(), kOkay)); })) << "the key left it";
    const Shot menu = settled();
    shot(std::string("store-keys-left-") + (c.store ? "store-" : "power-plant-") + c.key);
    EXPECT_TRUE(isRed(pixel(menu, kPlayButton))) << "back at the menu";
  }
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace
