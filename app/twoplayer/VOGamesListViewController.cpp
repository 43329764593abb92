/*
 * Runs the loading cycle and the events and buttons of the games list. viewDidAppear is the common
 * entry: appearance, Game Center news, a sent turn, a return to the foreground and a network
 * change all pass through it, and it calls loadGames and starts the repeating reload. When online
 * and signed in, loadGames asks for the matches, matchesLoaded then asks for their players, and
 * playersLoaded sorts the sections and reloads the table. When signed out, one sign-in timer
 * decides which message the status panel shows. The enteringGame flag stops viewDidAppear, and
 * with it the whole cycle, so a new event should go through viewDidAppear and not call loadGames
 * directly.
 */
#include "twoplayer/VOGamesListViewController.h"

#include "GKLocalPlayer.h"
#include "HostList.h"
#include "NSNotificationCenter.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "UIActivityIndicatorView.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UINavigationController.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "model/ResourceManager.h"
#include "model/playerManager.h"
#include "common/Localization.h"
#include "common/VOAvatarView.h"
#include "social/twitManager.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

constexpr std::size_t kTweetNameLength = 12;
constexpr int kGamesListPortrait = 1;
constexpr CGFloat kLabelFontSize = 15;
// The status panel's picture keeps its corners: caps of 60 on the left and 20 at the top.
constexpr int kStatusLeftCap = 60;
constexpr int kStatusTopCap = 20;

// Without a resource manager the list counts as offline.
bool gamesListOnline() { return g_ResManager && g_ResManager->hasInternetAccess(); }

// Outlets are null before the view loads and again after viewDidUnload, while timers and
// notifications can still arrive, so a missing view is passed over.
void setHidden(const Ref<UIView>& view, bool hidden) {
  if (view) view->setHidden(hidden);
}

}  // namespace

// The screen must be owned by a shared pointer before it is used, because self() relies on
// shared_from_this.
Ref<VOGamesListViewController> VOGamesListViewController::create() {
  auto screen = std::make_shared<VOGamesListViewController>();
  screen->initWithNibName_bundle("VOGamesListViewController", nullptr);
  return screen;
}

// The manager receives a maker, not a screen, so each call of it builds a fresh one.
void VOGamesListViewController::installAsGamesList() {
  GameCenterManager::setGamesListMaker([]() -> Ref<UIViewController> { return create(); });
}

// Valid only while a shared pointer owns the screen, so neither a constructor nor the destructor
// may call it.
Ref<VOGamesListViewController> VOGamesListViewController::self() {
  return std::static_pointer_cast<VOGamesListViewController>(shared_from_this());
}

// The handlers capture a plain this, so they are valid only because the destructor removes every
// registration made here.
void VOGamesListViewController::init() {
  auto& center = NSNotificationCenter::defaultCenter();
  // Only the manager's own events count; without a manager, any sender's (as a nil object).
  const Value manager = GameCenterManager::instance() ? Value(GameCenterManager::instance()) : Value();
  center.addObserver(this, [this](const NSNotification&) { authStatusChanged(); }, "GC_LOCALUSER_AUTH_CHANGED", manager);
  center.addObserver(this, [this](const NSNotification&) { authStatusChanged(); }, "GC_MATCHES_CHANGED", manager);
  center.addObserver(this, [this](const NSNotification&) { turnSentSuccessfully(); }, "turn sent successfully");
  center.addObserver(this, [this](const NSNotification&) { appWillEnterForeground(); }, "applicationWillEnterForeground");
  center.addObserver(this, [this](const NSNotification&) { playMultiplayer(); }, "playMultiplayer");
  // The flag records that the registration took place, so the destructor takes back only one that
  // was really made.
  if (g_ResManager) {
    g_ResManager->addObserver_forKeyPath_options_context(this, "hasInternetAccess", NSKeyValueObservingOptionNew, nullptr);
    observingInternet_ = true;
  }
}

VOGamesListViewController::~VOGamesListViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (observingInternet_ && g_ResManager) g_ResManager->removeObserver_forKeyPath(this, "hasInternetAccess");
  if (gameCheckTimer) gameCheckTimer->invalidate();
  if (gcAuthCheckTimer) gcAuthCheckTimer->invalidate();
}

void VOGamesListViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  for (const auto& label : labels) label->setFont(UIFont::fontWithName_size("Interstate-Bold", kLabelFontSize));
  // The picture is made stretchable before it is given the panel's size. The panel itself
  // (updating) must exist whenever this image view does; loadView makes both.
  if (updatingBGImageView && updatingBGImageView->image()) {
    updatingBGImageView->setImage(
        updatingBGImageView->image()->stretchableImageWithLeftCapWidth_topCapHeight(kStatusLeftCap, kStatusTopCap));
    updatingBGImageView->setFrame(updating->bounds());
  }
  const auto me = self();
  // Only direct children of the two panels get the press sounds, so the Game Center button, which
  // sits in the status panel, has none. Both panels must exist by now.
  for (const auto& panel : {headerView, footerView})
    for (const auto& child : panel->subviews())
      if (const auto button = std::dynamic_pointer_cast<UIButton>(child)) {
        button->addTarget_action_forControlEvents(me, &VOGamesListViewController::buttonDown, UIControlEventTouchDown);
        // Release outside the button counts too, so a press that slides off still gets its release
        // sound.
        button->addTarget_action_forControlEvents(me, &VOGamesListViewController::buttonUp,
                                                  UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
      }
}

// Only views are let go; the matches, sections and players stay for the next load. The labels list
// has to be emptied because loadView appends to it, and old labels would otherwise pile up beside
// the new ones.
void VOGamesListViewController::viewDidUnload() {
  UIViewController::viewDidUnload();
  tableView.reset();
  spinner.reset();
  labels.clear();
  avatarView.reset();
  updating.reset();
  updatingGamesLabel.reset();
  noInternetLabel.reset();
  loggingInToGameCenterLabel.reset();
  goLoginToGameCenterLabel.reset();
  noGamesLabel.reset();
  updatingBGImageView.reset();
  headerView.reset();
  footerView.reset();
  goToGameCenterAppButton.reset();
}

bool VOGamesListViewController::shouldAutorotateToInterfaceOrientation(int orientation) {
  return orientation == kGamesListPortrait;
}

// The timers hold the screen weakly: a screen let go stops reloading without being told.
Ref<NSTimer> VOGamesListViewController::scheduleTimer(double seconds, bool repeats, void (VOGamesListViewController::*call)()) {
  const WeakRef<VOGamesListViewController> weak = self();
  return NSTimer::scheduledTimerWithTimeInterval(
      seconds, nullptr,
      [weak, call](NSTimer&) {
        if (const auto screen = weak.lock()) ((*screen).*call)();
      },
      {}, repeats);
}

// Takes the field by reference to leave it null. For the sign-in timer the difference matters:
// null means no wait has begun, while a timer kept but invalid means the wait ran out.
void VOGamesListViewController::stopTimer(Ref<NSTimer>& timer) {
  if (timer) timer->invalidate();
  timer.reset();
}

void VOGamesListViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // While a match is being entered, neither a load nor a timer may start again.
  if (enteringGame) return;
  // This must come before loadGames, which starts a wait only when the field is null.
  stopTimer(gcAuthCheckTimer);  // a new sign-in wait begins
  GameKitHelper::sharedGameKitHelper()->authenticateLocalPlayer();
  loadGames();
  const std::string alias = playerManager::instance()->localPlayer()->gameCenterAlias;
  if (!alias.empty() && avatarView) avatarView->setLetter(Value(alias));
  // Events call this method repeatedly while the screen is up; without the stop, each call would
  // leave another repeating timer running.
  stopTimer(gameCheckTimer);
  gameCheckTimer = scheduleTimer(kReloadSeconds, true, &VOGamesListViewController::loadGames);
}

void VOGamesListViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  stopTimer(gameCheckTimer);
  stopTimer(gcAuthCheckTimer);
}

// --- Loading -------------------------------------------------------------------------------

void VOGamesListViewController::hideStatusLabels() {
  for (const auto& label : {updatingGamesLabel, noInternetLabel, loggingInToGameCenterLabel, goLoginToGameCenterLabel,
                            noGamesLabel})
    setHidden(label, true);
  setHidden(goToGameCenterAppButton, true);
}

