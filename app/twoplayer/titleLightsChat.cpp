/*
 * Each timer tick lights the light at step_ and moves on; the tick that finds step_ at 4 stops the
 * chase instead.
 */
#include "twoplayer/titleLightsChat.h"

namespace {
constexpr double kChatLightsStepSeconds = 0.15;
constexpr int kLights = 4;
}  // namespace

Ref<titleLightsChat> titleLightsChat::initWithArray(std::vector<Ref<UIView>> lights) {
  auto chase = std::make_shared<titleLightsChat>();
  chase->lights_ = std::move(lights);
  return chase;
}

void titleLightsChat::start() { schedule(kChatLightsStepSeconds); }

void titleLightsChat::onTimer() {
  if (step_ >= kLights) return stop();
  turnOnLetter(step_);
  ++step_;
}
