/*
 * Runs the main menu: a controller that takes the view tree built from the layout table, slides
 * one menu out and another in, and sends button clicks to their handlers. Loading stores the built
 * views by slot; set-up then notes each sliding part's resting frame, works out an off-screen
 * frame from it, and parks the parts there before home is shown. From then on
 * changeMenu_fromRight_animated moves those parts and keeps curMenu_, which Escape handling reads
 * to find the way back. Clicks arrive through the static dispatch function, while notifications
 * and observed keys refresh the multiplayer and watt displays.
 */
#include "mainMenuViewController.h"

#include "NSBundle.h"
#include "NSNotificationCenter.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "dialogs/dialogManager.h"
#include "menu/MenuRecord.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"
#include "common/GameCursor.h"
#include "common/Localization.h"
#include "common/QuitAlert.h"
#include "common/UIImageMac.h"
#include "common/nagManager.h"
#include "sound/SoundFacade.h"

using menu::Act;
using menu::Slot;

namespace {
// These three tables are indexed by menu number, in the order home, stats, options, help, about,
// bonus, content, so entry n of each belongs to the same menu. Slot::none marks a part the menu
// lacks: content has no placard, bonus has neither bottom nor center view. Code that walks the
// resulting view lists must therefore test each entry for null. A new menu needs an entry at the
// same place in all three and in kBackOfMenu.
constexpr Slot kPlacards[] = {Slot::HOME_placard, Slot::STATS_placard, Slot::OPTIONS_placard, Slot::HELP_placard,
                              Slot::ABOUT_placard, Slot::BONUS_placard, Slot::none};
constexpr Slot kBottoms[] = {Slot::HOME_bottomView, Slot::STATS_bottomView, Slot::OPTIONS_bottomView,
                             Slot::HELP_bottomView, Slot::ABOUT_bottomView, Slot::none, Slot::CONTENT_bottomView};
constexpr Slot kCenters[] = {Slot::HOME_centerView, Slot::STATS_centerView, Slot::OPTIONS_centerView,
                             Slot::HELP_centerView, Slot::ABOUT_centerView, Slot::none, Slot::CONTENT_centerView};

// The values match UIKit's UIViewAnimationCurve numbering, since they are passed on as plain
// integers.
constexpr int kCurveEaseInOut = 0, kCurveEaseIn = 1, kCurveEaseOut = 2;

// Opens an animation block, or does nothing when animated is false, in which case the frame
// changes that follow take effect at once. This lets the same code serve both the animated and the
// immediate change. It must be paired with endBlock given the same flag, or a block would stay
// open or be committed without having been begun.
void beginBlock(bool animated, int curve, double duration, double delay = 0) {
  if (!animated) return;
  UIView::beginAnimations_context("menu", {});
  UIView::setAnimationCurve(curve);
  UIView::setAnimationDuration(duration);
  if (delay > 0) UIView::setAnimationDelay(delay);
}
void endBlock(bool animated) {
  if (animated) UIView::commitAnimations();
}
}  // namespace

// Set-up is split from construction so that a shared pointer already owns the menu when its other
// methods run: loadView, initializeInterface, addPressSounds and showAlert_tag all call
// shared_from_this, which throws on an object no shared pointer owns.
Ref<mainMenuViewController> mainMenuViewController::create() {
  auto menu = std::make_shared<mainMenuViewController>();
  menu->init();
  return menu;
}

// Registers for what can change while the menu exists. The observers are given the raw this
// pointer, so the destructor has to take them all back. The Game Center observer is added before
// the refresh is asked for, so a change of the waiting count that the refresh causes can reach
// this menu.
void mainMenuViewController::init() {
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(this, [this](const NSNotification& n) { playMultiplayer(n); }, "playMultiplayer");
  center.addObserver(this, [this](const NSNotification&) { wattsChanged(); }, "wattsChanged");
  if (g_ResManager) g_ResManager->addObserver_forKeyPath_options_context(this, "hasInternetAccess", NSKeyValueObservingOptionNew, nullptr);
  observing_ = true;
  if (const auto gc = GameCenterManager::instance()) {
    gc->addObserver_forKeyPath_options_context(this, "matchesWaitingForMe", NSKeyValueObservingOptionNew, nullptr);
    // A new menu on every visit: the count of matches waiting (and the merge of unsent turns)
    // is brought up to date each time.
    gc->onRefreshAuthOrNetwork();
  }
}

