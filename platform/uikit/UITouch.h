#pragma once
// The one touch the mouse makes: where it is, which view it began in, and how many clicks in
// quick succession made it.
#include <vector>

#include "CGGeometry.h"
#include "NSObject.h"

class UIView;
class UIWindow;

enum UITouchPhase {
  UITouchPhaseBegan = 0,
  UITouchPhaseMoved = 1,
  UITouchPhaseStationary = 2,
  UITouchPhaseEnded = 3,
  UITouchPhaseCancelled = 4,
};

class UITouch : public NSObject {
 public:
  // The location in the view's own coordinates; a null view means window coordinates.
  CGPoint locationInView(const UIView* view) const;
  CGPoint previousLocationInView(const UIView* view) const;
  Ref<UIView> view() const { return view_.lock(); }
  Ref<UIWindow> window() const { return window_.lock(); }
  int tapCount() const { return tapCount_; }
  UITouchPhase phase() const { return phase_; }
  double timestamp() const { return timestamp_; }

  // Set by the window as the mouse moves.
  void update(UITouchPhase phase, CGPoint windowPoint, double timestamp);
  void begin(const Ref<UIWindow>& window, const Ref<UIView>& view, CGPoint windowPoint, int tapCount,
             double timestamp);

  std::string className() const override { return "UITouch"; }

 private:
  CGPoint fromWindow(CGPoint p, const UIView* view) const;

  WeakRef<UIView> view_;
  WeakRef<UIWindow> window_;
  CGPoint location_;
  CGPoint previous_;
  int tapCount_ = 1;
  UITouchPhase phase_ = UITouchPhaseBegan;
  double timestamp_ = 0;
};

// The touches handed to the touch handlers; the game only ever asks for any one of them.
struct UITouchSet {
  std::vector<Ref<UITouch>> touches;
  Ref<UITouch> anyObject() const { return touches.empty() ? nullptr : touches.front(); }
  std::size_t count() const { return touches.size(); }
};
