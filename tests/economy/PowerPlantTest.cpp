// The power plant: figures over the purchase states, the upgrade questions, its tabs, its three
// ways of opening, the hand-over to the store and the follow button. Setting
// VORLIX_ECONOMY_PNG_DIR writes the screens as PNG files there.
#include <cstdlib>

#include "../Legibility.h"
#include "EconomyFixture.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "economy/EconomySocial.h"
#include "economy/powerPlantView.h"
#include "startup/GameEconomySocial.h"
#include "social/VOFBLikeView.h"
#include "social/fbManager.h"
#include "StoreKitSandbox.h"
#include "economy/storeFrontViewController.h"

namespace {
class GameHost : public EconomyHost {
 public:
  GameHost() : panel(UIView::create(CGRectMake(338, 25, 765, 760))) {}
  bool hasGame() const override { return true; }
  Ref<UIView> panelView() const override { return panel; }
  void setGameBusy(bool b) override { busy = b; }
  Ref<UIView> panel;
  bool busy = false;
};

class CountingSocial : public EconomySocial {
 public:
  void follow() override { ++follows; }
  int follows = 0;
};

class PowerPlantTest : public EconomyFixture {
 protected:
  static Ref<powerPlantView> plant() { return watts()->ppView(); }
  void startWithSlots(const std::vector<int>& slots) {
    gigawattManager::end();
    LCObject().deleteInBackground();
    Data bytes(11, 0);
    for (int s : slots) bytes[s] = 1;
    defaults().setObject_forKey(Value(bytes), "powerPlantPurchases");
  }
  static std::vector<bool> indicators(const powerPlantView& p) {
    std::vector<bool> shown;
    for (const auto& v : {p.upgradeConfirm_GWScoreBonus_1, p.upgradeConfirm_GWScoreBonus_2, p.upgradeConfirm_8ltr_1,
                          p.upgradeConfirm_8ltr_2, p.upgradeConfirm_tile_1, p.upgradeConfirm_tile_2,
                          p.upgradeConfirm_swapBonus_1, p.upgradeConfirm_swapBonus_2, p.upgradeConfirm_PUDiscount})
      shown.push_back(!v->isHidden());
    return shown;
  }
  void png(UIView& view, const std::string& name) {
    const char* dir = std::getenv("VORLIX_ECONOMY_PNG_DIR");
    if (!dir || !*dir) return;
    UIRenderer::renderToPNG(view, 1440, 910, std::string(dir) + "/" + name + ".png");
  }
};

TEST_F(PowerPlantTest, FiguresFollowThePurchaseStates) {
  struct Row {
    std::vector<int> slots;
    std::vector<bool> indicators;
    const char* scoreCost;
    const char* eightCost;
    const char* eolCost;
    const char* discountCost;
    const char* denominator;
    const char* tile1;
    const char* tile4;
    const char* eight;
  };
  const Row rows[] = {
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "-1000", "-1000", "-750", "-1000", "/ 200 PTS\nSCORED", "+2", "+50", "+25"},
      {{9, 4, 2, 0, 8}, {1, 0, 1, 0, 1, 0, 1, 0, 1}, "-1000", "-1000", "-750", "MAX", "/ 150 PTS\nSCORED", "+4", "+100", "+50"},
      {{9, 10, 4, 5, 2, 3, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 0}, "MAX", "MAX", "MAX", "-1000", "/ 100 PTS\nSCORED", "+8", "+200", "+100"},
      // The second step alone reads as one step.
      {{10, 1}, {1, 0, 0, 0, 0, 0, 1, 0, 0}, "-1000", "-1000", "-750", "-1000", "/ 150 PTS\nSCORED", "+2", "+50", "+25"},
  };
  for (const Row& row : rows) {
    startWithSlots(row.slots);
    watts()->showPowerPlant();
    auto& p = *plant();
    EXPECT_EQ(indicators(p), row.indicators) << row.scoreCost;
    EXPECT_EQ(p.cost_upgrade_GWScoreBonus->text(), row.scoreCost);
    EXPECT_EQ(p.cost_upgrade_8ltr->text(), row.eightCost);
    EXPECT_EQ(p.cost_upgrade_swapBonus->text(), row.eolCost);
    EXPECT_EQ(p.cost_upgrade_PUDiscount->text(), row.discountCost);
    EXPECT_EQ(p.denominatorPtsScored->text(), row.denominator);
    EXPECT_EQ(p.pay_tile1->text(), row.tile1);
    EXPECT_EQ(p.pay_tile4->text(), row.tile4);
    EXPECT_EQ(p.pay_8ltr->text(), row.eight);
    EXPECT_EQ(p.numWatts->text(), "2000");
    EXPECT_EQ(p.cost_wrench->text(), "-" + std::to_string(g_ResManager->tuning.gigawattCostWrench));
    p.view()->removeFromSuperview();
  }
}

