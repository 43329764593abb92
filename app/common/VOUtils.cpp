/*
 * Sets corner rounding on a view's layer, with masking so content is cut too.
 */
#include "VOUtils.h"

void VOUtils::roundCornersWithRadius(UIView& view, double radius) {
  view.layer()->setCornerRadius(radius);
  view.layer()->setMasksToBounds(true);
}
