/*
 * Runs the screen on which gigawatts are earned, spent on upgrades and topped up. The layout
 * builder fills the view fields, then updateUI copies the manager's balance and multipliers and
 * the tuned prices into them; until that build has run, the fields cannot be used. Tabs swap four
 * pages by hiding all but one. An upgrade goes from askUpgrade through an alert to
 * alertView_clickedButtonAtIndex, which buys a slot and refreshes the screen. The balance label
 * also follows the manager through key-value observing. A table with one row per upgrade drives
 * prices, indicators, alerts and logging alike.
 */
#include "economy/powerPlantView.h"

#include "NSStringFormat.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIViewController.h"
#include "UIWebView.h"
#include "UIWindow.h"
#include "economy/EconomyAnalytics.h"
#include "economy/EconomyHost.h"
#include "economy/EconomyPanels.h"
#include "economy/EconomySocial.h"
#include "economy/EconomySound.h"
#include "economy/gigawattManager.h"
#include "economy/powerPlantLayout.h"
#include "economy/wordOfTheDayManager.h"
#include "model/PreferenceSet.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"
#include "common/ViewUtils.h"
#include "common/Localization.h"

namespace {
constexpr CGRect kRootFrame = CGRectMake(0, 0, 1440, 910);
// Centres the panel across the root: (1440 - 765) / 2 = 337.5, taken as 338. A change to the root
// or panel width needs a new x here.
constexpr CGPoint kPanelOrigin = {338, 25};
constexpr const char* kInterstate = "Interstate-Bold";
constexpr int kWordOfTheDayDialog = 76;
// The framed boxes stretch from these caps on the desktop.
constexpr int kBoxLeftCap = 140;
constexpr int kBoxTopCap = 18;
// The score divisor of the end-of-game bonus shown at each score-bonus multiplier.
constexpr const char* kDenominator150 = "/ 150 PTS\nSCORED";
constexpr const char* kDenominator100 = "/ 100 PTS\nSCORED";

using PP = powerPlantView;

// Each upgrade: its figures, its slots and what its bar says and logs.
struct UpgradeSpec {
  // Read afresh from the manager at each use. Two-slot upgrades count 1, 2, 3 as they are bought;
  // the single-slot discount counts 0, then 1.
  int (gigawattManager::*multiplier)() const;
  int firstSlot;
  int secondSlot;  // -1: a single slot (the discount)
  // Pointers to members, so the constexpr table can name a screen's fields before any screen
  // exists; they are applied with this->* at refresh. indicator2 and cost2 are null in a
  // single-slot row and must not be followed there.
  Ref<UIImageView> PP::*indicator1;
  Ref<UIImageView> PP::*indicator2;
  Ref<UILabel> PP::*costLabel;
  int PreferenceSet::*cost1;
  int PreferenceSet::*cost2;
  const char* titleKey;
  const char* messageKey;
  const char* pushEvent;
  const char* confirmEvent;
};
// Indexed by the Upgrade enum, so the rows must stay in the enum's order; a swapped row would sell
// one upgrade under another's title. The EOL row names the same cost twice because both its steps
// share one price.
constexpr UpgradeSpec kUpgrades[PP::kNumUpgrades] = {
    {&gigawattManager::upgradeGWScoreBonus, 9, 10, &PP::upgradeConfirm_GWScoreBonus_1,
     &PP::upgradeConfirm_GWScoreBonus_2, &PP::cost_upgrade_GWScoreBonus, &PreferenceSet::gigawattCostUpgradeGWScoreBonus1,
     &PreferenceSet::gigawattCostUpgradeGWScoreBonus2, "menu_scorebonus", "menu_scorebonus_msg",
     "PowerPlant_GWBonusUpgrPush", "PowerPlant_GigaScoreBonusUpgrConfirm"},
    {&gigawattManager::upgrade8ltr, 4, 5, &PP::upgradeConfirm_8ltr_1, &PP::upgradeConfirm_8ltr_2, &PP::cost_upgrade_8ltr,
     &PreferenceSet::gigawattCostUpgrade8letterWord1, &PreferenceSet::gigawattCostUpgrade8letterWord2, "menu_2X8L",
     "menu_2X8L_msg", "PowerPlant_8LetterUpgrPush", "PowerPlant_8LetterWordUpgrConfirm"},
    {&gigawattManager::upgradeGWTile, 2, 3, &PP::upgradeConfirm_tile_1, &PP::upgradeConfirm_tile_2,
     &PP::cost_upgrade_tiles, &PreferenceSet::gigawattCostUpgradeTiles1, &PreferenceSet::gigawattCostUpgradeTiles2,
     "menu_2XGW", "menu_2XGW_msg", "PowerPlant_GigaUpgrPush", "PowerPlant_GigaUpgrConfirm"},
    {&gigawattManager::upgradeEOL, 0, 1, &PP::upgradeConfirm_swapBonus_1, &PP::upgradeConfirm_swapBonus_2,
     &PP::cost_upgrade_swapBonus, &PreferenceSet::gigawattCostUpgradeEOLBonus, &PreferenceSet::gigawattCostUpgradeEOLBonus,
     "menu_2XEOL", "menu_2XEOL_msg", "PowerPlant_EOLUpgrPush", "PowerPlant_EOLUpgrConfirm"},
    {&gigawattManager::upgradePUDiscount, 8, -1, &PP::upgradeConfirm_PUDiscount, nullptr, &PP::cost_upgrade_PUDiscount,
     &PreferenceSet::gigawattCostUpgradePUDiscount, nullptr, "menu_discountpu", "menu_discountpu_msg",
     "PowerPlant_PUDiscountUpgrPush", "PowerPlant_PowerUpDiscountConfirm"},
};

// The updateUI order of the rows.
constexpr PP::Upgrade kRefreshOrder[] = {PP::kScoreBonus, PP::kPUDiscount, PP::k8Letter, PP::kTiles, PP::kEOL};

// Swaps the typeface only; the point size the layout chose is kept.
void toInterstate(UILabel& l) { l.setFont(UIFont::fontWithName_size(kInterstate, l.font()->pointSize())); }

// The slot a confirmed upgrade buys now; -1 when it is at its end.
int slotToBuy(const UpgradeSpec& spec, int multiplier) {
  // For the 8-letter row a multiplier of 1 gives slot 4, 2 gives slot 5 and 3 gives -1. The
  // discount gives slot 8 at 0 and -1 once owned.
  if (spec.secondSlot < 0) return multiplier == 0 ? spec.firstSlot : -1;
  if (multiplier == 1) return spec.firstSlot;
  if (multiplier == 2) return spec.secondSlot;
  return -1;
}

// Decides whether to ask at all; slotToBuy then decides what is bought. Both rest on the same end
// points, 1 for the discount and 3 for the others, so change them together.
bool canStillBuy(const UpgradeSpec& spec, int multiplier) {
  return spec.secondSlot < 0 ? multiplier == 0 : multiplier < 3;
}
}  // namespace

