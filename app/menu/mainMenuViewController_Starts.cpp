// Starting games from the menu, the two-player entry and its two overlays, the your-turn badge.
#include <cstddef>

#include "Clock.h"
#include "NSNotification.h"
#include "NSRunLoop.h"
#include "TestHookSwitch.h"
#include "UIApplication.h"
#include "UIWindow.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "mainMenuViewController.h"
#include "menu/MenuRecord.h"
#include "model/ResourceManager.h"
#include "common/GameStateManager.h"
#include "common/Localization.h"
#include "common/NSApplicationSystemVersion.h"
#include "common/UIImageMac.h"
#include "sound/SoundFacade.h"

using menu::Slot;

namespace {
// Only the normal state changes, so a highlighted picture set by setBonusButtons stays. A null
// button is skipped.
void setNormalImage(const Ref<UIButton>& button, const char* name) {
  if (button) button->setImage_forState(UIImageMac::macImageNamed(name), UIControlStateNormal);
}

// A call on the main run loop after a delay; it does nothing once the menu is gone.
void after(double seconds, const Ref<NSObject>& owner, std::function<void(mainMenuViewController&)> call) {
  // Holding the owner weakly keeps a pending call from prolonging the menu's life. The static cast
  // below is unchecked, so the owner passed in must be a mainMenuViewController.
  WeakRef<NSObject> weak = owner;
  NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + seconds, [weak, call] {
    if (auto menu = std::static_pointer_cast<mainMenuViewController>(weak.lock())) call(*menu);
  });
}

// In both picture pairs, index 0 is for the normal state and index 1 for the highlighted one. The
// flag is an index into bonusModeEnabled.
struct BonusImages {
  Slot button;
  int flag;
  const char* unlocked[2];
  const char* locked[2];
};
constexpr BonusImages kBonusImages[] = {
    {Slot::BONUS_Button_1, ResourceManager::kSandboxMode,
     {"shared-og-uni-btn-sandbox-off-active.png", "shared-og-uni-btn-sandbox-on-active.png"},
     {"shared-og-uni-btn-sandbox-off-inactive.png", "shared-og-uni-btn-sandbox-on-inactive.png"}},
    {Slot::BONUS_Button_2, ResourceManager::kBrokenChallengeMode,
     {"shared-og-uni-btn-brokenChallenge-off-active.png", "shared-og-uni-btn-brokenChallenge-on-active.png"},
     {"shared-og-uni-btn-brokenChallenge-off-inactive.png", "shared-og-uni-btn-brokenChallenge-on-inactive.png"}},
};

// Without a resource manager every mode counts as locked.
bool unlocked(int flag) { return g_ResManager && g_ResManager->bonusModeEnabled[static_cast<std::size_t>(flag)]; }
}  // namespace

void mainMenuViewController::doPlay() {
  if (busy_) return;
  // startGame is later given only the user info, so the kind of game has to be set on the manager
  // beforehand.
  if (auto manager = GameStateManager::ofApplication()) manager->setPreferences(5);
  SoundFacade::sharedEngine()->stopBackgroundMusic();
  // Raised before the delayed start is scheduled: a second press within kStartDelay then returns
  // at the top instead of scheduling a second game.
  busy_ = true;
  MenuRecord::logEvent("Home_Play");
  MenuRecord::playEffect("playButtonUp.caf");
  setNormalImage(button(Slot::HOME_playButton), "shared-og-uni-btn-red-1player-on.png");
  after(kStartDelay, shared_from_this(), [](mainMenuViewController& m) { m.startGame({}); });
}

// The callers here use 1 for the sandbox, 2 for the broken challenge, 3 for a two-player match and
// 4 for reverse. The user info is copied into the delayed call, so the caller's reference need not
// outlive this method.
void mainMenuViewController::playBonus_withUserInfo(int gameType, const Value& userInfo) {
  if (busy_) return;
  if (auto manager = GameStateManager::ofApplication()) manager->setPreferences(gameType);
  SoundFacade::sharedEngine()->stopBackgroundMusic();
  busy_ = true;
  // The switch only lights buttons and has no say in which game starts. Types 1 and 2 light the
  // one-player button along with their own.
  switch (gameType) {
    case 3: setNormalImage(button(Slot::HOME_2PplayButton), "shared-og-uni-btn-red-2player-on.png"); break;
    case 2:
      setNormalImage(button(Slot::BONUS_Button_2), "shared-og-uni-btn-brokenChallenge-on-active.png");
      setNormalImage(button(Slot::HOME_playButton), "shared-og-uni-btn-red-1player-on.png");
      break;
    case 1:
      setNormalImage(button(Slot::BONUS_Button_1), "shared-og-uni-btn-sandbox-on-active.png");
      setNormalImage(button(Slot::HOME_playButton), "shared-og-uni-btn-red-1player-on.png");
      break;
    // Type 4, from doBonus4_BONUS, lands here and starts with no button lit.
    default: break;
  }
  after(kStartDelay, shared_from_this(), [userInfo](mainMenuViewController& m) { m.startGame(userInfo); });
}

