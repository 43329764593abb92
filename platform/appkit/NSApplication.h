#pragma once
// The AppKit application and its host loop over SDL2. The loop sleeps until an SDL event or
// the main run loop's next fire time, turns events into UIKit touches and keys (Mac key codes),
// runs what is due on the run loop, and shows the UIKit window's new image when something
// changed. Focus gained and lost become will-become-active and will-resign-active; closing the
// window terminates the application.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CGGeometry.h"
#include "NSObject.h"
#include "NSWindow.h"
#include "UIKitView.h"
#include "WindowEventWait.h"
#include "WindowPresenter.h"

union SDL_Event;
class NSApplication;
class NSCursor;

class NSApplicationDelegate {
 public:
  virtual ~NSApplicationDelegate() = default;
  // The window and host view, handed over before the launch finishes.
  virtual void setWindow(const Ref<NSWindow>&) {}
  virtual void setUiKitView(const Ref<UIKitView>&) {}
  virtual void applicationDidFinishLaunching(NSApplication*) {}
  virtual void applicationWillBecomeActive(NSApplication*) {}
  virtual void applicationWillResignActive(NSApplication*) {}
  virtual void applicationWillTerminate(NSApplication*) {}
};

enum NSApplicationPresentationOptions : unsigned { NSApplicationPresentationFullScreen = 1 << 10 };

class NSApplication : public NSObject {
 public:
  ~NSApplication() override;
  static Ref<NSApplication> sharedApplication();

  std::shared_ptr<NSApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<NSApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  unsigned presentationOptions() const { return presentationOptions_; }
  void setPresentationOptions(unsigned options) { presentationOptions_ = options; }
  const Ref<NSWindow>& keyWindow() const { return window_; }
  const Ref<UIKitView>& uiKitView() const { return hostView_; }

  // Starts SDL's video, makes the window and its host view, hands them to the delegate and
  // tells it the launch finished. False (with the reason on stderr) when there is no display.
  bool finishLaunching(const std::string& title, int width, int height);
  // Runs until terminate.
  void run();
  // One turn: waits at most maxWait seconds for an event or the run loop's next call, handles
  // what came, runs what is due and presents a changed frame.
  void runOnce(double maxWait);
  void terminate(NSObject* sender);
  bool isRunning() const { return running_; }
  // Frames shown so far (tests: something was drawn).
  int framesPresented() const { return frames_; }
  // Runs `then` once, on the main thread, as soon as the next frame has reached the window.
  void afterNextPresent(std::function<void()> then) { afterPresent_.push_back(std::move(then)); }
  // Handles one SDL event as if it came from the system (also used to inject input in tests).
  void handleEvent(const SDL_Event& event);
  // Tears the window and SDL down.
  void shutdown();

  std::string className() const override { return "NSApplication"; }

 private:
  void present();
  void updateCursor(CGPoint windowPoint);
  void displaysChanged();
  void followTextInput();

  std::shared_ptr<NSApplicationDelegate> delegate_;
  unsigned presentationOptions_ = 0;
  Ref<NSWindow> window_;
  Ref<UIKitView> hostView_;
  std::unique_ptr<WindowPresenter> presenter_;
  // The loop's sleep on an X11 display (see WindowEventWait); null elsewhere.
  std::shared_ptr<WindowEventWait> eventWait_;
  bool running_ = false;
  bool terminated_ = false;
  bool mouseDown_ = false;
  // Set while the window is minimised: its restore is the application's return to the
  // foreground (a maximised window restored is not).
  bool minimized_ = false;
  bool needsFullPresent_ = true;
  // Whole frames still to present after the window changed size (see present()).
  int fullPresentsAfterResize_ = 0;
  int displayIndex_ = -1;
  // Where the input method was last told the field is, in window points.
  CGRect textInputRect_ = CGRectZero;
  int frames_ = 0;
  std::vector<std::function<void()>> afterPresent_;
  unsigned wakeEvent_ = 0;
};

// Screen updates stop while a count of disables is above zero (the shell hides the switch
// into full screen this way).
void NSDisableScreenUpdates();
void NSEnableScreenUpdates();
bool NSScreenUpdatesEnabled();

// Display reconfiguration: every change of the displays (or of the display the window is on)
// calls each registered function on the main loop.
using CGDisplayReconfigurationCallBack = void (*)(unsigned display, unsigned flags, void* userInfo);
void CGDisplayRegisterReconfigurationCallback(CGDisplayReconfigurationCallBack callback, void* userInfo);
void CGDisplayRemoveReconfigurationCallback(CGDisplayReconfigurationCallBack callback, void* userInfo);

// The program's entry: makes the shared application with the delegate, launches and runs it.
// Answers the process's exit status.
int NSApplicationMain(int argc, char** argv, std::shared_ptr<NSApplicationDelegate> delegate);