mainMenuViewController::~mainMenuViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // The flag is set only in init, so a menu that was constructed but never initialised doesn't try
  // to remove key observers it never added.
  if (observing_) {
    if (g_ResManager) g_ResManager->removeObserver_forKeyPath(this, "hasInternetAccess");
    if (g_GCManager) g_GCManager->removeObserver_forKeyPath(this, "matchesWaitingForMe");
  }
  if (newsConnection_) newsConnection_->cancel();
}

// Fills outlets_ before anything looks up a slot; viewDidLoad and all the set-up it starts rely on
// this. The tree is owned through outlets_, while its controls hold the menu weakly, so the two
// don't keep each other alive.
void mainMenuViewController::loadView() {
  outlets_ = menu::buildMainMenu(shared_from_this(), &mainMenuViewController::dispatch);
  setView(view(Slot::root));
}

void mainMenuViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  initializeInterface();
  checkForNewsUpdate();
}

void mainMenuViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  showOrHideYourTurnImage();
  becomeFacebookDelegate();
}

void mainMenuViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // A replaced menu must not live on through its news request and answer what the new one
  // answers ("playMultiplayer" would start the game twice).
  if (newsConnection_) newsConnection_->cancel();
  // Dropping the reference also keeps the destructor from cancelling the same request a second
  // time.
  newsConnection_.reset();
}

void mainMenuViewController::initializeInterface() {
  // The share and Facebook pane covers the menu while it shows: Escape closes it.
  const WeakRef<mainMenuViewController> weak = std::static_pointer_cast<mainMenuViewController>(shared_from_this());
  // The handler is stored in a view that the menu itself owns, so it captures a weak pointer; a
  // strong one would form a cycle and the menu would never be destroyed. Returning true marks the
  // key as handled, false lets it travel on, as Command combinations do.
  view(Slot::socialUiView)->setKeyLayer([weak](const UIEvent& event) {
    const Ref<mainMenuViewController> menu = weak.lock();
    if (!menu || event.isCommandKeyPressed() || event.keyCode() != kMacKeyEscape) return false;
    menu->doCloseSocial_HOME();
    return true;
  });
  setBonusButtons();
  showDeveloperButtons();
  auto& center = NSNotificationCenter::defaultCenter();
  // From the Game Center manager only.
  if (const auto manager = GameCenterManager::instance()) {
    const Value gc(std::static_pointer_cast<NSObject>(manager));
    center.addObserver(this, [this](const NSNotification& n) { gameCenterMatchDataDidChange(n); }, "GC_MATCHES_CHANGED", gc);
    center.addObserver(this, [this](const NSNotification& n) { gameCenterMatchStartingUp(n); }, "GC_STARTING_MATCH", gc);
    center.addObserver(this, [this](const NSNotification& n) { gameCenterMatchAborted(n); }, "GC_MATCH_ABORTED", gc);
  }
  if (auto label = outlet<UILabel>(Slot::versionLabel))
    label->setText(getTranslation("menu_release") + ": " +
                   NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue());
  addPressSounds();
  busy_ = false;
  bindOptionControls();
  loadOptionControls();
  if (auto text = outlet<UILabel>(Slot::CONTENT_text))
    text->setFont(UIFont::fontWithName_size("CopperplateLT-ThirtyAB", text->font()->pointSize()));
  // Looks the parts up once by menu number, so that the slide code can index them directly with
  // curMenu_ and the target menu.
  for (int n = 0; n < kMenuCount; ++n) {
    placardList_[n] = view(kPlacards[n]);
    bottomViewList_[n] = view(kBottoms[n]);
    centerViewList_[n] = view(kCenters[n]);
  }
  // The frames the layout gave are taken as the resting positions, so this loop has to run before
  // anything moves a part. The off-screen frames follow from each part's own size. A placard 100
  // high goes to y = -100, its lower edge at the parent's top. A bottom view 100 high resting at y
  // = 710 goes to 810, the lower end of the design space. A center view 1440 wide goes to x =
  // -1440 for home and to x = 1440 for the other menus.
  for (int n = 0; n < kMenuCount; ++n) {
    if (const auto& p = placardList_[n]) {
      placardOn_[n] = p->frame();
      placardOff_[n] = placardOn_[n];
      placardOff_[n].origin.y = -placardOn_[n].size.height;
    }
    if (const auto& b = bottomViewList_[n]) {
      bottomOn_[n] = b->frame();
      bottomOff_[n] = bottomOn_[n];
      bottomOff_[n].origin.y += bottomOn_[n].size.height;
    }
    if (const auto& c = centerViewList_[n]) {
      centerOn_[n] = c->frame();
      centerOff_[n] = centerOn_[n];
      centerOff_[n].origin.x = n == kHome ? -centerOn_[n].size.width : centerOn_[n].size.width;
    }
  }
  // Parks every part off screen, without animation, only after all resting frames have been
  // recorded. The bottom views of all menus but home are hidden as well;
  // changeMenu_fromRight_animated shows the one it brings in.
  for (int n = 0; n < kMenuCount; ++n) {
    if (placardList_[n]) placardList_[n]->setFrame(placardOff_[n]);
    if (centerViewList_[n]) centerViewList_[n]->setFrame(centerOff_[n]);
    if (bottomViewList_[n]) {
      bottomViewList_[n]->setFrame(bottomOff_[n]);
      if (n > 0) bottomViewList_[n]->setHidden(true);
    }
  }
  if (auto publish = button(Slot::publishButton)) publish->setEnabled(false);
  doCloseSocial_HOME();
  // With curMenu still 0 the change to the home menu would do nothing.
  curMenu_ = kStats;
  // The menu to start from must be one with a placard: the change brings a new placard down only
  // if the old menu had one. From stats, home's placard comes into place; from content, it would
  // stay above the screen.
  changeMenu_fromRight_animated(kHome, false, false);
  if (auto mute = button(Slot::OPTIONS_muteButton))
    mute->setImage_forState(UIImageMac::macImageNamed(SoundFacade::sharedEngine()->mute() ? "mute-button-ipad-muted-24.png"
                                                                                         : "mute-button-ipad-unmuted-24.png"),
                            UIControlStateNormal);
  wattsChanged();
  showOrHideYourTurnImage();
}

