#pragma once
// A layer that takes a touch only where one of its subviews is (hidden ones count too), so
// that everything else falls through to the views below: the board's dialog layers.
#include "UIView.h"

class passthroughView : public UIView {
 public:
  static Ref<passthroughView> create(CGRect frame);
  bool pointInside_withEvent(CGPoint point, UIEvent* event) override;
  std::string className() const override { return "passthroughView"; }
};