// Screens must be held by a shared_ptr, since updateUI, viewDidLoad and the alerts call
// shared_from_this.
Ref<powerPlantView> powerPlantView::create() {
  auto screen = std::make_shared<powerPlantView>();
  screen->init();
  return screen;
}

void powerPlantView::init() {
  // Registers a raw pointer, which the destructor has to take back. The option reports changes
  // only, so the first balance is written by updateUI.
  gigawattManager::instance()->addObserver_forKeyPath_options_context(this, "numWatts", NSKeyValueObservingOptionNew,
                                                                      nullptr);
}

powerPlantView::~powerPlantView() {
  // The manager may be gone already at the end of the run.
  if (const auto watts = gigawattManager::existingInstance()) watts->removeObserver_forKeyPath(this, "numWatts");
}

void powerPlantView::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                    NSKeyValueObservable* object, const Value&, void*) {
  // Uses the existing instance so that a late notification does not create a manager. The numWatts
  // test covers a change that arrives before the view is loaded, when there is no label yet.
  const auto watts = gigawattManager::existingInstance();
  if (!watts || object != watts.get() || keyPath != "numWatts" || !numWatts) return;
  numWatts->setText(NSString::stringWithFormat("%i", watts->numWatts()));
}

// --- Layout and set-up -----------------------------------------------------------------------

