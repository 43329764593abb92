#include "vorlixAppDelegate.h"

#include <cstdio>

#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "common/QuitAlert.h"
#include "Clock.h"
#include "NSRunLoop.h"
#include "AppDelegate.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "UIDevice.h"
#include "UIEvent.h"
#include "UILatinSpelling.h"
#include "UIViewAnimator.h"
#include "UncaughtExceptionHandler.h"
#include "dialogs/BoardEconomyHost.h"
#include "dialogs/dialogManager.h"
#include "board/gameViewController.h"
#include "economy/gigawattManager.h"
#include "economy/storeManager.h"
#include "social/SocialPlacardLookup.h"
#include "social/fbManager.h"
#include "twoplayer/VOGamesListViewController.h"
#include "startup/FirstScreenStamp.h"
#include "startup/GameDialogServices.h"
#include "startup/GameEconomySocial.h"
#include "economy/wordOfTheDayManager.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "layouts/DialogLayoutHost.h"
#include "menu/introView.h"
#include "menu/mainMenuViewController.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"

namespace {
constexpr const char* kGameViewController = "gameViewController";
constexpr const char* kMainMenu = "mainMenuViewController";
constexpr const char* kIntro = "introView";
constexpr const char* kOptions = "gsGameOptions";
constexpr const char* kNewsViewedAlready = "newsViewedAlready";
constexpr double kOptionsFlipSeconds = 0.5;

void uncaughtExceptionLogger(const std::string& callStackText, std::exception_ptr exception) {
  std::fprintf(stderr, "UncaughtException: %s\n", callStackText.c_str());
  AnalyticsFacade::logError_message_exception("UncaughtException", callStackText, exception);
}

void postStateChange(const Value& object) {
  NSNotificationCenter::defaultCenter().postNotificationName_object(kStateChangeNotification, object);
}
}  // namespace

vorlixAppDelegate::FirstScreen vorlixAppDelegate::chooseFirstScreen(bool gameInProgress, bool twoPlayerGame,
                                                                    bool launchedWithMatch) {
  if (gameInProgress && twoPlayerGame && !launchedWithMatch) return FirstScreen::MenuAfterTwoPlayerGame;
  if (gameInProgress && !twoPlayerGame && !launchedWithMatch) return FirstScreen::ResumeGame;
  if (launchedWithMatch) return FirstScreen::MenuWithSpinner;
  return FirstScreen::Intro;
}

std::string vorlixAppDelegate::gameControllerNameFor(int gameType, bool localPlayersTurn) {
  switch (gameType) {
    case gameStateModel::kSandbox: return "sandboxGameController";
    case gameStateModel::kBroken: return "brokenGameController";
    case gameStateModel::kTwoPlayer:
      return localPlayersTurn ? "multiplayerGameController" : "notLocalPlayersTurnGameController";
    case gameStateModel::kReverse: return "reverseGameController";
    case gameStateModel::kNormal: return "normalGameController";
    default: return {};
  }
}

CGRect vorlixAppDelegate::screenFrame() {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  return idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac ? CGRectMake(0, 0, 768, 1024)
                                                                               : CGRectMake(0, 0, 320, 480);
}

bool vorlixAppDelegate::application_didFinishLaunchingWithOptions(UIApplication*, const Dictionary& options) {
  NSSetUncaughtExceptionHandler(&uncaughtExceptionLogger);
  AnalyticsFacade::startSession(kAnalyticsKey);
  _delayedLaunchWithOptions(options);
  FirstScreenStamp::armIfAsked();
  return true;
}

