#pragma once
// The desktop shell around the game: it prepares the window, hands the UIKit layer's host view
// the game's delegate to launch, keeps the 1440 × 810 design surface scaled to the window in
// full screen or windowed and follows display changes, mutes the sound while the game is
// inactive, and provides the torch cursor and the two menu commands.
//
// Full screen: the surface is scaled to the screen's height and centred (wider screens get
// black margins, narrower ones lose the sides). Windowed: the window takes 85 % of the
// screen's width at 16:9.
#include <memory>

#include "NSApplication.h"
#include "NSCursor.h"
#include "NSNotification.h"
#include "NSWindow.h"
#include "UIKitView.h"
#include "UIView.h"
#include "vorlixAppDelegate.h"

class AppDelegate : public NSObject, public NSApplicationDelegate, public NSWindowDelegate {
 public:
  // The design surface and where it goes in the window.
  struct Scaling {
    CGRect frame;
    float scale;
  };
  static Scaling fullScreenScalingFor(CGRect screenFrame);
  static Scaling windowedScalingFor(CGRect screenFrame);
  static constexpr double kLaunchDelay = 3.0;
  // A test hook (VORLIX_FAST_START=1): no launch pause and no intro, so window tests reach
  // the main menu at once. Nothing a player sees changes.
  static bool fastStartForTests();

  ~AppDelegate() override;

  void setWindow(const Ref<NSWindow>& window) override;
  void setUiKitView(const Ref<UIKitView>& view) override { fUiKitView_ = view; }
  void applicationDidFinishLaunching(NSApplication* application) override;
  void applicationWillBecomeActive(NSApplication* application) override;
  void applicationWillResignActive(NSApplication* application) override;

  void stateChange(const NSNotification& notification);
  void windowWillEnterFullScreen(NSWindow* window) override;
  void windowDidEnterFullScreen(NSWindow* window) override;
  void windowDidExitFullScreen(NSWindow* window) override;
  void windowDidFailToEnterFullScreen(NSWindow* window) override;
  void calcScaleForFullScreen();
  void calcScaleForNonFullScreen();

  void doMainMenu(NSObject* sender);
  void doTutorial(NSObject* sender);
  bool mainMenuEnabled() const;
  bool tutorialEnabled() const { return mainMenuEnabled(); }
  bool fullScreenEnabled() const;

  float viewScale() const { return fViewScale_; }
  CGRect viewFrame() const { return fViewFrame_; }
  const Ref<NSCursor>& cursor() const { return fCursor_; }
  // The torch cursor of the running shell (null before the launch); screens show it.
  static Ref<NSCursor> currentCursor();
  const Ref<vorlixAppDelegate>& uiKitAppDelegate() const { return fUiKitAppDelegate_; }
  // The view the scale and frame apply to (not retained).
  Ref<UIView> currentView() const { return fCurrView_.lock(); }
  bool isStartup() const { return fIsStartup_; }

  std::string className() const override { return "AppDelegate"; }

 private:
  void applyScaleAndFrame();
  void followWindowSize();

  WeakRef<NSWindow> fWindow_;
  Ref<UIKitView> fUiKitView_;
  Ref<vorlixAppDelegate> fUiKitAppDelegate_;
  WeakRef<UIView> fCurrView_;
  float fViewScale_ = 0;
  CGRect fViewFrame_ = CGRectZero;
  bool fIsStartup_ = false;
  bool fMuteState_ = false;
  Ref<NSCursor> fCursor_;
};

// Runs the full-screen or windowed layout again when the displays change.
void DisplayReconfigCallBack(unsigned display, unsigned flags, void* userInfo);
