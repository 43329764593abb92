/*
 * Answers a touch test by asking the subviews, with the point converted to their coordinates; with
 * no subviews it takes nothing.
 */
#include "passthroughView.h"

Ref<passthroughView> passthroughView::create(CGRect frame) {
  auto v = std::make_shared<passthroughView>();
  v->initWithFrame(frame);
  return v;
}

bool passthroughView::pointInside_withEvent(CGPoint point, UIEvent* event) {
  for (const Ref<UIView>& sub : subviews())
    if (sub->pointInside_withEvent(convertPoint_toView(point, sub.get()), event)) return true;
  return false;
}
