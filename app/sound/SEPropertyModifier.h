#pragma once
// Moves one float property of a target from a start value to an end value along an
// interpolation curve, driven by whoever calls modify() with the elapsed fraction of a duration.
// The concrete modifiers (faders, panner, pitch bender) are SETargetModifier instances.
#include <functional>
#include <utility>

#include "Ref.h"
#include "SEFloatInterpolator.h"

class SEPropertyModifier {
 public:
  SEPropertyModifier(int interpolationType, float startVal, float endVal)
      : startValue_(startVal), endValue_(endVal), interpolator_(interpolationType, startVal, endVal) {}
  virtual ~SEPropertyModifier() = default;

  // Below 1 the property takes the interpolated value; from 1 on it takes the end value, and
  // the target is stopped when asked to be.
  void modify(float t);

  float startValue() const { return startValue_; }
  void setStartValue(float value);
  float endValue() const { return endValue_; }
  void setEndValue(float value);
  int interpolationType() const { return interpolator_.interpolationType(); }
  void setInterpolationType(int type) { interpolator_.setInterpolationType(type); }
  bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
  void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }

  // The class of target the modifier is meant for; creation does not test it.
  virtual const char* allowableType() const { return "NSObject"; }

 protected:
  virtual void setTargetProperty(float) {}
  virtual float getTargetProperty() const { return 0.0f; }
  virtual void stopTarget() {}

 private:
  float startValue_;
  float endValue_;
  SEFloatInterpolator interpolator_;
  bool stopTargetWhenComplete_ = false;
};

// A modifier of one property of a typed target: Get and Set name the property's accessors, Stop
// the target's stop operation.
template <class Target, auto Get, auto Set, auto Stop, const char* TypeName>
class SETargetModifier final : public SEPropertyModifier {
 public:
  SETargetModifier(Ref<Target> target, int interpolationType, float startVal, float endVal)
      : SEPropertyModifier(interpolationType, startVal, endVal), target_(std::move(target)) {}

  const Ref<Target>& target() const { return target_; }
  const char* allowableType() const override { return TypeName; }

 protected:
  void setTargetProperty(float value) override {
    if (target_) std::invoke(Set, *target_, value);
  }
  float getTargetProperty() const override { return target_ ? std::invoke(Get, *target_) : 0.0f; }
  void stopTarget() override {
    if (target_) std::invoke(Stop, *target_);
  }

 private:
  Ref<Target> target_;
};