void vorlixAppDelegate::_delayedLaunchWithOptions(const Dictionary& options) {
  const auto payload = options.find(Value(UIApplicationLaunchOptionsRemoteNotificationKey));
  // Every part started here converts and settles its own stored values and synchronizes them;
  // the preferences, however large, are written once, after the first screen is set up, and
  // behind it: making a long history's 6 MB list into the file's bytes and writing them took a
  // third of the start (nothing is written when nothing changed; the way out drains the writer).
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->holdWrites();
  // Read while the resources that need none of them are set up (ResourceManager::postInit).
  defaults->readAhead();
  // The kept copy of the saved games is first read by their load, after the resources are set
  // up: read meanwhile (a long history's is as large as the preferences, 0.08 s of the start).
  NSUserDefaults::keptUserDefaults()->readAhead();
  ResourceManager::initialize();
  // Dialogs build their views from the layout tables, board screens register with the dialog
  // manager, the economy's screens reach the game through it, the word tube's placards look
  // their words up and the Game Center manager makes its games list; all are wired before any
  // screen can open.
  layouts::installDialogLayouts();
  dialogManager::installAsBoardDialogs();
  BoardEconomyHost::install();
  SocialPlacardLookup::install();
  VOGamesListViewController::installAsGamesList();
  const auto games = gameManager::instance();
  games->loadGames();
  GameCenterManager::initialize();
  playerManager::instance()->localPlayer()->convertStatsDataFormat();
  setPreferences(gameStateModel::kNormal);
  startLaterServices();
  if (payload != options.end()) {
    const Value& matchID = payload->second["matchid"];
    // A payload without a match is no payload.
    if (matchID.isString() && !matchID.string().empty()) matchIdFromRemoteNotifications_ = matchID.string();
  }

  const Ref<gameStateModel> game = games->findGameInProgress();
  FirstScreen first = chooseFirstScreen(game != nullptr, game && !game->isSinglePlayer(),
                                        matchIdFromRemoteNotifications_.has_value());

  const ScreenClass* menu = ScreenClass::named(kMainMenu);
  switch (first) {
    case FirstScreen::MenuAfterTwoPlayerGame:
      if (!game->isSinglePlayer()) {
        game->gameStatus = gameStateModel::kTwoPlayerExited;
        games->saveGames();
      }
      if (menu) doStateChange(*menu);
      break;
    case FirstScreen::ResumeGame:
      setPreferences(game->preferencesSelected);
      g_ResManager->returnToSavedGame = true;
      gotoGameWithUserInfo({});
      displayInstallationNews();
      break;
    case FirstScreen::MenuWithSpinner:
      if (menu)
        doStateChange_withCall(*menu, [](NSObject& screen) {
          if (auto* m = dynamic_cast<mainMenuViewController*>(&screen)) m->showWaitingForMultiplayerSpinner();
        });
      break;
    case FirstScreen::Intro:
      // Window tests that start at the main menu skip the intro (VORLIX_FAST_START).
      if (AppDelegate::fastStartForTests()) {
        if (menu) doStateChange(*menu);
      } else if (const ScreenClass* intro = ScreenClass::named(kIntro)) {
        doStateChange(*intro);
      }
      break;
  }
  UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
  defaults->releaseWritesBehind();
}

void vorlixAppDelegate::startLaterServices() {
  DialogServices::install(std::make_shared<GameDialogServices>());
  EconomySocial::install(std::make_shared<GameEconomySocial>());
  // The Facebook manager restores the stored login (and asks for a missing user id).
  fbManager::instance();
  // The store manager registers its payment observer and asks for the products at once.
  storeManager::instance();
  // The Gigawatt manager loads after the normal game's preference set, whose starting balance
  // it may need.
  gigawattManager::instance();
  // A name in a script no installed font draws is spelled in Latin letters: the spelling's
  // rules are made behind the game where that can happen, not when the first such name shows.
  UILatinSpelling::prepareAhead();
}

void vorlixAppDelegate::_delayedMPLaunch() {
  if (const ScreenClass* menu = ScreenClass::named(kMainMenu)) doStateChange(*menu);
}

