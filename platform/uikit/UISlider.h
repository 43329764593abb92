#pragma once
// A horizontal slider: a value between a minimum and a maximum, dragged by its thumb; each
// change by the mouse sends value changed (continuously while dragging, or at the end when
// not continuous). Track images stretch with their caps; the thumb image sits on the value.
#include <map>

#include "UIControl.h"
#include "UIImage.h"

class UISlider : public UIControl {
 public:
  static Ref<UISlider> create(CGRect frame = CGRectZero);

  float value() const { return value_; }
  // Clamped to the range.
  void setValue(float value);
  void setValue_animated(float value, bool) { setValue(value); }
  float minimumValue() const { return min_; }
  void setMinimumValue(float v);
  float maximumValue() const { return max_; }
  void setMaximumValue(float v);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }
  void setThumbImage_forState(const Ref<UIImage>& image, unsigned state);
  void setMinimumTrackImage_forState(const Ref<UIImage>& image, unsigned state);
  void setMaximumTrackImage_forState(const Ref<UIImage>& image, unsigned state);

  // Where the thumb's centre lies for a value, and the value at a point (bounds coordinates).
  CGFloat thumbCentreForValue(float value) const;
  float valueAtPoint(CGPoint point) const;

  void drawContent(CGContextRef context, CGFloat opacity) const override;
  // The thumb may stand taller than the track.
  UIViewContent content() const override;
  std::string className() const override { return "UISlider"; }

 protected:
  void beginTracking(CGPoint p) override;
  void continueTracking(CGPoint p) override;
  void endTracking(CGPoint p) override;

 private:
  CGSize thumbSize() const;
  // Where the thumb draws at the present value (bounds coordinates).
  CGRect thumbRect() const;
  Ref<UIImage> imageFor(const std::map<unsigned, Ref<UIImage>>& images) const;

  float value_ = 0.5f;
  float min_ = 0;
  float max_ = 1;
  bool continuous_ = true;
  bool changed_ = false;
  std::map<unsigned, Ref<UIImage>> thumb_, minTrack_, maxTrack_;
};
