#pragma once
// The power plant: the balance, how Gigawatts are earned (earn tab), the upgrades bought with
// them (upgrade tab), what they buy in play (shop tab), a coming-soon page (customize) and the
// way to the store. The Gigawatt manager makes a fresh one for each visit; over a game the
// 765 x 760 panel is the view, otherwise a 1440 x 910 root, black at alpha 0.4, holds the panel
// at (338, 25). All figures come from the Gigawatt manager and the tuning set: the screen keeps
// no Gigawatt state of its own. Its views are built from the tables in powerPlantLayout.cpp.
#include <array>
#include <string>
#include <vector>

#include "KeyValueObserving.h"
#include "UIAlertView.h"
#include "UIViewController.h"
#include "economy/FBManagerDelegate.h"

class UIControl;
class UIImageView;
class UILabel;
class UIView;
class UIWebView;

class powerPlantView : public UIViewController,
                       public NSKeyValueObserver,
                       public UIAlertViewDelegate,
                       public FBManagerDelegate {
 public:
  // The five upgrades, in the order of their bars.
  enum Upgrade { kScoreBonus, k8Letter, kTiles, kEOL, kPUDiscount, kNumUpgrades };

  static Ref<powerPlantView> create();
  ~powerPlantView() override;
  std::string className() const override { return "powerPlantView"; }
  void init() override;

  bool showAsPanel() const { return showAsPanel_; }
  void setShowAsPanel(bool panel) { showAsPanel_ = panel; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidUnload() override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == 1; }
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override;

  // 1 earn, 2 upgrade, 3 shop, 4 customize; anything else leaves the pages as they are.
  void showTab(int tab);
  void doEarn();
  void doUpgrade();
  void doShop();
  void doCustomize();

  void doFollowTwitter();
  void doLikeFacebook() {}
  void doWeldofDay();
  // Hands over to the store: the power plant goes at once.
  void doRechargeGigawatts();

  void doUpgradeGWScoreBonus_PP() { askUpgrade(kScoreBonus); }
  void doUpgrade8letter_PP() { askUpgrade(k8Letter); }
  void doUpgradeTiles_PP() { askUpgrade(kTiles); }
  void doUpgradeEOL_PP() { askUpgrade(kEOL); }
  void doUpgradePUDiscount_PP() { askUpgrade(kPUDiscount); }
  void alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

  // Every figure from the purchase slots and the tuning set.
  void updateUI();

  // OKAY: over a game the panel slides up, otherwise it goes at once.
  void done();
  void stoppedClose();
  void buttonDown();
  void buttonUp();
  void buttonDownSmall();

  // fbManager's delegate from every refresh on: a login or logout reloads the like button.
  void fbDidLogin() override;
  void fbDidLogout() override;

  // --- Views the screen changes (owned by the view tree) --------------------------------------
  Ref<UIView> panel;
  Ref<UIView> viewEarn, viewUpgrade, viewShop, viewCustomize;
  Ref<UIView> contentView, buttonView, twitterView;
  Ref<UILabel> numWatts;
  Ref<UILabel> pay_follow, pay_like, pay_8ltr, pay_tile1, pay_tile2, pay_tile3, pay_tile4, denominatorPtsScored;
  Ref<UILabel> cost_upgrade_GWScoreBonus, cost_upgrade_8ltr, cost_upgrade_tiles, cost_upgrade_swapBonus,
      cost_upgrade_PUDiscount;
  Ref<UILabel> cost_apocalypse, cost_wrench, cost_refill;
  Ref<UIImageView> upgradeConfirm_GWScoreBonus_1, upgradeConfirm_GWScoreBonus_2, upgradeConfirm_8ltr_1,
      upgradeConfirm_8ltr_2, upgradeConfirm_tile_1, upgradeConfirm_tile_2, upgradeConfirm_swapBonus_1,
      upgradeConfirm_swapBonus_2, upgradeConfirm_PUDiscount;
  std::vector<Ref<UIImageView>> redBoxImages;
  std::vector<Ref<UILabel>> labels;
  // The social network's like button (a VOFBLikeView, which hears logins); the desktop layout
  // builds none, so logins reload nothing.
  Ref<UIWebView> fbLikeView;

  // The confirmation alert of each upgrade, replaced at each press.
  const Ref<UIAlertView>& upgradeAlert(Upgrade upgrade) const { return upgradeAlerts_[upgrade]; }

 private:
  void askUpgrade(Upgrade upgrade);
  void showPage(const Ref<UIView>& page, const char* event);

  std::array<Ref<UIAlertView>, kNumUpgrades> upgradeAlerts_;
  bool showAsPanel_ = false;
};