// Shows the panel with all its labels hidden, then reveals the one that fits: no internet,
// updating, signing in, or please sign in. The connection is tested first, so an offline player
// sees the network message whether signed in or not.
void VOGamesListViewController::loadGames() {
  setHidden(updating, false);
  hideStatusLabels();
  const bool signedIn = GKLocalPlayer::localPlayer()->isAuthenticated();
  // True only after gcAuthCheckExpired. With a 30 s reload and a 45 s wait, the reload at 30 s
  // finds a valid timer and still shows signing in; the one at 60 s finds it invalid and shows the
  // request to sign in, with the Game Center button.
  const bool waitRanOut = gcAuthCheckTimer && !gcAuthCheckTimer->isValid();
  if (!gamesListOnline()) {
    setHidden(noInternetLabel, false);
    return;
  }
  if (signedIn) {
    setHidden(updatingGamesLabel, false);
    if (spinner) spinner->startAnimating();
    if (const auto gc = GameCenterManager::instance()) {
      // The answer may come after the screen has gone, so the handler holds it weakly and then
      // does nothing.
      const WeakRef<VOGamesListViewController> weak = self();
      gc->loadCurrentMultiplayerMatchesWithCompletionHandler(
          [weak](const std::vector<Ref<GKTurnBasedMatch>>& loaded, const Ref<NSError>& error) {
            if (const auto screen = weak.lock()) screen->matchesLoaded(loaded, error);
          });
    }
    return;
  }
  setHidden(waitRanOut ? goLoginToGameCenterLabel : loggingInToGameCenterLabel, false);
  setHidden(goToGameCenterAppButton, !waitRanOut);
  GameKitHelper::sharedGameKitHelper()->authenticateLocalPlayer();
  if (gcAuthCheckTimer) return;  // waiting, or the wait has run out
  if (spinner) spinner->startAnimating();
  gcAuthCheckTimer = scheduleTimer(kSignInWaitSeconds, false, &VOGamesListViewController::gcAuthCheckExpired);
}

void VOGamesListViewController::matchesLoaded(const std::vector<Ref<GKTurnBasedMatch>>& loaded,
                                              const Ref<NSError>& error) {
  // The connection is tested again because it may have dropped while the request was out. The rows
  // go, but matches keeps the last good result.
  if (error || !gamesListOnline()) {
    if (g_ResManager) g_ResManager->checkInternetStatusWithShowAlert(false);
    clearSections();
    reloadTable();
    return;
  }
  // The sections still hold the previous rows at this point; they change only in playersLoaded, so
  // the table never shows a half-finished list.
  matches = loaded;
  if (!matches.empty()) {
    setHidden(noGamesLabel, true);
  } else {
    setHidden(updating, false);
    setHidden(noGamesLabel, false);
    setHidden(updatingGamesLabel, true);
    setHidden(noInternetLabel, true);
    if (spinner) spinner->stopAnimating();
  }
  // Every seated player once, in order of first appearance (an empty seat has no ID).
  std::vector<std::string> ids;
  // For example, seats A and B in one match and A and an empty seat in the next give the list A,
  // B.
  for (const auto& match : matches)
    for (const auto& participant : match->participants()) {
      const std::string& id = participant->playerID();
      if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  const WeakRef<VOGamesListViewController> weak = self();
  // The request is made even when no IDs were found, since sorting and reloading happen only in
  // its handler. Its error is ignored: the matches are listed with the players already known.
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      ids, [weak](const std::vector<Ref<GKPlayer>>& players, const Ref<NSError>&) {
        if (const auto screen = weak.lock()) screen->playersLoaded(players);
      });
}

void VOGamesListViewController::playersLoaded(const std::vector<Ref<GKPlayer>>& players) {
  playerManager::instance()->addPlayers(players);
  // New entries replace older ones with the same ID, and players from earlier loads are kept.
  for (const auto& player : players)
    if (player) gkplayers[player->playerID()] = player;
  sortSections();
  if (spinner) spinner->stopAnimating();
  // With no matches the panel stays up, because matchesLoaded has put the no games message on it.
  if (!matches.empty()) {
    setHidden(updating, true);
    setHidden(updatingGamesLabel, true);
  }
  reloadTable();
}

void VOGamesListViewController::gcAuthCheckExpired() {
  // The timer is invalidated but not reset, unlike in stopTimer. A null field would make the next
  // loadGames begin another 45 s wait and return to the signing in message.
  if (gcAuthCheckTimer) gcAuthCheckTimer->invalidate();
  setHidden(updating, false);
  if (spinner) spinner->stopAnimating();
  hideStatusLabels();
  setHidden(goLoginToGameCenterLabel, false);
  setHidden(goToGameCenterAppButton, false);
}

void VOGamesListViewController::clearSections() {
  invitedMatches.clear();
  yourTurnMatches.clear();
  theirTurnMatches.clear();
  pastMatches.clear();
}

void VOGamesListViewController::reloadTable() {
  if (tableView) tableView->reloadData();
}

// --- Events --------------------------------------------------------------------------------

void VOGamesListViewController::authStatusChanged() { viewDidAppear(true); }

// Passing through viewDidAppear restarts the 30 s reload from now and keeps the enteringGame
// check.
void VOGamesListViewController::turnSentSuccessfully() { viewDidAppear(true); }