void vorlixAppDelegate::makeRoot(const Ref<UIViewController>& controller, bool postFirst) {
  screenShown_ = true;
  if (postFirst) postStateChange(Value(controller));
  window_->setRootViewController(controller);
  if (controller) window_->bringSubviewToFront(controller->view());
  // The GameState screen this root replaces (the intro, a developer screen) leaves the window
  // with everything it holds: left behind the root, hidden by its backdrop, it kept its views
  // and pictures for the rest of the run.
  closePlaceholderScreen();
  // The closed screen's copies at its drawn sizes stayed until the trim a second later, while
  // the new screen's first frame decoded its own pictures whole for theirs: a game left for the
  // main menu held both at once (heaptrack: 12 MB of the game's copies beside the 18.7 MB of
  // the menu backdrop's pixels). They go now, the closed screen being off the window, before
  // the new one draws; the copies of the pictures the new screen shows too stay (the intro's
  // last backdrop is the menu's).
  trimImageCaches(controller ? controller->view().get() : nullptr);
  if (!postFirst) postStateChange(Value(controller));
}

void vorlixAppDelegate::closePlaceholderScreen() {
  if (!viewController_ || !viewController_->isViewLoaded()) return;
  viewController_->view()->removeFromSuperview();
  viewController_->setView(nullptr);
}

void vorlixAppDelegate::trimPicturesOfClosedScreens() {
  trimImageCaches();
  NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + 1.0, [] { trimImageCaches(); }, this);
}

void vorlixAppDelegate::doStateChange_withCall(const ScreenClass& screenClass, const ScreenCall& call) {
  if (!window_) return;
  trimPicturesOfClosedScreens();
  if (screenClass.name == kGameViewController || screenClass.name == kMainMenu) {
    if (!screenClass.makeController) return;
    const Ref<UIViewController> controller = screenClass.makeController();
    const bool menu = screenClass.name == kMainMenu;
    makeRoot(controller, menu);
    if (menu && call) call(*controller);
    window_->makeKeyAndVisible();
    if (screenClass.start) screenClass.start(*controller);
    return;
  }
  if (!screenClass.makeScreen) return;
  if (!viewController_) viewController_ = UIViewController::create();
  closePlaceholderScreen();
  const Ref<GameState> screen = screenClass.makeScreen(screenFrame(), this);
  viewController_->setView(screen);
  screenShown_ = true;
  postStateChange(Value(viewController_));
  window_->addSubview(screen);
  window_->makeKeyAndVisible();
  if (call) call(*screen);
}

void vorlixAppDelegate::gotoGameWithUserInfo(const Dictionary& userInfo) {
  if (!window_ || !g_ResManager) return;
  const int type = g_ResManager->preferencesSelected;
  const Value info(userInfo);
  bool localTurn = false;
  if (auto game = info["gameStateModel"].objectAs<gameStateModel>()) localTurn = game->isLocalPlayersTurn();
  const ScreenClass* c = ScreenClass::named(gameControllerNameFor(type, localTurn));
  const Ref<UIViewController> controller = c && c->makeController ? c->makeController() : nullptr;
  if (!controller) {
    // A window left without a root is black with no way back: the main menu opens instead.
    std::fprintf(stderr, "gotoGameWithUserInfo: no game screen for type %d; showing the main menu\n", type);
    if (const ScreenClass* menu = ScreenClass::named(kMainMenu)) doStateChange(*menu);
    return;
  }
  if (type == gameStateModel::kTwoPlayer)
    if (auto board = std::dynamic_pointer_cast<gameViewController>(controller)) board->setMatchID(info["matchID"].string());
  makeRoot(controller, false);
  trimPicturesOfClosedScreens();
  window_->makeKeyAndVisible();
  if (c->start) c->start(*controller);
}

void vorlixAppDelegate::setPreferences(int preferenceSet) {
  if (g_ResManager) {
    g_ResManager->preferencesSelected = preferenceSet;
    g_ResManager->loadState();
  }
  if (optionsView_) optionsView_->removeFromSuperview();
  optionsView_.reset();
  if (const ScreenClass* options = ScreenClass::named(kOptions); options && options->makeScreen)
    optionsView_ = options->makeScreen(screenFrame(), this);
}

