/*
 * Runs a light pattern over a row of views by hiding and showing them. start plays the sound and
 * schedules the repeating timer, and onTimer turns the step counter into one lamp, all lamps or
 * none.
 */
#include "titleLights.h"

#include "sound/SoundFacade.h"

namespace {
constexpr double kStepSeconds = 0.1;
constexpr int kPatternLength = 16;
}  // namespace

Ref<titleLights> titleLights::initWithArray(std::vector<Ref<UIView>> lights) {
  auto t = std::make_shared<titleLights>();
  t->lights_ = std::move(lights);
  t->switchAllLetters(false);
  return t;
}

void titleLights::start() {
  SoundFacade::sharedEngine()->playEffect("vorlixSign.caf");
  schedule(kStepSeconds);
}

void titleLights::schedule(double interval) {
  step_ = 0;
  if (timer_) timer_->invalidate();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(interval, shared_from_this(), [this](NSTimer&) { onTimer(); }, {}, true);
}

void titleLights::stop() {
  step_ = 0;
  // Cleared too, so the next start runs once unless loop is set again.
  loop = false;
  if (timer_) timer_->invalidate();
  timer_.reset();
  switchAllLetters(false);
}

void titleLights::turnOnLetter(int index) {
  // All go dark first, so one lamp at most is lit; an index outside the row leaves them all dark.
  switchAllLetters(false);
  if (index >= 0 && static_cast<std::size_t>(index) < lights_.size() && lights_[index]) lights_[index]->setHidden(false);
}

void titleLights::switchAllLetters(bool on) {
  for (const Ref<UIView>& light : lights_)
    if (light) light->setHidden(!on);
}

void titleLights::onTimer() {
  // When looping, this tick goes on to draw step 0, so no beat is lost between rounds.
  if (step_ >= kSteps) {
    step_ = 0;
    if (!loop) {
      if (timer_) timer_->invalidate();
      timer_.reset();
      return;
    }
  }
  // Steps 0-5 light lamps 0-5, steps 6-10 light lamps 4-0, and 11-15 go dark, lit, dark, lit,
  // dark.
  const int k = step_ % kPatternLength;
  if (k <= 5)
    turnOnLetter(k);  // out along the first six lamps
  else if (k <= 10)
    turnOnLetter(10 - k);  // and back
  else
    switchAllLetters(k == 12 || k == 14);
  ++step_;
}