// Runs after kStartDelay, by which time the menu may have left the window, so its state is checked
// again here.
void mainMenuViewController::startGame(const Value& userInfo) {
  // A menu that is no longer the window's root has been replaced: starting from it would open
  // a second game over the one already started.
  if (!isViewLoaded() || !view()->window()) return;
  // A null value is replaced by an empty dictionary, so dictionary() is asked only of a value that
  // is not null.
  if (auto manager = GameStateManager::ofApplication())
    manager->gotoGameWithUserInfo(userInfo.isNull() ? Dictionary{} : userInfo.dictionary());
}

// Must be called again whenever bonusModeEnabled changes, as resetGame does, because the pictures
// are chosen only at this moment.
void mainMenuViewController::setBonusButtons() {
  for (const auto& b : kBonusImages) {
    const auto& images = unlocked(b.flag) ? b.unlocked : b.locked;
    if (auto control = button(b.button)) {
      control->setImage_forState(UIImageMac::macImageNamed(images[0]), UIControlStateNormal);
      control->setImage_forState(UIImageMac::macImageNamed(images[1]), UIControlStateHighlighted);
    }
  }
}

// Has an effect only with the VORLIX_DEVELOPER switch on; otherwise both buttons stay as laid out.
void mainMenuViewController::showDeveloperButtons() {
  if (!TestHookSwitch::isOn("VORLIX_DEVELOPER")) return;
  const auto self = std::static_pointer_cast<mainMenuViewController>(shared_from_this());
  if (const auto control = button(Slot::BONUS_Button_3)) {
    // A null target removes every target for this event. Without that, the action from the layout
    // would still fire beside the new one.
    control->removeTarget_forControlEvents(nullptr, UIControlEventTouchUpInside);
    control->addTarget_action_forControlEvents(self, &mainMenuViewController::doBonus4_BONUS, UIControlEventTouchUpInside);
    control->setTitle_forState("REVERSE", UIControlStateNormal);
    control->setHidden(false);
  }
  // The share overlay's Facebook button opens the Facebook pane and nothing else: as laid out
  // it would also close the overlay, the pane with it.
  if (const auto control = button(Slot::socialUi_ShareFacebookButton)) {
    control->removeTarget_forControlEvents(nullptr, UIControlEventTouchUpInside);
    control->addTarget_action_forControlEvents(self, &mainMenuViewController::doFacebook_HOME, UIControlEventTouchUpInside);
    control->setHidden(false);
  }
}

void mainMenuViewController::doBonus1_BONUS() {
  // A locked mode opens a dialog instead of a game. The event below is logged in both cases, so
  // its count includes presses on a locked button.
  if (unlocked(ResourceManager::kSandboxMode)) playBonus(1);
  else dialogManager::instance()->showScreen(73);
  MenuRecord::logEvent("Bonus_Sandbox_Launch");
}

void mainMenuViewController::doBonus2_BONUS() {
  if (unlocked(ResourceManager::kBrokenChallengeMode)) playBonus(2);
  else dialogManager::instance()->showScreen(72);
  MenuRecord::logEvent("Bonus_Broken");
}

void mainMenuViewController::doBonus3_BONUS() {
  dialogManager::instance()->showScreen(68);
  MenuRecord::logEvent("Bonus_Bonus3");
}

void mainMenuViewController::doBonus4_BONUS() {
  // Reverse has no entry in kBonusImages; its lock is checked only here, and a locked press shows
  // the same screen as the broken challenge.
  if (unlocked(ResourceManager::kReverseMode)) playBonus(4);
  else dialogManager::instance()->showScreen(72);
  MenuRecord::logEvent("Bonus_Reverse");
}

void mainMenuViewController::doBonus5_BONUS() {
  dialogManager::instance()->showScreen(68);
  MenuRecord::logEvent("Bonus_Bonus5");
}

void mainMenuViewController::doMultiplayerCustomized(NSObject*) {
  if (busy_) return;
  MenuRecord::logEvent("Home_doMultiplayer");
  if (NSApplicationSystemVersion::isMountainLionOrGreater()) {
    const auto window = UIApplication::sharedApplication()->keyWindow();
    // Minimum and maximum are both 2, so a match has exactly two players. With no key window the
    // match finder gets a null view controller.
    if (const auto gc = GameCenterManager::instance()) gc->findMatchWithMinPlayers_maxPlayers_viewController(
        2, 2, window ? Ref<NSObject>(window->rootViewController()) : nullptr);
  } else {
    showAlert(getTranslation("alert_olderdevice_mac").c_str());
  }
}