// The old rows go at once, before the new load is asked for.
void VOGamesListViewController::appWillEnterForeground() {
  clearSections();
  reloadTable();
  viewDidAppear(false);
}

void VOGamesListViewController::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                              NSKeyValueObservable*, const Value&,
                                                                              void*) {
  // The new value is not read from the change; gamesListOnline asks the resource manager directly.
  // When offline, the rows are cleared here and viewDidAppear then shows the network message.
  if (keyPath != "hasInternetAccess") return;
  if (spinner) spinner->stopAnimating();
  if (!gamesListOnline()) {
    clearSections();
    reloadTable();
  }
  viewDidAppear(true);
}

void VOGamesListViewController::playMultiplayer() {
  enteringGame = true;
  // loadGames does not test enteringGame itself, so the repeating timer has to be stopped as well
  // as the flag set.
  stopTimer(gameCheckTimer);
  stopTimer(gcAuthCheckTimer);
}

// --- Buttons -------------------------------------------------------------------------------

void VOGamesListViewController::startNewGamePressed() {
  // The connection check comes first: offline, the alert shows even while a match is entered.
  const bool connected = g_ResManager && g_ResManager->checkInternetStatusWithShowAlert(true);
  if (!connected || enteringGame) return;
  if (const auto gc = GameCenterManager::instance()) gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, self());
}

// Only opens the confirmation; the automatic match is started from the dialog's close handler.
void VOGamesListViewController::quickmatchPressed() {
  dialogManager::instance()->showScreen_withParams_onOpen_onClose_closeDelegate(
      kQuickMatchConfirm, Value(Dictionary{}), nullptr, dialogSelector(&VOGamesListViewController::closeQuickmatchConfirm),
      self());
}

void VOGamesListViewController::closeQuickmatchConfirm() {
  if (const auto gc = GameCenterManager::instance()) gc->startProgrammaticAutoMatch();
}

void VOGamesListViewController::gameCenterInviteButtonPressed() {
  if (enteringGame) return;
  const std::string alias = playerManager::instance()->localPlayer()->gameCenterAlias;
  // The message names the player, so without an alias no invitation is opened.
  if (alias.empty()) return;
  const auto composer = GKFriendRequestComposeViewController::create();
  // The delegate is a plain pointer to this screen, which has to outlive the composer's use of it.
  composer->composeViewDelegate = this;
  composer->setMessage(NSString::stringWithFormat(getTranslation("invite_new_friend").c_str(), NSString::isolatedInSentence(alias)));
  GameKitHelper::sharedGameKitHelper()->presentViewController(composer);
}

void VOGamesListViewController::friendRequestComposeViewControllerDidFinish(GKFriendRequestComposeViewController*) {
  GameKitHelper::sharedGameKitHelper()->dismissModalViewController();
}

void VOGamesListViewController::goToGameCenterAppButtonPressed() {
  if (enteringGame) return;
  // The button comes back with the next loadGames that finds the player signed out and the wait
  // over.
  setHidden(goToGameCenterAppButton, true);
  UIApplication::sharedApplication()->openURL("gamecenter:");
}

std::string VOGamesListViewController::findFriendsTweet(const std::string& alias) {
  // Capitals come before the length check because they can lengthen a name, as when ß becomes SS.
  // A 13 character result loses its last one; 12 stay whole.
  std::string name = NSString::uppercaseString(alias);
  if (NSString::length(name) > kTweetNameLength) name = NSString::substringToIndex(name, kTweetNameLength);
  const std::string storePage = HostList::shared().url("storeSite", "http", "/app/vorlix");
  // The localized format receives the name first and the store page second, so a translation must
  // take two texts in that order.
  return NSString::stringWithFormat(getTranslation("alert_tweet_findfriends").c_str(), NSString::isolatedInSentence(name), storePage);
}

void VOGamesListViewController::twitterPressed() {
  twitManager::instance()->tweet(findFriendsTweet(GKLocalPlayer::localPlayer()->alias()));
}

void VOGamesListViewController::doPowerplant_launcher() {
  if (enteringGame) return;
  gigawattManager::instance()->showPowerPlant();
}

void VOGamesListViewController::closePressed() {
  // Closing works even while a match is being entered: the manager's cancelEnterMatch is set
  // before the screen is popped.
  if (enteringGame)
    if (const auto gc = GameCenterManager::instance()) gc->cancelEnterMatch = true;
  if (const auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void VOGamesListViewController::buttonDown() { SoundFacade::sharedEngine()->playEffect("restartButtonDown.caf"); }

void VOGamesListViewController::buttonUp() { SoundFacade::sharedEngine()->playEffect("restartButtonUp.caf"); }
