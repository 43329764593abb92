#pragma once
// A value moving from a start to an end along a curve, for t from 0 to 1.
class SEFloatInterpolator {
 public:
  enum Type { Linear = 0, Smooth = 1, Exponential = 2 };

  SEFloatInterpolator(int interpolationType, float startVal, float endVal)
      : start_(startVal), end_(endVal), interpolationType_(interpolationType) {}

  // The end value for t >= 1 (and for t not a number); an unknown type gives 0 before that.
  float interpolate(float t) const;

  float start() const { return start_; }
  void setStart(float start) { start_ = start; }
  float end() const { return end_; }
  void setEnd(float end) { end_ = end; }
  int interpolationType() const { return interpolationType_; }
  void setInterpolationType(int type) { interpolationType_ = type; }

 private:
  float start_;
  float end_;
  int interpolationType_;
};