TEST_F(PowerPlantTest, UpgradeQuestionsBuyTheNextStep) {
  watts()->setNumWatts(5000);
  watts()->showPowerPlantWithTag(2);
  const auto p = plant();
  EXPECT_FALSE(p->viewUpgrade->isHidden());
  EXPECT_TRUE(p->viewEarn->isHidden());
  p->doUpgradeEOL_PP();
  auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->buttonTitleAtIndex(1), NSBundle::mainBundle()->localizedStringForKey_value_table("menu_upgr", "", ""));
  alert->dismissWithClickedButtonIndex(0);
  EXPECT_FALSE(watts()->isSet(0)) << "cancel buys nothing";
  p->doUpgradeEOL_PP();
  window_->sendKey(36, false);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  EXPECT_FALSE(watts()->isSet(0)) << "Return answers Cancel: only a click spends";
  p->doUpgradeEOL_PP();
  soundsPlayed();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  EXPECT_TRUE(watts()->isSet(0));
  EXPECT_EQ(watts()->numWatts(), 4250);
  EXPECT_EQ(p->numWatts->text(), "4250") << "the balance label follows the balance";
  EXPECT_FALSE(p->upgradeConfirm_swapBonus_1->isHidden());
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"upgrade-button-activate-5.caf"});

  // Second slot only: shown as one step; the confirmation tries it again and buys nothing.
  startWithSlots({3});
  watts()->setNumWatts(5000);
  watts()->showPowerPlantWithTag(2);
  plant()->doUpgradeTiles_PP();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  EXPECT_EQ(watts()->numWatts(), 5000);
  EXPECT_FALSE(plant()->upgradeConfirm_tile_1->isHidden());
  EXPECT_TRUE(plant()->upgradeConfirm_tile_2->isHidden());

  // At its maximum an upgrade asks nothing.
  startWithSlots({9, 10});
  watts()->showPowerPlantWithTag(2);
  plant()->doUpgradeGWScoreBonus_PP();
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
}

TEST_F(PowerPlantTest, LayoutArraysColumnAndBoxes) {
  watts()->showPowerPlant();
  const auto p = plant();
  // The shop's two boxes and the upgrade box, stretched from the desktop's caps.
  ASSERT_EQ(p->redBoxImages.size(), 3u);
  for (const auto& box : p->redBoxImages) {
    ASSERT_NE(box->image(), nullptr);
    EXPECT_EQ(box->image()->leftCapWidth(), 140);
    EXPECT_EQ(box->image()->topCapHeight(), 18);
  }
  // Four tab buttons show; the customize one exists, hidden and disabled.
  int shown = 0;
  for (const auto& child : p->buttonView->subviews())
    if (auto b = std::dynamic_pointer_cast<UIButton>(child)) {
      if (b->tag() == 0 && b->isHidden()) {
        EXPECT_FALSE(b->isEnabled());
      }
      shown += b->isHidden() ? 0 : 1;
    }
  EXPECT_EQ(shown, 4);
  for (const auto& l : p->labels) EXPECT_EQ(l->font()->fontName(), "Interstate-Bold") << l->text();
  // A click on an upgrade bar's title reaches the bar's button.
  p->showTab(2);
  watts()->setNumWatts(5000);
  click(CGPointMake(338 + 278 + 150, 25 + 441 + 10));
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert, p->upgradeAlert(powerPlantView::kEOL));
}

// Every text of the plant's tabs reads against what lies under it: the small captions in dark red
// and the titles in black on the panel's face and inside the boxes.
TEST_F(PowerPlantTest, EveryTextOfEveryTabStandsOutFromWhatLiesUnderIt) {
  watts()->showPowerPlant();
  const auto p = plant();
  for (int tab : {1, 2, 3}) {
    p->showTab(tab);
    UIViewAnimator::shared().finishAll();
    for (const auto& [label, contrast] : legibility::shownLabelContrasts(*window_)) {
      // Large titles read from a contrast of 3, small text needs 4.5.
      const double needed = label->font()->pointSize() >= 18 ? 3.0 : 4.5;
      EXPECT_GE(contrast, needed) << "tab " << tab << ": " << label->text();
    }
  }
}

