/*
 * Shows an integer on a row of digit labels and moves it toward a target on a repeating timer.
 * update_animated sets the target, the direction and the step; onTimer paints the current value
 * first and only then steps, so the first tick shows the old number. Changes without animation and
 * colour changes reuse onTimer for their painting.
 */
#include "numberController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "NSStringFormat.h"
#include "HelperSettings.h"
#include "sound/SoundFacade.h"

namespace {
constexpr double kCountTick = 1.0 / 30;
// Counts shorter than this go one unit a tick.
constexpr int kUnitByUnitBelow = 30;
}  // namespace

numberController::numberController()
    : maxDuration(HelperSettings::current().isOlderDevice() ? 1.5f : 5.0f), activeColor_(UIColor::whiteColor()) {}

Ref<numberController> numberController::initWithArray(std::vector<Ref<UILabel>> digits) {
  auto c = std::make_shared<numberController>();
  c->digits_ = std::move(digits);
  return c;
}

int numberController::tickCountFor(int distance, float maxDuration) {
  if (distance < kUnitByUnitBelow) return distance;
  const float seconds = distance <= 249 ? 1.0f : distance <= 4999 ? 2.0f : maxDuration;
  // Single precision on purpose: the counts are those of the float arithmetic (29 for 1 s).
  const float tick = static_cast<float>(kCountTick);
  const float ticks = seconds / tick;
  return static_cast<int>(ticks);
}

void numberController::update_animated(int value, bool animated) {
  if (curVal_ == value) return;
  increasing_ = curVal_ < value;
  targetVal_ = value;
  if (!animated) {
    // With the value already at the target, the call below paints once, then stops any timer and
    // sound still running.
    curVal_ = value;
    onTimer();
    return;
  }
  const int distance = std::abs(targetVal_ - curVal_);
  const int ticks = tickCountFor(distance, maxDuration);
  // Whole division, so the remainder lengthens the run: a distance of 100 has 29 ticks, giving a
  // step of 3 and 34 steps to arrive.
  increment_ = distance / std::max(ticks, 1);
  if (timer_) timer_->invalidate();
  if (soundRef_ == 0 && useSound)
    soundRef_ = SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop("addScoreLoop.caf", 1.0f, 0.0f, 1.0f, true);
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kCountTick, shared_from_this(), [this](NSTimer&) { onTimer(); }, {}, true);
}

void numberController::reset() {
  active_ = false;
  activeColor_ = UIColor::whiteColor();
  // A running timer is left alone here; its next tick finds both values equal and stops itself.
  targetVal_ = curVal_ = 0;
  for (const Ref<UILabel>& label : digits_) {
    if (!label) continue;
    label->setText("0");
    label->setTextColor(UIColor::darkGrayColor());
  }
}

void numberController::enableAlert(bool on) {
  activeColor_ = on ? UIColor::redColor() : UIColor::whiteColor();
  // A running count picks up the colour on its next tick; an idle one has to be painted now.
  if (!timer_) onTimer();
}

void numberController::onTimer() {
  if (curVal_ > 0) active_ = true;
  // The last step can overshoot, as 99 + 3 does for a target of 100, so the value is held at the
  // target before it is painted.
  curVal_ = increasing_ ? std::min(curVal_, targetVal_) : std::max(curVal_, targetVal_);
  const std::size_t count = digits_.size();
  // Builds the format from the row's length: six labels give "%06d".
  const std::string format = NSString::stringWithFormat("%%0%id", static_cast<int>(count));
  const std::string text = NSString::stringWithFormat(format, curVal_);
  // Index 0 is the units but the text starts with the highest digit, so the text is read
  // backwards: of six characters, label 0 takes position 5.
  for (std::size_t i = 0; i < count; ++i) {
    const Ref<UILabel>& label = digits_[i];
    if (!label) continue;
    // A value wider than the row fills the labels from the left end of its text.
    label->setText(text.substr(count - 1 - i, 1));
    // The smallest value with a significant digit at index i: for 42, index 1 (10) is lit and
    // index 2 (100) is dark.
    const double place = std::pow(10.0, static_cast<double>(i));
    const bool leading = static_cast<double>(curVal_) < std::trunc(place);
    label->setTextColor(leading ? UIColor::darkGrayColor() : activeColor_);
  }
  // A counter that has shown more than zero shows its zero as a real digit.
  if (active_ && curVal_ == 0 && count > 0 && digits_[0]) digits_[0]->setTextColor(activeColor_);
  if (curVal_ == targetVal_) {
    stop();
    return;
  }
  curVal_ += targetVal_ > curVal_ ? increment_ : -increment_;
}

void numberController::stop() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (soundRef_ != 0) SoundFacade::sharedEngine()->stopEffect(soundRef_);
  soundRef_ = 0;
}
