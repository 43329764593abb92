#pragma once
// Counts one label up or down to a target in a fixed number of 1/30 s ticks, optionally with
// the counting loop sound. A counter counts once: callers make a new one for every count.
#include <AL/al.h>

#include "NSTimer.h"
#include "UILabel.h"

class numberAnim : public NSObject {
 public:
  // Starts from the label's text read as a number (0 for no text).
  static Ref<numberAnim> initWithLabel(const Ref<UILabel>& label);

  void animateTo(int target);
  void onTimer();
  void stop();

  float numSteps = 30.0f;
  bool useSound = false;

  float curVal() const { return curVal_; }
  bool isCounting() const { return timer_ != nullptr; }
  std::string className() const override { return "numberAnim"; }

 private:
  Ref<UILabel> numLabel_;
  float curVal_ = 0;
  int target_ = 0;
  float incrementBy_ = 0;
  Ref<NSTimer> timer_;
  ALuint soundRef_ = 0;
};
