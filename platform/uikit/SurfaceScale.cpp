/*
 * Takes the scale as the length of the root view's transformed x axis, which a rotation leaves
 * unchanged.
 */
#include "SurfaceScale.h"

#include <cmath>

#include "UIViewController.h"

CGFloat surfaceScale(const UIWindow& window) {
  const auto root = window.rootViewController();
  if (!root || !root->isViewLoaded()) return 1;
  const CGAffineTransform t = root->view()->transform();
  const CGFloat scale = std::hypot(t.a, t.b);
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}