void mainMenuViewController::doInvitePlayers() {
  if (NSApplicationSystemVersion::isMountainLionOrGreater()) {
    if (const auto gc = GameCenterManager::instance()) gc->inviteNewPlayers();
  }
  else showAlert(getTranslation("alert_olderdevice_mac").c_str());
}

void mainMenuViewController::showWaitingForMultiplayerSpinner() {
  // With no resource manager or no internet access there is no match to wait for, so no overlay
  // appears.
  if (!g_ResManager || !g_ResManager->hasInternetAccess()) return;
  const auto root = view();
  // The overlay is built once and reused: hiding only takes it out of its superview. Its size and
  // the spinner's centre stay those of the first showing.
  if (!scrim_) {
    scrim_ = UIView::create(root ? root->frame() : CGRectZero);
    // Accepting touches makes the overlay swallow presses meant for the menu beneath it.
    scrim_->setUserInteractionEnabled(true);
    scrim_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.3));
    auto spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
    spinner->setCenter(root ? CGPointMake(CGRectGetMidX(root->frame()), CGRectGetMidY(root->frame())) : CGPointZero);
    spinner->startAnimating();
    scrim_->addSubview(spinner);
  }
  // Takes the overlay down if no match does so first through playMultiplayer. Hiding an overlay
  // that is already off the screen changes nothing.
  after(kSpinnerTimeout, shared_from_this(), [](mainMenuViewController& m) { m.hideWaitingForMultiplayerSpinner(); });
  scrim_->setHidden(false);
  if (root) root->addSubview(scrim_);
}

void mainMenuViewController::hideWaitingForMultiplayerSpinner() {
  if (scrim_) scrim_->removeFromSuperview();
}

void mainMenuViewController::showOrHideYourTurnImage() {
  // The badge shows only when a manager exists and at least one match waits for this player.
  if (auto badge = view(Slot::multiplayerYourTurn))
    badge->setHidden(!g_GCManager || g_GCManager->matchesWaitingForMe() == 0);
}

void mainMenuViewController::gameCenterMatchDataDidChange(const NSNotification&) {
  if (!g_GCManager) return;
  g_GCManager->loadCurrentMultiplayerMatchesWithCompletionHandler(
      [](const std::vector<Ref<GKTurnBasedMatch>>& matches, const Ref<NSError>& error) {
        // The answer may come later, so the handler captures nothing and asks for the manager
        // again before storing the new count.
        if (const auto gc = GameCenterManager::instance())
          gc->setMatchesWaitingForMe(gc->countMatchesWaitingOnMe_andError(matches, error));
      });
}

void mainMenuViewController::gameCenterMatchStartingUp(const NSNotification&) {
  auto overlay = UIView::create(CGRectMake(0, 0, 1440, 810));
  overlay->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.2));
  auto spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  // Half of the overlay's 1440 by 810, so the spinner sits in its centre.
  spinner->setCenter(CGPointMake(720, 405));
  spinner->startAnimating();
  overlay->addSubview(spinner);
  view()->addSubview(overlay);
  // Only a weak reference is kept: the superview owns the overlay, so it must be added there
  // before the local pointer goes away.
  matchStartingView_ = overlay;
  // Blocks other starts until playMultiplayer or gameCenterMatchAborted lowers the flag.
  busy_ = true;
}

void mainMenuViewController::gameCenterMatchAborted(const NSNotification&) {
  // The lock yields null if the overlay is already gone, so an abort with nothing on screen still
  // clears the flag.
  if (auto overlay = matchStartingView_.lock()) overlay->removeFromSuperview();
  matchStartingView_.reset();
  busy_ = false;
}

void mainMenuViewController::playMultiplayer(const NSNotification& notification) {
  hideWaitingForMultiplayerSpinner();
  // gameCenterMatchStartingUp may have raised the flag, and playBonus_withUserInfo returns at once
  // while it is up; without this line the match would not start.
  busy_ = false;
  playBonus_withUserInfo(3, notification.userInfo());
}

void mainMenuViewController::wattsChanged() {
  if (auto label = outlet<UILabel>(Slot::gigawattLabel))
    label->setText(std::to_string(gigawattManager::instance()->numWatts()));
}

void mainMenuViewController::doPowerplant_HOME() {
  MenuRecord::logEvent("Home_Powerplant");
  gigawattManager::instance()->showPowerPlant();
}

void mainMenuViewController::doDev() {
  if (auto manager = GameStateManager::ofApplication()) manager->displayOptions(true);
}
