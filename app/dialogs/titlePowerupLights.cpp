#include "titlePowerupLights.h"

#include <algorithm>

#include "DialogSound.h"
#include "RandomSource.h"

namespace {
constexpr double kTickSeconds = 0.1;
constexpr double kHopSeconds = 0.1;
constexpr double kPulseSeconds = 1.25;
constexpr int kPhases = 11;
constexpr int kCurveLinear = 3;
constexpr int kPowerupLightsCurveEaseInOut = 0;
}  // namespace

Ref<titlePowerupLights> titlePowerupLights::initWithArray_andButtons_toDest(std::vector<Ref<UIView>> lights,
                                                                           std::vector<Ref<UIView>> buttons,
                                                                           std::vector<CGRect> buttonDest) {
  auto t = std::make_shared<titlePowerupLights>();
  t->lights_ = std::move(lights);
  t->buttons_ = std::move(buttons);
  t->buttonDest_ = std::move(buttonDest);
  t->buttonDest_.resize(t->buttons_.size(), CGRectZero);
  t->switchAllLetters(false);
  return t;
}

void titlePowerupLights::start() {
  cyclesTillEnd_ = kHops;
  shuffleButtons();
  setButtonsTakeInput(false);
  step_ = 0;
  if (timer_) timer_->invalidate();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kTickSeconds, shared_from_this(), [this](NSTimer&) { onTimer(); },
                                                   {}, true);
}

void titlePowerupLights::setButtonsTakeInput(bool on) {
  for (const Ref<UIView>& b : buttons_)
    if (b) b->setUserInteractionEnabled(on);
}

void titlePowerupLights::shuffleButtons() {
  randomDest_.clear();
  for (const Ref<UIView>& b : buttons_) randomDest_.push_back(b ? b->frame() : CGRectZero);
  // A uniform shuffle from the game's own random source (a comparator answering at random is
  // undefined for a sort).
  RandomSource::shuffle(randomDest_.begin(), randomDest_.end());
  const Ref<titlePowerupLights> keep = std::static_pointer_cast<titlePowerupLights>(shared_from_this());
  UIView::beginAnimations_context("", Value());
  UIView::setAnimationCurve(kCurveLinear);
  UIView::setAnimationDuration(kHopSeconds);
  UIView::setAnimationDelegate(keep);
  // Whether another hop follows is settled as this one begins: the hop begun with no cycles left
  // is the last, onto the final frames.
  const bool another = cyclesTillEnd_ > 0;
  UIView::setAnimationDidStop([another](NSObject& d, const std::string&, bool, const Value&) {
    auto* self = dynamic_cast<titlePowerupLights*>(&d);
    if (!self) return;
    if (self->stopped_)
      self->setButtonsTakeInput(true);
    else if (another)
      self->shuffleButtons();
    else
      self->startPulse();
  });
  if (soundRef_ == 0) soundRef_ = dialogsound::playLoop("addScoreLoop.caf");
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]) buttons_[i]->setFrame(cyclesTillEnd_ >= 1 ? randomDest_[i] : buttonDest_[i]);
  UIView::commitAnimations();
  --cyclesTillEnd_;
}

void titlePowerupLights::onTimer() {
  const int phase = step_ % kPhases;
  if (phase <= 3)
    turnOnLetter(phase);
  else if (phase == 4)
    turnOnLetter(1);
  else if (phase == 5)
    turnOnLetter(0);
  else
    switchAllLetters(phase == 7 || phase == 9);
  ++step_;
}

void titlePowerupLights::startPulse() {
  setButtonsTakeInput(true);
  pulsingLights_ = true;
  stop();
  switchAllLetters(true);
  pulseLights();
  // Each fade is its own animation, started every 1.25 s, rather than one chained from the end
  // of the last: so finishing the running animations (a close, a test) never runs forever.
  if (pulseTimer_) pulseTimer_->invalidate();
  pulseTimer_ = NSTimer::scheduledTimerWithTimeInterval(kPulseSeconds, shared_from_this(),
                                                        [this](NSTimer&) { pulseLights(); }, {}, true);
}

void titlePowerupLights::pulseLights() {
  if (!pulsingLights_ || lights_.empty()) return;
  const CGFloat target = lights_.front() && lights_.front()->alpha() > 0 ? 0.0 : 1.0;
  UIView::beginAnimations_context("", Value());
  UIView::setAnimationCurve(kPowerupLightsCurveEaseInOut);
  UIView::setAnimationDuration(kPulseSeconds);
  for (const Ref<UIView>& light : lights_)
    if (light) light->setAlpha(target);
  UIView::commitAnimations();
}

void titlePowerupLights::stop() {
  step_ = 0;
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (soundRef_ != 0) dialogsound::stop(soundRef_);
  soundRef_ = 0;
  switchAllLetters(false);
}

void titlePowerupLights::stopAll() {
  stop();
  pulsingLights_ = false;
  if (pulseTimer_) pulseTimer_->invalidate();
  pulseTimer_.reset();
  // A show stopped while the cards still hop ends with the hop that runs: no pulse starts
  // after the panel is gone.
  stopped_ = true;
}

void titlePowerupLights::turnOnLetter(int index) {
  switchAllLetters(false);
  if (index >= 0 && static_cast<std::size_t>(index) < lights_.size() && lights_[index])
    lights_[index]->setHidden(false);
}

void titlePowerupLights::switchAllLetters(bool on) {
  for (const Ref<UIView>& light : lights_)
    if (light) light->setHidden(!on);
}
