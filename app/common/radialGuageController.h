#pragma once
// A dial gauge shown as one of 20 numbered pictures ("<fileRoot>01.png" … "20.png") in an image
// view: the picture number falls as the value rises toward the maximum, and at or above it
// the dial is hidden. It can hold the full picture (maxed out) and blink it.
#include <string>

#include "UIImageView.h"

class radialGuageController : public NSObject {
 public:
  // Starts hidden (reset to -1).
  static Ref<radialGuageController> initWithImg_fileRoot_maxAngle(const Ref<UIImageView>& imageView,
                                                                  const std::string& fileRoot, float maxAngle);

  void resetDial(float maximum);
  void update(float value);
  void maxOut(bool on);
  // Holds the full picture and blinks it until the next reset.
  void goBerserk();
  void pulseLight();

  // The picture number for a value, 0 for none (hidden).
  static int imageIndexFor(float value, float maximum);

  float curVal() const { return curVal_; }
  float maxVal() const { return maxVal_; }
  bool isMaxedOut() const { return maxedOut_; }
  int numPulses() const { return numPulses_; }
  float maxAngle() const { return maxAngle_; }
  std::string className() const override { return "radialGuageController"; }

 private:
  WeakRef<UIImageView> imgView_;
  std::string fileRoot_;
  float maxAngle_ = 0;
  float maxVal_ = 0;
  float curVal_ = 0;
  bool maxedOut_ = false;
  int numPulses_ = 0;
};
