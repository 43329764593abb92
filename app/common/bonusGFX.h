#pragma once
// A short-lived bonus picture (points, multipliers, Gigawatts, the new-swap flourish) that rises
// and fades over a word, a tile or a swap counter, then removes itself.
#include "UIImageView.h"

class bonusView;

class bonusGFX : public UIImageView {
 public:
  // The picture of each bonus type; empty for a type without one (9 and anything outside 0–24).
  static std::string imageNameForType(int type);
  // Null for a type without a picture. Halved on the phone layout and the Mac.
  static Ref<bonusGFX> initWithType(int type);

  // Starts the rise after the delay (seconds), from the rectangle's origin.
  void launchFromRect_withDelay_fromView(CGRect rect, float delay, const Ref<bonusView>& from);
  void triggerAnim();
  void stoppedAnim();

  int type() const { return type_; }
  CGRect destRect() const { return destRect_; }
  std::string className() const override { return "bonusGFX"; }

 private:
  int type_ = 0;
  WeakRef<bonusView> superView_;
  CGRect destRect_ = CGRectZero;
  float delay_ = 0;
};
