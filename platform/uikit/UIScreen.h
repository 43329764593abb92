#pragma once
// The screen as the game sees it: always the 1440 × 810 design surface at scale 1; the AppKit
// host scales that surface into the real window.
#include "CGGeometry.h"
#include "NSObject.h"

class UIScreen : public NSObject {
 public:
  static Ref<UIScreen> mainScreen();
  CGRect bounds() const { return CGRectMake(0, 0, 1440, 810); }
  CGRect applicationFrame() const { return bounds(); }
  CGFloat scale() const { return 1; }
  std::string className() const override { return "UIScreen"; }
};
