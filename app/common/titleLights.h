#pragma once
// The sign-light show over the title's lamps: a chase out and back and two blinks, twice, one
// step every 0.1 s (3.2 s in all), with the sign's jingle. With `loop` set it runs until stop.
#include <vector>

#include "NSTimer.h"
#include "UIView.h"

class titleLights : public NSObject {
 public:
  // At least six lights, in order; all are hidden at first.
  static Ref<titleLights> initWithArray(std::vector<Ref<UIView>> lights);

  virtual void start();
  void stop();
  void turnOnLetter(int index);
  void switchAllLetters(bool on);
  virtual void onTimer();

  static constexpr int kSteps = 32;
  bool loop = false;

  int step() const { return step_; }
  bool isRunning() const { return timer_ != nullptr; }
  std::string className() const override { return "titleLights"; }

 protected:
  // Restarts the repeating step timer at the interval.
  void schedule(double interval);

  std::vector<Ref<UIView>> lights_;
  Ref<NSTimer> timer_;
  int step_ = 0;
};
