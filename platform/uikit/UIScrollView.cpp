/*
 * Scrolls by moving the origin of the view's own bounds. Code, animation and wheel all end in
 * setContentOffset, and the wheel clamps its target first.
 */
#include "UIScrollView.h"

#include <algorithm>

Ref<UIScrollView> UIScrollView::create(CGRect frame) {
  auto v = std::make_shared<UIScrollView>();
  v->initWithFrame(frame);
  return v;
}

void UIScrollView::initWithFrame(CGRect frame) {
  setClipsToBounds(true);
  UIView::initWithFrame(frame);
}

// Content 1000 high in a view 400 high allows offsets 0 to 600. Content smaller than the view
// would give a negative upper limit, which std::clamp must not get, so the inner max pins the
// offset at 0.
CGPoint UIScrollView::clampedOffset(CGPoint offset) const {
  const CGSize size = bounds().size;
  return {std::clamp(offset.x, 0.0, std::max(0.0, contentSize_.width - size.width)),
          std::clamp(offset.y, 0.0, std::max(0.0, contentSize_.height - size.height))};
}

// The offset is set as the code asks (the game scrolls within bounds itself); only the wheel
// is held inside the content.
void UIScrollView::setContentOffset(CGPoint offset) {
  CGRect b = bounds();
  b.origin = offset;
  setBounds(b);
}

void UIScrollView::setContentOffset_animated(CGPoint offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, 0, [&] { setContentOffset(offset); }, nullptr);
}

void UIScrollView::scrollByWheel(CGFloat dx, CGFloat dy) {
  if (!scrollEnabled_) return;
  const CGPoint o = contentOffset();
  setContentOffset(clampedOffset({o.x + dx * kWheelStep, o.y + dy * kWheelStep}));
}