// Gives the resting frame of a sliding part even while the part is parked or moving, when its
// current frame would be wrong to build on. A slot that is in none of the three tables gives
// CGRectZero. The values are valid only after initializeInterface has recorded them.
CGRect mainMenuViewController::onFrame(Slot slot) const {
  for (int n = 0; n < kMenuCount; ++n) {
    if (kPlacards[n] == slot) return placardOn_[n];
    if (kBottoms[n] == slot) return bottomOn_[n];
    if (kCenters[n] == slot) return centerOn_[n];
  }
  return CGRectZero;
}

// Reaches exactly two levels down: buttons that are children of a direct child of the subview. A
// button placed directly in the subview, or nested deeper, gets no press sounds. The sounds are
// added beside the actions the layout already attached, which stay as they are.
void mainMenuViewController::addPressSounds() {
  const auto self = std::static_pointer_cast<mainMenuViewController>(shared_from_this());
  for (const auto& part : view(Slot::subview)->subviews())
    for (const auto& child : part->subviews())
      if (auto b = std::dynamic_pointer_cast<UIButton>(child)) {
        b->addTarget_action_forControlEvents(self, &mainMenuViewController::buttonDown, UIControlEventTouchDown);
        b->addTarget_action_forControlEvents(self, &mainMenuViewController::buttonUp,
                                             UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
      }
}

// The two play buttons have a press sound of their own and, as buttonUp shows, no release sound;
// other buttons sound on both. While busy_ is set, neither method plays anything.
void mainMenuViewController::buttonDown(UIControl* sender) {
  if (busy_) return;
  const bool play = sender == view(Slot::HOME_playButton).get() || sender == view(Slot::HOME_2PplayButton).get();
  MenuRecord::playEffect(play ? "playButtonDown.caf" : "homeButtonDown.caf");
}

void mainMenuViewController::buttonUp(UIControl* sender) {
  if (busy_) return;
  const bool play = sender == view(Slot::HOME_playButton).get() || sender == view(Slot::HOME_2PplayButton).get();
  if (!play) MenuRecord::playEffect("homeButtonUp.caf");
}

// Slides from the current menu to menu m in three steps: the centers swap within 0.6 s, the old
// placard and bottom leave within 0.4 s, and the new ones arrive in 0.4 s after a 0.4 s delay, so
// the whole change takes 0.8 s. A change to the current menu or to a number out of range does
// nothing, not even a sound.
void mainMenuViewController::changeMenu_fromRight_animated(int m, bool fromRight, bool animated) {
  const int c = curMenu_;
  if (c == m || m < 0 || m >= kMenuCount) return;
  const auto& subview = view(Slot::subview);
  auto edge = [](CGRect on, bool right) {
    on.origin.x = right ? on.size.width : -on.size.width;
    return on;
  };
  const auto& newCenter = centerViewList_[m];
  // Set outside the animation block, so the new center jumps to its starting edge instead of
  // sliding there. Going from home to stats with fromRight true and centers 1440 wide, stats
  // starts at x = 1440 and moves to its resting place while home leaves to x = -1440.
  if (newCenter) newCenter->setFrame(edge(centerOn_[m], fromRight));
  if (animated) MenuRecord::playEffect("menuSlide.caf");
  beginBlock(animated, kCurveEaseInOut, 0.6);
  if (c >= 0 && centerViewList_[c]) centerViewList_[c]->setFrame(edge(centerOn_[c], !fromRight));
  if (newCenter) {
    // Raising happens in the order center, placard, bottom, so the placard and bottom view end up
    // drawn over the center where they overlap.
    subview->bringSubviewToFront(newCenter);
    newCenter->setFrame(centerOn_[m]);
  }
  endBlock(animated);
  beginBlock(animated, kCurveEaseIn, 0.4);
  // False when leaving content, which has no placard, and that is intended to match the step
  // below: opening content from help leaves help's placard in place, and going back to help must
  // not bring it in again. It also means that content should be left for the menu it was opened
  // over; going elsewhere would leave the old placard standing and the new one off screen.
  const bool oldHasPlacard = c >= 0 && placardList_[c];
  if (c >= 0) {
    // The placard stays while the content panel is open over its menu.
    if (oldHasPlacard && m != kContent) placardList_[c]->setFrame(placardOff_[c]);
    if (bottomViewList_[c]) {
      bottomViewList_[c]->setFrame(bottomOff_[c]);
      bottomViewList_[c]->setHidden(true);
    }
  }
  endBlock(animated);
  beginBlock(animated, kCurveEaseOut, 0.4, 0.4);
  if (oldHasPlacard && placardList_[m]) {
    subview->bringSubviewToFront(placardList_[m]);
    placardList_[m]->setFrame(placardOn_[m]);
  }
  if (const auto& bottom = bottomViewList_[m]) {
    subview->bringSubviewToFront(bottom);
    bottom->setHidden(false);
    bottom->setFrame(bottomOn_[m]);
  }
  endBlock(animated);
  // Updated at once, not when the animation ends, so a click or Escape during the slide already
  // works from the new menu.
  curMenu_ = m;
}

void mainMenuViewController::launchMenu() {
  // Called for its effect: asking for the view loads it if that hasn't happened yet, and the
  // button lookup below needs the outlets that loading fills.
  view();
  nagManager::instance()->nagWindowHome();
  becomeFacebookDelegate();
  busy_ = false;
  if (auto play = button(Slot::HOME_playButton))
    play->setImage_forState(UIImageMac::macImageNamed("shared-og-uni-btn-red-1player.png"), UIControlStateNormal);
  // The music is skipped only when the resource manager exists and reports an older device;
  // without a manager it plays.
  if (!(g_ResManager && g_ResManager->isOlderDevice)) SoundFacade::sharedEngine()->playBackgroundMusic("homescreen.mp3");
}

Ref<NSObject> mainMenuViewController::mouseCursorForEvent(UIEvent*) { return GameCursor::current(); }

// Like its neighbours for help, about and bonus, this ignores clicks while busy_ is set and slides
// its menu in from the right.
void mainMenuViewController::doStats_HOME() {
  if (busy_) return;
  MenuRecord::logEvent("Home_Stats");
  changeMenu_fromRight_animated(kStats, true, true);
}

void mainMenuViewController::doHelp_HOME() {
  if (busy_) return;
  MenuRecord::logEvent("Home_Help");
  changeMenu_fromRight_animated(kHelp, true, true);
}

void mainMenuViewController::doAbout_HOME() {
  if (busy_) return;
  MenuRecord::logEvent("Home_About");
  changeMenu_fromRight_animated(kAbout, true, true);
}

void mainMenuViewController::doBonus_HOME() {
  if (busy_) return;
  MenuRecord::logEvent("Home_Bonus");
  changeMenu_fromRight_animated(kBonus, true, true);
}

void mainMenuViewController::doAchievements_HOME() {
  if (busy_) return;
  MenuRecord::logEvent("Home_Achievements");
  GameKitHelper::sharedGameKitHelper()->showAchievements();
}

void mainMenuViewController::doScoring_HOME() {
  MenuRecord::logEvent("Home_Scoring");
  dialogManager::instance()->showScreen(61);
}

// Passing false for fromRight brings home back from the left, the side it left by, so going back
// mirrors the way in.
void mainMenuViewController::doHome_HELP() {
  MenuRecord::logEvent("Home_Help");
  changeMenu_fromRight_animated(kHome, false, true);
}

void mainMenuViewController::doHome_ABOUT() {
  MenuRecord::logEvent("Home_About");
  changeMenu_fromRight_animated(kHome, false, true);
}

void mainMenuViewController::doHome_BONUS() { changeMenu_fromRight_animated(kHome, false, true); }

void mainMenuViewController::doTips_HELP() {
  MenuRecord::logEvent("Help_Tips");
  showContent(3);
}

void mainMenuViewController::doCredits_ABOUT() {
  MenuRecord::logEvent("About_Credits");
  showContent(5);
}

// Shows a question with Cancel and OK, its texts looked up by translation key. The answer comes
// later to alertView_clickedButtonAtIndex, where the tag is the only thing that tells which
// question was asked, so it is set before the alert is shown.
void mainMenuViewController::showAlert_tag(const std::string& titleKey, const std::string& messageKey, int tag) {
  auto self = std::dynamic_pointer_cast<UIAlertViewDelegate>(shared_from_this());
  auto alert = UIAlertView::create(getTranslation(titleKey), getTranslation(messageKey), self,
                                   getTranslation("menu_cancel"), {getTranslation("menu_ok1")});
  alert->setTag(tag);
  // The reset cannot be taken back: Return answers Cancel, only a click resets.
  alert->setReturnCancels(tag == kResetAlertTag);
  alert->show();
}

void mainMenuViewController::keyPressed_withEvent(UIEvent* event) {
  // Escape leaves a menu as its BACK (home) button does, saving what that button saves; the
  // home menu has nowhere to go back to. What shows over a menu (a question, the share pane)
  // takes its keys before they come here.
  using Back = void (mainMenuViewController::*)();
  // Indexed by curMenu_, so the order must be that of the slot tables at the top: with help
  // showing, entry 3 runs doHome_HELP. The empty first entry is home.
  static constexpr Back kBackOfMenu[kMenuCount] = {
      nullptr,
      &mainMenuViewController::doHome_STATS,
      &mainMenuViewController::doHome_OPTIONS,
      &mainMenuViewController::doHome_HELP,
      &mainMenuViewController::doHome_ABOUT,
      &mainMenuViewController::doHome_BONUS,
      &mainMenuViewController::doBack_CONTENT,
  };
  if (event && !event->isCommandKeyPressed() && event->keyCode() == kMacKeyEscape) {
    if (curMenu_ >= 0 && curMenu_ < kMenuCount && kBackOfMenu[curMenu_]) (this->*kBackOfMenu[curMenu_])();
    // Plain Escape ends here even on home, where nothing happens; other keys, and Escape with
    // Command, go to the base class.
    return;
  }
  UIViewController::keyPressed_withEvent(event);
}

void mainMenuViewController::doExit() { QuitAlert::show(); }

void mainMenuViewController::alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) {
  // Button 0 is Cancel. Answers to questions with any other tag are ignored here.
  if (buttonIndex != 0 && alertView && alertView->tag() == kResetAlertTag) resetGame();
}

