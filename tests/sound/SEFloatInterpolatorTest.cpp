/*
 * Checks the interpolator's curves against a table of worked values, including an unknown curve
 * type and positions that are past the end or not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sound/SEFloatInterpolator.h"

namespace {

TEST(SEFloatInterpolator, FollowsItsCurve) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Smooth at 0.25 matches t * t * (3 - 2t) = 0.15625, times 10. An unknown type stays at 0, its
  // start here, and jumps to the end value at 1. Both 1.5 and NaN give the end value, so a bad
  // position cannot carry a property out of its range.
  struct Case {
    int type;
    float start, end, t, expected;
  } cases[] = {
      {SEFloatInterpolator::Linear, 0, 10, 0.5f, 5.0f},
      {SEFloatInterpolator::Smooth, 0, 10, 0.5f, 5.0f},
      {SEFloatInterpolator::Smooth, 0, 10, 0.25f, 1.5625f},
      {SEFloatInterpolator::Exponential, 0, 10, 0.5f, 0.3025f},
      {SEFloatInterpolator::Exponential, 10, 0, 0.5f, 0.3125f},
      {SEFloatInterpolator::Exponential, 0, 10, 0.0f, 0.0f},
      {SEFloatInterpolator::Exponential, 10, 0, 0.0f, 10.0f},
      {3, 0, 10, 0.5f, 0.0f},
      {3, 0, 10, 1.0f, 10.0f},
      {SEFloatInterpolator::Linear, 2, 4, 1.5f, 4.0f},
      {SEFloatInterpolator::Smooth, 2, 4, kNaN, 4.0f},
  };
  for (const Case& c : cases) {
    const SEFloatInterpolator interpolator(c.type, c.start, c.end);
    EXPECT_NEAR(interpolator.interpolate(c.t), c.expected, 1e-5)
        << "type " << c.type << " from " << c.start << " to " << c.end << " at " << c.t;
  }
}

}  // namespace