void vorlixAppDelegate::displayOptions(bool show) {
  if (!window_ || !optionsView_) return;
  UIView::beginAnimations_context("", {});
  UIView::setAnimationDuration(kOptionsFlipSeconds);
  UIView::setAnimationTransition_forView_cache(UIViewAnimationTransitionFlipFromLeft, window_, true);
  if (show) {
    if (auto root = window_->rootViewController()) root->view()->addSubview(optionsView_);
  } else {
    optionsView_->removeFromSuperview();
  }
  UIView::commitAnimations();
}

void vorlixAppDelegate::displayInstallationNews() {
  if (!g_ResManager || !g_ResManager->isUpdate) return;
  const auto defaults = NSUserDefaults::standardUserDefaults();
  if (defaults->boolForKey(kNewsViewedAlready)) return;
  defaults->setBool_forKey(true, kNewsViewedAlready);
  defaults->synchronizeBehind();
}

bool vorlixAppDelegate::introShowing() const {
  if (!window_) return false;
  // Game Center starts before the first screen is chosen; its sign-in must not come up over the
  // launch and then cover the intro.
  if (!screenShown_) return true;
  // The front screen of the window.
  const auto& views = window_->subviews();
  for (auto view = views.rbegin(); view != views.rend(); ++view)
    if (!(*view)->isHidden()) return std::dynamic_pointer_cast<introView>(*view) != nullptr;
  return false;
}

void vorlixAppDelegate::backgroundSave() {
  // Each part synchronizes what it saves; the preferences, however large, are written once, at
  // the end, and not at all when nothing changed.
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->holdWrites();
  if (g_ResManager) g_ResManager->saveCumData();
  gameManager::instance()->saveGames();
  // Turns waiting to be sent (in flight, between retries, waiting for a refresh) go into the
  // user defaults synchronized below, for the next run should this one end; they stay in the
  // queue, which goes on sending behind a minimised window.
  if (const auto gc = GameCenterManager::instance()) gc->storeUnsentTurns();
  // Failed reports whose answers came after the last move's save.
  GameKitHelper::saveCacheNow();
  playerManager::instance()->saveLocalPlayer();
  gigawattManager::instance()->updateServerIfNecessary();
  wordOfTheDayManager::instance()->scheduleNewLocalNotification();
  defaults->releaseWrites();
  UIApplication::sharedApplication()->endBackgroundTask(bgTask_);
  bgTask_ = UIBackgroundTaskInvalid;
}

void vorlixAppDelegate::applicationDidEnterBackground(UIApplication* application) {
  bgTask_ = application->beginBackgroundTaskWithExpirationHandler([this, application] {
    application->endBackgroundTask(bgTask_);
    bgTask_ = UIBackgroundTaskInvalid;
  });
  // On the main thread, where the game changes what is saved: no thread, no race.
  backgroundSave();
}

void vorlixAppDelegate::applicationWillEnterForeground(UIApplication*) {
  NSNotificationCenter::defaultCenter().postNotificationName_object("applicationWillEnterForeground",
                                                                    Value(shared_from_this()));
}

void vorlixAppDelegate::applicationWillTerminate(UIApplication*) {
  // The games and counters judge what the file holds now: a list or a total another writer put
  // there since the last read, older than what this copy stored, is put right. Its wait for the
  // writes under way is one the quit's save makes anyway; a window put away does not wait.
  NSUserDefaults::standardUserDefaults()->takeInOthersChanges();
  backgroundSave();
}

void vorlixAppDelegate::applicationDidReceiveMemoryWarning(UIApplication*) {
  if (g_ResManager) g_ResManager->releaseAudio();
  backgroundSave();
}

void vorlixAppDelegate::application_keyPressed(UIApplication*, UIEvent* event) {
  if (event && event->isCommandKeyPressed() && event->keyCode() == kMacKeyQ) QuitAlert::show();
}

bool vorlixAppDelegate::application_handleOpenURL(UIApplication*, const std::string& url) {
  return fbManager::instance()->handleOpenURL(url);
}

bool vorlixAppDelegate::application_openURL_sourceApplication_annotation(UIApplication* application,
                                                                         const std::string& url, const std::string&,
                                                                         const Value&) {
  return application_handleOpenURL(application, url);
}
