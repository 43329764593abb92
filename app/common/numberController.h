#pragma once
// An odometer over a row of one-character digit labels (index 0 the units): leading zeros dark
// grey, significant digits white (red while the alert is on), counting toward a new value in
// 1/30 s ticks with the counting loop sound.
//
// A count takes one unit a tick below 30, else a run of 1 s (below 250), 2 s (below 5000) or
// maxDuration seconds; a run of t seconds is t / (1/30) ticks in single precision, truncated,
// which falls one short of the exact multiple of 30.
#include <AL/al.h>

#include <vector>

#include "NSTimer.h"
#include "UIColor.h"
#include "UILabel.h"

class numberController : public NSObject {
 public:
  // Absent (null) labels are skipped.
  static Ref<numberController> initWithArray(std::vector<Ref<UILabel>> digits);

  void update(int value) { update_animated(value, true); }
  void update_animated(int value, bool animated);
  void reset();
  void enableAlert(bool on);
  void onTimer();
  void stop();

  // The ticks a count over `distance` units takes with the given longest run.
  static int tickCountFor(int distance, float maxDuration);

  // Seconds of the longest counts: 1.5 on an older machine, else 5.
  float maxDuration;
  bool useSound = true;

  int curVal() const { return curVal_; }
  int targetVal() const { return targetVal_; }
  int increment() const { return increment_; }
  bool isActive() const { return active_; }
  bool isCounting() const { return timer_ != nullptr; }
  std::string className() const override { return "numberController"; }

  numberController();

 private:
  std::vector<Ref<UILabel>> digits_;
  int curVal_ = 0;
  int targetVal_ = 0;
  bool increasing_ = false;
  int increment_ = 1;
  bool active_ = false;
  Ref<UIColor> activeColor_;
  Ref<NSTimer> timer_;
  ALuint soundRef_ = 0;
};