TEST_F(PowerPlantTest, TabsOutsideOneToFourChangeNothing) {
  watts()->showPowerPlantWithTag(0);
  const auto p = plant();
  EXPECT_FALSE(p->viewEarn->isHidden());
  EXPECT_FALSE(p->viewUpgrade->isHidden()) << "as built: earn and upgrade both visible";
  EXPECT_TRUE(p->viewShop->isHidden());
  p->showTab(5);
  EXPECT_FALSE(p->viewEarn->isHidden());
  p->showTab(3);
  EXPECT_EQ((std::vector<bool>{p->viewEarn->isHidden(), p->viewUpgrade->isHidden(), p->viewShop->isHidden(),
                               p->viewCustomize->isHidden()}),
            (std::vector<bool>{true, true, false, true}));
}

TEST_F(PowerPlantTest, OpeningOverAGameAnimatedAndNotAndOverTheWindow) {
  auto game = std::make_shared<GameHost>();
  window_->addSubview(game->panel);
  EconomyHost::install(game);
  soundsPlayed();

  watts()->showPowerPlant();
  auto p = plant();
  EXPECT_EQ(p->view(), p->panel) << "over a game the panel alone";
  EXPECT_EQ(p->view()->superview(), game->panel);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"panelDown.caf"});
  loop().advanceBy(0.6);
  EXPECT_EQ(p->view()->frame(), CGRectMake(0, 0, 765, 760));
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"panelDownLand.caf"});
  EXPECT_TRUE(game->busy);
  png(*window_, "powerplant-over-game-earn");

  p->done();
  EXPECT_FALSE(game->busy);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"coverUp.caf", "coverUpLand.caf"}));
  loop().advanceBy(0.6);
  EXPECT_EQ(p->view()->superview(), nullptr);

  // Not animated (the store's tabs): at (0, 0), no sound, not busy.
  watts()->showPowerPlantWithTag_animate(3, false);
  p = plant();
  EXPECT_EQ(p->view()->frame(), CGRectMake(0, 0, 765, 760));
  EXPECT_EQ(p->view()->superview(), game->panel);
  loop().advanceBy(0.6);
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_FALSE(game->busy);
  png(*window_, "powerplant-over-game-shop");
  p->view()->removeFromSuperview();

  // No game: the full-window root at once, the panel at (338, 25), no sound, no busy.
  EconomyHost::install(nullptr);
  watts()->showPowerPlantWithTag(2);
  p = plant();
  EXPECT_EQ(p->view()->frame(), CGRectMake(0, 0, 1440, 910));
  EXPECT_EQ(p->panel->frame(), CGRectMake(338, 25, 765, 760));
  EXPECT_EQ(p->view()->superview(), Ref<UIView>(window_));
  loop().advanceBy(0.6);
  EXPECT_TRUE(soundsPlayed().empty());
  png(*window_, "powerplant-window-upgrade");
  p->showTab(1);
  png(*window_, "powerplant-window-earn");
  p->showTab(3);
  png(*window_, "powerplant-window-shop");
  p->done();
  EXPECT_EQ(p->view()->superview(), nullptr);
}

TEST_F(PowerPlantTest, RechargeHandsOverToTheStoreAtOnce) {
  auto game = std::make_shared<GameHost>();
  EconomyHost::install(game);
  watts()->showPowerPlantWithTag_animate(1, false);
  const auto p = plant();
  soundsPlayed();
  p->doRechargeGigawatts();
  EXPECT_EQ(p->view()->superview(), nullptr);
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_FALSE(game->busy);
  EXPECT_EQ(g_ResManager->lastArrayAccess, "doRechargeGigawatts");
  const auto front = storeManager::instance()->storeFront();
  EXPECT_EQ(front->view()->superview(), game->panel) << "the store opens in its place";
  EXPECT_EQ(front->view()->frame(), CGRectMake(0, 0, 765, 760));
}

TEST_F(PowerPlantTest, FollowAsksOnceTheBonusIsEarned) {
  auto social = std::make_shared<CountingSocial>();
  EconomySocial::install(social);
  watts()->showPowerPlant();
  plant()->doFollowTwitter();
  EXPECT_EQ(social->follows, 1);
  watts()->followingOnTwitter();
  plant()->doFollowTwitter();
  EXPECT_EQ(social->follows, 1) << "the bonus is earned: nothing is sent";
  EconomySocial::install(nullptr);
}

