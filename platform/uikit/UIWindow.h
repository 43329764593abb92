#pragma once
// The window of the UIKit layer: the root of the view tree the host shows. It holds the root
// view controller's view with anything added over it, and turns the host's mouse and keys
// into touches and key events.
//
// The mouse is one touch: a press begins it in the view hit at that point, drags move it, the
// release ends it; the touch keeps going to the view it began in. Keys go to what is on top:
// the first responder (a focused text field) when no shown key layer (an alert, a question, a
// panel, a popover; see UIView's setKeyLayer) lies over it, else the top-most layer; with
// neither, the root view controller. Only what shows on the window's screen takes a key: a
// layer or focused view that is hidden (or faded out), lies wholly off the window or outside
// what its clipping ancestors show, or has left the window is passed over, and the next one on
// screen hears the key. A key nobody uses goes up the responder chain, which ends at the
// window and then the application.
// Typed text goes to the first responder only when it is the one that takes the keys. Nothing
// reaches a view while the application ignores interaction.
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
  // Text the input method is composing (see UIResponder::setMarkedText), for the same responder
  // typed text goes to.
  void sendMarkedText(const std::string& text, std::size_t cursor);
  // Wheel steps: positive dy scrolls the content up (towards its end).
  void sendScrollWheel(CGPoint point, CGFloat dx, CGFloat dy);
  // The view under the point that the current press went to.
  Ref<UIView> touchedView() const { return touchView_.lock(); }
  bool isTracking() const { return touch_ != nullptr; }

  // The application: the end of every chain of responders in the window.
  Ref<UIResponder> nextResponder() const override;
  // Who hears the next key (see above); none when nobody would.
  Ref<UIResponder> keyResponder() const;
  // Whether typed text would reach anyone: the first responder edits text and takes the keys.
  bool takesText() const;
  // Where the text being typed shows, in the window's coordinates, so that the input method's
  // list of candidates opens beside it: the frame of the view that takes the text; empty when
  // no view takes it.
  CGRect textInputRect() const;

  std::string className() const override { return "UIWindow"; }

 private:
  void finishTouch(UITouchPhase phase, CGPoint point, double timestamp);

  Ref<UIViewController> rootViewController_;
  Ref<UITouch> touch_;
  WeakRef<UIView> touchView_;
};
