/*
 * Blends two colours component by component, alpha included, without clamping t.
 */
#include "CGColor.h"

CGColor CGColor::interpolated(const CGColor& o, CGFloat t) const {
  return {red + (o.red - red) * t, green + (o.green - green) * t, blue + (o.blue - blue) * t,
          alpha + (o.alpha - alpha) * t};
}