void powerPlantView::loadView() {
  // Has to come first: it fills the fields that the rest of the screen dereferences.
  panel = powerPlantLayout::buildPanel(*this);
  // As a panel the screen has no dimmed backdrop, and the panel itself becomes the view; otherwise
  // it sits inside a full-size root.
  if (showAsPanel_) {
    setView(panel);
    return;
  }
  // A colour, not the view's alpha: the alpha would fade the panel too.
  auto root = UIView::create(kRootFrame);
  root->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.4));
  root->setAutoresizesSubviews(false);
  ViewUtils::moveView_toOrigin(*panel, kPanelOrigin);
  root->addSubview(panel);
  setView(root);
}

void powerPlantView::viewDidLoad() {
  updateUI();
  // Reaches only the direct children of contentView; labels nested deeper get the font through the
  // labels array below.
  for (const auto& child : contentView->subviews())
    if (auto* l = dynamic_cast<UILabel*>(child.get())) toInterstate(*l);
  const auto self = std::static_pointer_cast<powerPlantView>(shared_from_this());
  for (const auto& container : {viewUpgrade, buttonView, twitterView}) {
    for (const auto& child : container->subviews()) {
      if (auto button = std::dynamic_pointer_cast<UIButton>(child)) {
        button->addTarget_action_forControlEvents(self, &powerPlantView::buttonDown, UIControlEventTouchDown);
        // Listening for release outside as well gives each press its closing sound even when the
        // pointer has slid off the button.
        button->addTarget_action_forControlEvents(self, &powerPlantView::buttonUp,
                                                  UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
      }
    }
  }
  // Buttons placed directly in contentView get a single sound on press and none on release.
  for (const auto& child : contentView->subviews())
    if (auto button = std::dynamic_pointer_cast<UIButton>(child))
      button->addTarget_action_forControlEvents(self, &powerPlantView::buttonDownSmall, UIControlEventTouchDown);
  for (const auto& l : labels) toInterstate(*l);
  // The key handler holds the screen weakly, so it does not keep it alive, and does nothing once
  // the screen is gone.
  EconomyPanels::leavesByKeys(*view(), [weak = WeakRef<powerPlantView>(self)] {
    if (const auto screen = weak.lock()) screen->done();
  });
}

void powerPlantView::viewDidUnload() {
  // Lets go of the views of the old layout. updateUI dereferences denominatorPtsScored once the
  // score bonus reaches 2, so the layout must be built again before the next refresh.
  redBoxImages.clear();
  labels.clear();
  denominatorPtsScored.reset();
  fbLikeView.reset();
}

void powerPlantView::fbDidLogin() {
  // The cast yields null when there is no like view or it takes no login messages, and the call is
  // then skipped.
  if (const auto like = std::dynamic_pointer_cast<FBManagerDelegate>(fbLikeView)) like->fbDidLogin();
}

// The like button's page answers for the present login either way, so a logout reloads it too.
void powerPlantView::fbDidLogout() { powerPlantView::fbDidLogin(); }

// Can be run again at any time after loading; a confirmed purchase calls it to redraw prices and
// indicators.
void powerPlantView::updateUI() {
  const auto watts = gigawattManager::instance();
  const PreferenceSet& tuning = gigawattManager::tuning();
  EconomySocial::current().setFacebookDelegate(shared_from_this());
  numWatts->setText(NSString::stringWithFormat("%i", watts->numWatts()));
  // Starts with every indicator hidden; the loop below then shows those already earned.
  for (const UpgradeSpec& spec : kUpgrades) {
    (this->*spec.indicator1)->setHidden(true);
    if (spec.indicator2) (this->*spec.indicator2)->setHidden(true);
  }
  for (const Upgrade upgrade : kRefreshOrder) {
    const UpgradeSpec& spec = kUpgrades[upgrade];
    const int m = (*watts.*spec.multiplier)();
    UILabel& cost = *(this->*spec.costLabel);
    if (spec.secondSlot < 0) {
      (this->*spec.indicator1)->setHidden(m < 1);
      cost.setText(m < 1 ? NSString::stringWithFormat("-%i", tuning.*spec.cost1) : tableText("MAX"));
      continue;
    }
    (this->*spec.indicator1)->setHidden(m < 2);
    (this->*spec.indicator2)->setHidden(m < 3);
    // The price shown is that of the next step: at 1 the first cost, at 2 the second, at 3 MAX.
    // The first indicator appears at 2 and the second at 3.
    if (m < 2)
      cost.setText(NSString::stringWithFormat("-%i", tuning.*spec.cost1));
    else if (m < 3)
      cost.setText(NSString::stringWithFormat("-%i", tuning.*spec.cost2));
    else
      cost.setText(tableText("MAX"));
    // At 2 the label reads 150 and at 3 it reads 100. Below 2 it is not touched and keeps the text
    // from the layout.
    if (upgrade == kScoreBonus && m >= 2) denominatorPtsScored->setText(m >= 3 ? kDenominator100 : kDenominator150);
  }
  pay_8ltr->setText(NSString::stringWithFormat("+%i", tuning.gigawattPay8letterWord * watts->upgrade8ltr()));
  const Ref<UILabel> tiles[] = {pay_tile1, pay_tile2, pay_tile3, pay_tile4};
  // The index starts at 0 but tilePay counts from 1, so pay_tile1 shows tilePay(1) times the tile
  // multiplier; at a multiplier of 2 that is double the base pay.
  for (std::size_t i = 0; i < std::size(tiles); ++i)
    tiles[i]->setText(NSString::stringWithFormat("+%i", gigawattManager::tilePay(static_cast<int>(i) + 1) * watts->upgradeGWTile()));
  pay_follow->setText(NSString::stringWithFormat("+%i", tuning.gigawattPayFollowTwitter));
  // This label may be absent, unlike the other pay labels, which are used without a test.
  if (pay_like) pay_like->setText(NSString::stringWithFormat("+%i", tuning.gigawattPayLikeFacebook));
  cost_apocalypse->setText(NSString::stringWithFormat("-%i", tuning.gigawattCostApocalypse));
  cost_wrench->setText(NSString::stringWithFormat("-%i", tuning.gigawattCostWrench));
  cost_refill->setText(NSString::stringWithFormat("-%i", tuning.gigawattCostSwapRefill));
  for (const auto& box : redBoxImages)
    if (box->image()) box->setImage(box->image()->stretchableImageWithLeftCapWidth_topCapHeight(kBoxLeftCap, kBoxTopCap));
}

// --- Tabs ------------------------------------------------------------------------------------

void powerPlantView::showTab(int tab) {
  // Tabs are numbered from 1; any other number leaves the current page showing.
  switch (tab) {
    case 1:
      doEarn();
      break;
    case 2:
      doUpgrade();
      break;
    case 3:
      doShop();
      break;
    case 4:
      doCustomize();
      break;
    default:
      break;
  }
}

void powerPlantView::showPage(const Ref<UIView>& page, const char* event) {
  AnalyticsFacade::logEvent(event);
  // Pages are compared by identity, so one pass shows the chosen page and hides the other three.
  for (const auto& p : {viewEarn, viewUpgrade, viewShop, viewCustomize}) p->setHidden(p != page);
}

void powerPlantView::doEarn() { showPage(viewEarn, "PowerPlant_Earn"); }
void powerPlantView::doUpgrade() { showPage(viewUpgrade, "PowerPlant_Upgrade"); }
void powerPlantView::doShop() { showPage(viewShop, "PowerPlant_Shop"); }
void powerPlantView::doCustomize() { showPage(viewCustomize, "PowerPlant_Customize"); }

// --- Earning actions -------------------------------------------------------------------------

void powerPlantView::doFollowTwitter() {
  // Logged before the checks, so the press counts even when the bonus was already paid or there is
  // no connection. Without a resource manager the connection test is skipped and the follow goes
  // ahead.
  EconomyAnalytics::logPair("Home_Twitter");
  if (gigawattManager::instance()->hasTwitterBonus()) return;
  if (g_ResManager && !g_ResManager->checkInternetStatus()) return;
  EconomySocial::current().follow();
}

void powerPlantView::doWeldofDay() {
  AnalyticsFacade::logEvent("PowerPlant_VuroOfDay");
  const auto wotd = wordOfTheDayManager::instance();
  const std::string word = wotd->todaysWord();
  // The credit is worked out from the same word that is passed, so the dialog's word and reward
  // agree.
  EconomyHost::current().showScreen_withParams(
      kWordOfTheDayDialog, Dictionary{{Value("todaysWord"), Value(word)},
                                      {Value("creditGigaWatts"), Value(wordOfTheDayManager::creditsForWord(word))}});
}

void powerPlantView::doRechargeGigawatts() {
  EconomyAnalytics::logPair("PowerPlant_LaunchStore");
  // The screen is taken down before the store opens. Testing isViewLoaded first avoids loading a
  // view merely to remove it.
  if (isViewLoaded()) view()->removeFromSuperview();
  if (g_ResManager) g_ResManager->lastArrayAccess = "doRechargeGigawatts";
  gigawattManager::instance()->showStore();
}

// --- Upgrades --------------------------------------------------------------------------------

void powerPlantView::askUpgrade(Upgrade upgrade) {
  const UpgradeSpec& spec = kUpgrades[upgrade];
  EconomyAnalytics::logPair(spec.pushEvent);
  // The push is already logged here, but an upgrade at its end raises no alert.
  if (!canStillBuy(spec, (*gigawattManager::instance().*spec.multiplier)())) return;
  // Kept per upgrade because the click handler finds the upgrade by comparing alert pointers.
  // Asking again replaces the entry, so an earlier alert for that upgrade no longer matches.
  upgradeAlerts_[upgrade] = UIAlertView::create(tableText(spec.titleKey), tableText(spec.messageKey),
                                                std::static_pointer_cast<powerPlantView>(shared_from_this()),
                                                tableText("menu_cancel"), {tableText("menu_upgr")});
  upgradeAlerts_[upgrade]->setReturnCancels(true);
  upgradeAlerts_[upgrade]->show();
}

void powerPlantView::alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) {
  // Index 1 is the menu_upgr button, which follows cancel at 0.
  if (buttonIndex != 1) return;
  for (int upgrade = 0; upgrade < kNumUpgrades; ++upgrade) {
    if (upgradeAlerts_[upgrade].get() != alertView) continue;
    const UpgradeSpec& spec = kUpgrades[upgrade];
    EconomyAnalytics::logPair(spec.confirmEvent);
    const auto watts = gigawattManager::instance();
    // The multiplier is read again at confirmation, not remembered from the question, so the slot
    // fits the state at the time of purchase.
    const int slot = slotToBuy(spec, (*watts.*spec.multiplier)());
    // A refused purchase leaves the screen as it was and plays no sound, though the confirmation
    // has been logged.
    if (slot >= 0 && watts->powerPlantPurchase(slot)) {
      updateUI();
      EconomySound::play("upgrade-button-activate-5.caf");
    }
    return;
  }
}

// --- Closing and sounds ----------------------------------------------------------------------

void powerPlantView::done() {
  EconomyHost& host = EconomyHost::current();
  const Ref<UIView> v = view();
  // Over a game the view slides away and is removed by stoppedClose when the animation reports
  // back; without one it is removed at once. The game is released right after the slide is
  // started, not at its end.
  if (host.hasGame()) {
    EconomyPanels::slideUp(*v, shared_from_this(), [](NSObject& screen, const std::string&, bool, const Value&) {
      if (auto* s = dynamic_cast<powerPlantView*>(&screen)) s->stoppedClose();
    });
    host.setGameBusy(false);
  } else {
    v->removeFromSuperview();
  }
  EconomyPanels::rootBecomesFirstResponder();
}

void powerPlantView::stoppedClose() {
  // The animation's callback may find the view already unloaded, and asking for view() then would
  // load it again.
  if (isViewLoaded()) view()->removeFromSuperview();
}

void powerPlantView::buttonDown() { EconomySound::play("restartButtonDown.caf"); }
void powerPlantView::buttonUp() { EconomySound::play("restartButtonUp.caf"); }
void powerPlantView::buttonDownSmall() { EconomySound::play("nextButton.caf"); }
