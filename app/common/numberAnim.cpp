/*
 * Steps a float from the label's current number to a target on a repeating timer. animateTo fixes
 * the step size and starts the timer, onTimer adds a step and writes the label, and stop ends both
 * the timer and the sound.
 */
#include "numberAnim.h"

#include "NSString.h"
#include "NSStringFormat.h"
#include "sound/SoundFacade.h"

namespace {
constexpr double kAnimTick = 1.0 / 30;
}

Ref<numberAnim> numberAnim::initWithLabel(const Ref<UILabel>& label) {
  auto a = std::make_shared<numberAnim>();
  a->numLabel_ = label;
  a->curVal_ = label ? static_cast<float>(NSString::intValue(label->text())) : 0.0f;
  return a;
}

void numberAnim::animateTo(int target) {
  target_ = target;
  // No steps (or fewer) would divide by zero: an endless count of NaN when the label already
  // shows the target. Such a count takes one step.
  const float steps = numSteps > 0 ? numSteps : 1.0f;
  // From 10 to 100 in 30 steps this is 3 a tick; counting down makes it negative.
  incrementBy_ = (static_cast<float>(target) - curVal_) / steps;
  if (timer_) timer_->invalidate();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kAnimTick, shared_from_this(), [this](NSTimer&) { onTimer(); }, {}, true);
  // A nonzero soundRef_ means the loop is already playing, so a second call does not start
  // another.
  if (soundRef_ == 0 && useSound)
    soundRef_ = SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop("addScoreLoop.caf", 1.0f, 0.0f, 1.0f, true);
}

void numberAnim::onTimer() {
  curVal_ += incrementBy_;
  const float target = static_cast<float>(target_);
  // The sign tells which side the target is reached from. Rounding may miss the exact value, so
  // the count is set to the target before it is written.
  if ((incrementBy_ < 0 && target >= curVal_) || (incrementBy_ >= 0 && curVal_ >= target)) {
    curVal_ = target;
    stop();
  }
  if (numLabel_) numLabel_->setText(NSString::stringWithFormat("%i", static_cast<int>(curVal_)));
}

void numberAnim::stop() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (soundRef_ != 0) SoundFacade::sharedEngine()->stopEffect(soundRef_);
  soundRef_ = 0;
}
