#include "twoplayer/titleLightsChat.h"

namespace {
constexpr double kStepSeconds = 0.15;
constexpr int kLights = 4;
}  // namespace

Ref<titleLightsChat> titleLightsChat::initWithArray(std::vector<Ref<UIView>> lights) {
  auto chase = std::make_shared<titleLightsChat>();
  chase->lights_ = std::move(lights);
  return chase;
}

void titleLightsChat::start() { schedule(kStepSeconds); }

void titleLightsChat::onTimer() {
  if (step_ >= kLights) return stop();
  turnOnLetter(step_);
  ++step_;
}
