/*
 * Records a touch in window coordinates and converts them only when asked, so the answer follows
 * where the view is at that moment.
 */
#include "UITouch.h"

#include "UIView.h"
#include "UIWindow.h"

void UITouch::begin(const Ref<UIWindow>& window, const Ref<UIView>& view, CGPoint windowPoint, int tapCount,
                    double timestamp) {
  window_ = window;
  view_ = view;
  // Both start equal, so a new touch shows no movement left from the last one.
  location_ = previous_ = windowPoint;
  tapCount_ = tapCount;
  phase_ = UITouchPhaseBegan;
  timestamp_ = timestamp;
}

void UITouch::update(UITouchPhase phase, CGPoint windowPoint, double timestamp) {
  previous_ = location_;
  location_ = windowPoint;
  phase_ = phase;
  timestamp_ = timestamp;
}

CGPoint UITouch::fromWindow(CGPoint p, const UIView* view) const {
  if (!view) return p;
  // Held weakly: once the window is gone, the point comes back unconverted.
  const auto window = window_.lock();
  return window ? window->convertPoint_toView(p, view) : p;
}

CGPoint UITouch::locationInView(const UIView* view) const { return fromWindow(location_, view); }
CGPoint UITouch::previousLocationInView(const UIView* view) const { return fromWindow(previous_, view); }
