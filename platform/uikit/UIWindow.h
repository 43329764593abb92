#pragma once
// The window of the UIKit layer: the root of the view tree the host shows. It holds the root
// view controller's view with anything added over it, and turns the host's mouse and keys
// into touches and key events.
//
// The mouse is one touch: a press begins it in the view hit at that point, drags move it, the
// release ends it; the touch keeps going to the view it began in. Keys go to the first
// responder (a focused text field first), else to the root view controller; while an alert
// shows, it takes the keys. Nothing reaches a view while the application ignores interaction.
#include <string>

#include "UIView.h"

class UIViewController;
class UIEvent;

class UIWindow : public UIView {
 public:
  static Ref<UIWindow> create(CGRect frame);

  Ref<UIViewController> rootViewController() const { return rootViewController_; }
  // Puts the controller's view at the bottom of the window in place of the old root's.
  void setRootViewController(const Ref<UIViewController>& controller);
  void makeKeyAndVisible();
  bool isKeyWindow() const;

  // --- Input from the host, in window coordinates ---
  void sendMouseDown(CGPoint point, int tapCount, double timestamp = 0);
  void sendMouseDragged(CGPoint point, double timestamp = 0);
  void sendMouseUp(CGPoint point, double timestamp = 0);
  // The window lost focus with the button down: the touch ends as cancelled.
  void cancelTouches(double timestamp = 0);
  void sendKey(unsigned short macKeyCode, bool command, const std::string& characters = {});
  void sendText(const std::string& text);
  // Wheel steps: positive dy scrolls the content up (towards its end).
  void sendScrollWheel(CGPoint point, CGFloat dx, CGFloat dy);
  // The view under the point that the current press went to.
  Ref<UIView> touchedView() const { return touchView_.lock(); }
  bool isTracking() const { return touch_ != nullptr; }

  std::string className() const override { return "UIWindow"; }

 private:
  void finishTouch(UITouchPhase phase, CGPoint point, double timestamp);

  Ref<UIViewController> rootViewController_;
  Ref<UITouch> touch_;
  WeakRef<UIView> touchView_;
};
