#pragma once
// The chase of the chat window's four title lights, once per message sent: one light at a time
// every 0.15 s, then all dark; silent, unlike the game's sign.
#include <vector>

#include "common/titleLights.h"

class titleLightsChat : public titleLights {
 public:
  static Ref<titleLightsChat> initWithArray(std::vector<Ref<UIView>> lights);
  std::string className() const override { return "titleLightsChat"; }

  void start() override;
  void onTimer() override;
};
