#pragma once
// A signed-in Game Center on a fresh SQLite store in a temporary container, on a manual
// clock. `peer` is a second connection to the same store: the other player's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>
#include <filesystem>
#include <memory>

#include "Clock.h"
#include "GKDialogController.h"
#include "NSBundle.h"
#include "NSKeyedArchiver.h"
#include "UIApplication.h"
#include "UIWindow.h"
#include "GKLocalPlayer.h"
#include "GKSQLiteConnection.h"
#include "GKService.h"
#include "GKStore.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "SCNetworkReachability.h"
#include "SettleGameCenter.h"
#include "UIAlertView.h"
#include "gamecenter/GKAchievementHandler.h"
#include "model/gameStateModel.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"
#include "../ScratchFolder.h"

// What a test hears: the named notifications in the order they come, and the game the last
// "playMultiplayer" carried.
struct NotificationWatch {
  explicit NotificationWatch(std::initializer_list<const char*> names) {
    for (const char* name : names)
      NSNotificationCenter::defaultCenter().addObserver(
          this,
          [this, name](const NSNotification& n) {
            heard.push_back(name);
            if (std::string(name) == "playMultiplayer") played = n.userInfo()["gameStateModel"].objectAs<gameStateModel>();
          },
          name);
  }
  ~NotificationWatch() { NSNotificationCenter::defaultCenter().removeObserver(this); }
  NotificationWatch(const NotificationWatch&) = delete;
  NotificationWatch& operator=(const NotificationWatch&) = delete;
  int count(const char* name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  std::vector<std::string> heard;
  Ref<gameStateModel> played;
};

class GameCenterFixture : public ::testing::Test {
 protected:
  static constexpr const char* kAlice = "G:ALICE";
  static constexpr const char* kBob = "G:BOB";

  GameCenterFixture() {
    folder_ = testsupport::makeScratchFolder("vorlix-gcm");
    setContainerDirectory(folder_ + "/container");
    NSUserDefaults::resetStandardUserDefaults();
    NSUserDefaults::standardUserDefaults()->registerDefaults(Dictionary{{Value("wantsGameCenter"), Value(true)}});
    storePath_ = folder_ + "/store.sqlite";
    setenv("VORLIX_GC_STORE", storePath_.c_str(), 1);
    clock_ = std::make_shared<ManualClock>(800000000);
    Clock::install(clock_);
    GKService::shared().closeStore();
    GameKitHelper::resetSharedForTesting();
    GKAchievementHandler::resetForTesting();
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->preferencesSelected = 5;
    gameManager::instance()->reset();
    playerManager::instance()->reset();
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    window = UIWindow::create(CGRectMake(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    GKDialogController::sharedDialogController()->setParentWindow(window);
    peer = std::make_unique<GKStore>(std::make_unique<GKSQLiteConnection>(storePath_));
    signInAs(kAlice, "Alice");
  }

  ~GameCenterFixture() override {
    GameCenterManager::end();
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    GKDialogController::sharedDialogController()->dismiss();
    settle();
    SCNetworkReachabilitySetForcedOffline(false);
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    GKService::shared().closeStore();
    GameKitHelper::resetSharedForTesting();
    GKAchievementHandler::resetForTesting();
    NSRunLoop::mainRunLoop().cancelAll();
    ResourceManager::end();
    gameManager::instance()->reset();
    playerManager::instance()->reset();
    NSNotificationCenter::defaultCenter().removeObserver(this);
    unsetenv("VORLIX_GC_STORE");
    Clock::install(nullptr);
    NSUserDefaults::resetStandardUserDefaults();
    setContainerDirectory("");
    NSBundle::setMainBundlePath("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Runs the worker's jobs and the main loop's turns until both have nothing left.
  static void settle() { settleGameCenter(); }
  // Moves the clock on, settling at each step (polls and retries run on the way).
  void advance(double seconds, double step = 0.5) {
    for (double t = 0; t < seconds; t += step) {
      NSRunLoop::mainRunLoop().advanceBy(step);
      settle();
    }
  }

  void signInAs(const std::string& id, const std::string& alias) {
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(id, alias);
    peer->savePlayer(id, alias);
  }

  // The manager, made as start-up makes it, its first refresh done.
  Ref<GameCenterManager> startManager() {
    GameCenterManager::initialize();
    settle();
    return g_GCManager;
  }

  // The local player's matches as the manager loads them; one of them by ID (null when absent).
  static std::vector<Ref<GKTurnBasedMatch>> loadedMatches(GameCenterManager& gc) {
    std::vector<Ref<GKTurnBasedMatch>> loaded;
    gc.loadCurrentMultiplayerMatchesWithCompletionHandler(
        [&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) { loaded = all; });
    settle();
    return loaded;
  }
  static Ref<GKTurnBasedMatch> loadedMatch(GameCenterManager& gc, const std::string& id) {
    for (const auto& m : loadedMatches(gc))
      if (m->matchID() == id) return m;
    return nullptr;
  }

  // Match data as BOB's device sends it: the game and BOB's own record, flagged local there.
  static Data fromBob(const Ref<gameStateModel>& g) {
    auto bob = std::make_shared<playerModel>();
    bob->gameCenterPlayerID = kBob;
    bob->isLocalPlayer = true;
    return NSKeyedArchiver::archivedDataWithRootObject(Value(Dictionary{
        {Value("gameSave"), Value(NSKeyedArchiver::archivedDataWithRootObject(Value(g)))},
        {Value("playerData"), Value(NSKeyedArchiver::archivedDataWithRootObject(Value(bob)))}}));
  }

  // The title of the alert on top, if one shows.
  static std::string frontAlertTitle() {
    const auto alert = UIAlertView::frontmostAlert();
    return alert ? alert->title() : std::string();
  }

  std::string folder_;
  std::string storePath_;
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<GKStore> peer;
  Ref<UIWindow> window;
};
