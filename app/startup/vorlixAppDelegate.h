#pragma once
// The application delegate on the UIKit side and the one screen manager of the game. At launch
// it installs the crash logger, brings up the process-wide services in a fixed order and picks
// the first screen; afterwards every change of screen goes through it. It selects the tuning
// set of a game type and owns the developer options overlay, and saves everything when the
// game ends.
//
// Screens are named by ScreenClass (ScreenClass.h). The board screen and the main menu become
// the window's root view controller; any other screen is a GameState view carried by the
// placeholder view controller and laid over the root.
#include <optional>
#include <string>

#include "common/GameState.h"
#include "common/GameStateManager.h"
#include "UIApplication.h"
#include "UIViewController.h"
#include "UIWindow.h"

class gameViewController;

class vorlixAppDelegate : public GameStateManager, public UIApplicationDelegate {
 public:
  // The first screen start-up chooses.
  enum class FirstScreen { MenuAfterTwoPlayerGame, ResumeGame, MenuWithSpinner, Intro };
  // By the first rule that fits: a two-player game in progress without a notified match, a
  // one-player game in progress without one, a notified match, else the intro.
  static FirstScreen chooseFirstScreen(bool gameInProgress, bool twoPlayerGame, bool launchedWithMatch);
  // The name of the board's controller for a game type; empty for an unknown type.
  static std::string gameControllerNameFor(int gameType, bool localPlayersTurn);
  // The analytics key the session starts with.
  static constexpr const char* kAnalyticsKey = "VX7Q2M9K4R1T8B3N6D5W";

  bool application_didFinishLaunchingWithOptions(UIApplication* application, const Dictionary& options) override;
  void _delayedLaunchWithOptions(const Dictionary& options);
  void _delayedMPLaunch();

  void doStateChange(const ScreenClass& screenClass) override { doStateChange_withCall(screenClass, nullptr); }
  void doStateChange_withCall(const ScreenClass& screenClass, const ScreenCall& call) override;
  void gotoGameWithUserInfo(const Dictionary& userInfo) override;
  void setPreferences(int preferenceSet) override;
  void displayOptions(bool show) override;
  void displayInstallationNews() override;


  // Saves the counters, the games in progress, the unsent turns, the local player and the
  // defaults. The desktop has no background: the save runs on the main thread when the game
  // ends (window closed, quit, SIGTERM or SIGINT), so it never races the game.
  void backgroundSave();
  void applicationDidEnterBackground(UIApplication* application) override;
  void applicationWillEnterForeground(UIApplication* application) override;
  void applicationWillTerminate(UIApplication* application) override;
  void applicationDidReceiveMemoryWarning(UIApplication* application) override;
  bool application_handleOpenURL(UIApplication* application, const std::string& url) override;
  bool application_openURL_sourceApplication_annotation(UIApplication* application, const std::string& url,
                                                        const std::string& source, const Value& annotation) override;
  // Command-Q asks the quit question on every screen, whatever covers it.
  void application_keyPressed(UIApplication* application, UIEvent* event) override;

  Ref<UIWindow> window() const override { return window_; }
  void setWindow(const Ref<UIWindow>& window) { window_ = window; }
  Ref<UIViewController> viewController() const override { return viewController_; }
  void setViewController(const Ref<UIViewController>& controller) { viewController_ = controller; }
  std::optional<std::string> matchIdFromRemoteNotifications() const override { return matchIdFromRemoteNotifications_; }
  void setMatchIdFromRemoteNotifications(std::optional<std::string> id) override {
    matchIdFromRemoteNotifications_ = std::move(id);
  }
  Ref<GameState> optionsView() const override { return optionsView_; }
  bool introShowing() const override;
  UIBackgroundTaskIdentifier bgTask() const { return bgTask_; }

  std::string className() const override { return "vorlixAppDelegate"; }

 private:
  // The screen frame of a GameState: the tablet's portrait on the tablet and the Mac.
  static CGRect screenFrame();
  void makeRoot(const Ref<UIViewController>& controller, bool postFirst);
  // Takes the GameState screen shown through the placeholder controller out of the window and
  // lets it go.
  void closePlaceholderScreen();
  // Lets the pictures of the screen that just closed go, once its last views have let go of
  // them (a closing screen's views may still be on their way out).
  void trimPicturesOfClosedScreens();
  // The services of later subsystems that start-up brings up, in one place.
  void startLaterServices();

  Ref<UIWindow> window_;
  Ref<GameState> optionsView_;
  UIBackgroundTaskIdentifier bgTask_ = UIBackgroundTaskInvalid;
  std::optional<std::string> matchIdFromRemoteNotifications_;
  Ref<UIViewController> viewController_;
  // Set once a screen has been put up: before it the intro is still to come.
  bool screenShown_ = false;
};