void mainMenuViewController::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                             NSKeyValueObservable*, const Value&,
                                                                             void*) {
  // The change passed in isn't used; current state is read instead. Only the loss of the
  // connection matters for the spinner: when access returns, nothing is done here.
  if (keyPath == "matchesWaitingForMe") showOrHideYourTurnImage();
  else if (keyPath == "hasInternetAccess" && g_ResManager && !g_ResManager->hasInternetAccess())
    hideWaitingForMultiplayerSpinner();
}

// A static function, so the layout can hold it as a plain function pointer. The cast is unchecked
// and relies on loadView passing this controller as the target; a target of another type would be
// undefined behaviour.
void mainMenuViewController::dispatch(NSObject& target, Act action) {
  auto& m = static_cast<mainMenuViewController&>(target);
  using Handler = void (mainMenuViewController::*)();
  // Holds the handlers that take no argument; the three that take one are called from the switch
  // below with a null pointer. The order of rows doesn't matter, as the table is searched by
  // action. A new Act needs a row here or a case there: an action found in neither, such as
  // Act::none, is silently dropped.
  static constexpr std::pair<Act, Handler> kHandlers[] = {
      {Act::doPlay, &mainMenuViewController::doPlay},
      {Act::doBonus1_BONUS, &mainMenuViewController::doBonus1_BONUS},
      {Act::doBonus2_BONUS, &mainMenuViewController::doBonus2_BONUS},
      {Act::doBonus3_BONUS, &mainMenuViewController::doBonus3_BONUS},
      {Act::doShare_HOME, &mainMenuViewController::doShare_HOME},
      {Act::doStats_HOME, &mainMenuViewController::doStats_HOME},
      {Act::doAchievements_HOME, &mainMenuViewController::doAchievements_HOME},
      {Act::doOptions_HOME, &mainMenuViewController::doOptions_HOME},
      {Act::doPowerplant_HOME, &mainMenuViewController::doPowerplant_HOME},
      {Act::doMoreGames_HOME, &mainMenuViewController::doMoreGames_HOME},
      {Act::doHelp_HOME, &mainMenuViewController::doHelp_HOME},
      {Act::doInvitePlayers, &mainMenuViewController::doInvitePlayers},
      {Act::doAbout_HOME, &mainMenuViewController::doAbout_HOME},
      {Act::doExit, &mainMenuViewController::doExit},
      {Act::doHome_STATS, &mainMenuViewController::doHome_STATS},
      {Act::doHome_OPTIONS, &mainMenuViewController::doHome_OPTIONS},
      {Act::doHome_HELP, &mainMenuViewController::doHome_HELP},
      {Act::doHome_ABOUT, &mainMenuViewController::doHome_ABOUT},
      {Act::doBack_CONTENT, &mainMenuViewController::doBack_CONTENT},
      {Act::doHighScores_STATS, &mainMenuViewController::doHighScores_STATS},
      {Act::doPrevious_STATS, &mainMenuViewController::doPrevious_STATS},
      {Act::doHistorical_STATS, &mainMenuViewController::doHistorical_STATS},
      {Act::doLeaderBoard_STATS, &mainMenuViewController::doLeaderBoard_STATS},
      {Act::do2player_STATS, &mainMenuViewController::do2player_STATS},
      {Act::doMute_OPTIONS, &mainMenuViewController::doMute_OPTIONS},
      {Act::doToggleVUROOfDay_OPTIONS, &mainMenuViewController::doToggleVUROOfDay_OPTIONS},
      {Act::doReactivateTutorial_OPTIONS, &mainMenuViewController::doReactivateTutorial_OPTIONS},
      {Act::doResetGame_OPTIONS, &mainMenuViewController::doResetGame_OPTIONS},
      {Act::doTips_HELP, &mainMenuViewController::doTips_HELP},
      {Act::doTutorial_HELP, &mainMenuViewController::doTutorial_HELP},
      {Act::doWordList_ABOUT, &mainMenuViewController::doWordList_ABOUT},
      {Act::doCredits_ABOUT, &mainMenuViewController::doCredits_ABOUT},
      {Act::doBrellisGames_ABOUT, &mainMenuViewController::doBrellisGames_ABOUT},
      {Act::doCloseSocial_HOME, &mainMenuViewController::doCloseSocial_HOME},
      {Act::doPublishFeed, &mainMenuViewController::doPublishFeed},
      {Act::doPromoVideo_HOME, &mainMenuViewController::doPromoVideo_HOME},
      {Act::doRateApp, &mainMenuViewController::doRateApp},
      {Act::doFollowTwitter, &mainMenuViewController::doFollowTwitter},
      {Act::doGift_HOME, &mainMenuViewController::doGift_HOME},
      {Act::doFacebook_HOME, &mainMenuViewController::doFacebook_HOME},
      {Act::doTellFriends, &mainMenuViewController::doTellFriends},
      {Act::doDev, &mainMenuViewController::doDev},
  };
  switch (action) {
    case Act::doMultiplayerCustomized: return m.doMultiplayerCustomized(nullptr);
    case Act::doNews: return m.doNews(nullptr);
    case Act::fbButtonClick: return m.fbButtonClick(nullptr);
    default: break;
  }
  for (const auto& [act, handler] : kHandlers)
    if (act == action) return (m.*handler)();
}
