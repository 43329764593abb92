#pragma once
// The application object of the UIKit layer: its delegate, the key window, URL opening and the
// few switches the game sets. There is no background state on the desktop.
#include <functional>
#include <string>
#include <vector>

#include "UIResponder.h"
#include "Value.h"

class UIApplication;
class UIEvent;
class UIWindow;

// What the application tells its delegate. Every call has an empty default.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;
  virtual bool application_didFinishLaunchingWithOptions(UIApplication*, const Dictionary&) { return true; }
  virtual void applicationDidEnterBackground(UIApplication*) {}
  virtual void applicationWillEnterForeground(UIApplication*) {}
  virtual void applicationWillTerminate(UIApplication*) {}
  virtual void applicationDidReceiveMemoryWarning(UIApplication*) {}
  virtual void applicationWillResignActive(UIApplication*) {}
  virtual void applicationDidBecomeActive(UIApplication*) {}
  virtual bool application_handleOpenURL(UIApplication*, const std::string&) { return false; }
  virtual bool application_openURL_sourceApplication_annotation(UIApplication*, const std::string&,
                                                                const std::string&, const Value&) {
    return false;
  }
  // A key no responder in the window used: the application's own shortcuts, whatever shows.
  virtual void application_keyPressed(UIApplication*, UIEvent*) {}
};

using UIBackgroundTaskIdentifier = unsigned long;
constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;
// The launch-options key under which a remote-notification payload arrives.
inline const char* const UIApplicationLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

class UIApplication : public UIResponder {
 public:
  static Ref<UIApplication> sharedApplication();

  // The delegate is not owned: the host keeps it.
  std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate) { delegate_ = delegate; }
  const Dictionary& launchOptions() const { return launchOptions_; }
  void setLaunchOptions(Dictionary options) { launchOptions_ = std::move(options); }

  Ref<UIWindow> keyWindow() const { return keyWindow_.lock(); }
  void setKeyWindow(const Ref<UIWindow>& window);
  std::vector<Ref<UIWindow>> windows() const;

  // http and https addresses go to the desktop's opener (DesktopOpener, which tests hook);
  // the schemes of other programs ("fbauth:", "itms-apps:", "gamecenter:" ...) can't be opened
  // and answer false. Every address opened is also recorded, in order.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }

  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
  long applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(long badge) { badge_ = badge; }

  // There is no background time limit on the desktop: a task is only a token, and its
  // expiration handler is never called.
  UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
  void endBackgroundTask(UIBackgroundTaskIdentifier task);

  // A nesting count: while above zero no touch or key reaches a view.
  void beginIgnoringInteractionEvents() { ++ignoring_; }
  void endIgnoringInteractionEvents() {
    if (ignoring_ > 0) --ignoring_;
  }
  bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

  // Portrait, never rotating.
  int statusBarOrientation() const { return 1; }
  double statusBarOrientationAnimationDuration() const { return 0.3; }

  // The last of the responder chain: hands the key to the delegate.
  void keyPressed_withEvent(UIEvent* event) override;

  std::string className() const override { return "UIApplication"; }

 private:
  std::weak_ptr<UIApplicationDelegate> delegate_;
  Dictionary launchOptions_;
  WeakRef<UIWindow> keyWindow_;
  std::vector<WeakRef<UIWindow>> windows_;
  std::vector<std::string> openedURLs_;
  bool idleTimerDisabled_ = false;
  long badge_ = 0;
  UIBackgroundTaskIdentifier nextTask_ = 1;
  int ignoring_ = 0;
};