// The power plant is fbManager's delegate from its opening on; a login or a logout reloads its
// like button, when it has one (the desktop layout builds none). The next visit's power plant
// takes over, and the replaced one hears nothing more.
TEST_F(PowerPlantTest, ListensToTheFacebookLogin) {
  struct LoadCounter : UIWebViewDelegate {
    void webViewDidStartLoad(UIWebView*) override { ++starts; }
    int starts = 0;
  };
  EconomySocial::install(std::make_shared<GameEconomySocial>());
  fbManager::resetInstanceForTesting();
  const auto manager = fbManager::instance();
  watts()->showPowerPlant();
  const auto first = plant();
  EXPECT_EQ(manager->delegate().get(), static_cast<FBManagerDelegate*>(first.get()));
  EXPECT_EQ(first->fbLikeView, nullptr);

  const auto counter = std::make_shared<LoadCounter>();
  first->fbLikeView = VOFBLikeView::create(CGRectMake(0, 0, 174, 54));
  first->fbLikeView->setDelegate(counter);
  manager->facebook()->setAccessToken("T");
  manager->facebook()->setExpirationDate(NSDate::dateWithTimeIntervalSinceNow(3600));
  first->updateUI();
  EXPECT_EQ(counter->starts, 1) << "a refresh is told the login at once";
  manager->logout();
  EXPECT_FALSE(manager->isLoggedIn());
  EXPECT_EQ(counter->starts, 2) << "a logout reloads the like button too";

  watts()->showPowerPlant();
  EXPECT_EQ(manager->delegate().get(), static_cast<FBManagerDelegate*>(plant().get()));
  manager->facebook()->setAccessToken("T");
  manager->logout();
  EXPECT_EQ(counter->starts, 2);
}

// The keys leave the store and the power plant as their OKAY does, over a game (sliding up, the
// game no longer busy) and over the window: Escape and Return, once; a command key passes them
// by.
TEST_F(PowerPlantTest, EscapeAndReturnLeaveTheStoreAndThePowerPlant) {
  auto game = std::make_shared<GameHost>();
  window_->addSubview(game->panel);
  const struct {
    bool store, overGame;
    unsigned short key;
  } cases[] = {{true, true, kMacKeyEscape},  {true, false, kMacKeyEscape},  {true, true, kMacKeyReturn},
               {false, true, kMacKeyEscape}, {false, false, kMacKeyEscape}, {false, false, kMacKeyReturn}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key == kMacKeyEscape ? "Escape on the " : "Return on the ") +
                 (c.store ? "store" : "power plant") + (c.overGame ? " over a game" : ""));
    EconomyHost::install(c.overGame ? game : nullptr);
    if (c.store)
      watts()->showStore();
    else
      watts()->showPowerPlant();
    loop().advanceBy(1.2);  // the power plant has slid in, the store shows its rows
    const Ref<UIView> screen = c.store ? storeManager::instance()->storeFront()->view() : plant()->view();
    ASSERT_NE(screen->superview(), nullptr);
    window_->sendKey(kMacKeyO, true);
    window_->sendKey(c.key, true);
    loop().advanceBy(0.6);
    EXPECT_NE(screen->superview(), nullptr) << "a command key left it";
    window_->sendKey(c.key, false);
    // Pressed again as it slides up over a game, the key is not its own: no second leaving.
    soundsPlayed();
    window_->sendKey(c.key, false);
    EXPECT_TRUE(soundsPlayed().empty());
    loop().advanceBy(0.6);
    EXPECT_EQ(screen->superview(), nullptr) << "the key left it";
    EXPECT_FALSE(game->busy);
  }
}

TEST_F(PowerPlantTest, StoreScreens) {
  watts()->showStore();
  loop().advanceBy(0.01);
  const auto front = storeManager::instance()->storeFront();
  png(*window_, "store-window-loading");
  loop().advanceBy(1.1);
  loop().advanceBy(0.01);
  png(*window_, "store-window-rows");
  front->doBuy_1500();
  loop().advanceBy(0.01);
  dismissAlerts();
  png(*window_, "store-window-purchasing");
  storeManager::instance()->quitStore(false);
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Offline);
  auto game = std::make_shared<GameHost>();
  window_->addSubview(game->panel);
  EconomyHost::install(game);
  watts()->showStore();
  loop().advanceBy(1.1);
  loop().advanceBy(0.01);
  png(*window_, "store-over-game-failure");
  EXPECT_EQ(storeManager::instance()->storeFront()->itemQuantities[0]->font()->fontName(), "Interstate-Bold");
  EXPECT_EQ(front->itemQuantities[0]->font()->fontName(), "Helvetica Neue Bold") << "full window: three levels down";
}
}  // namespace
