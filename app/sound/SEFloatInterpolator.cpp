/*
 * Computes the eased value between two ends.
 */
#include "SEFloatInterpolator.h"

#include <cmath>

float SEFloatInterpolator::interpolate(float t) const {
  if (!(t < 1.0f)) return end_;  // also catches NaN
  const float range = end_ - start_;
  switch (interpolationType_) {
    case Linear:
      return start_ + range * t;
    case Smooth:
      return start_ + range * static_cast<float>(static_cast<double>(t) * t * (3.0 - 2.0 * t));
    case Exponential:
      if (end_ > start_) {
        // At t = 0.5 the factor is 0.03125 - 0.001 = 0.03025. Zero is set apart because the
        // formula would give slightly less than 0 there.
        const float factor = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        return start_ + range * factor;
      }
      return start_ + range * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
      return 0.0f;
  }
}
