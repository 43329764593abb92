/*
 * Feeds the curve's value to the target; both ends are stored here and in the interpolator, so
 * each setter updates both.
 */
#include "SEPropertyModifier.h"

void SEPropertyModifier::modify(float t) {
  if (t < 1.0f) {
    setTargetProperty(interpolator_.interpolate(t));
    return;
  }
  setTargetProperty(endValue_);
  if (stopTargetWhenComplete_) stopTarget();
}

void SEPropertyModifier::setStartValue(float value) {
  startValue_ = value;
  interpolator_.setStart(value);
}

void SEPropertyModifier::setEndValue(float value) {
  endValue_ = value;
  interpolator_.setEnd(value);
}
