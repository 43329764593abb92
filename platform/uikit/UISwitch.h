#pragma once
// An on/off switch of the platform's natural size (79 × 27); a click flips it and sends value
// changed.
#include "UIControl.h"

class UISwitch : public UIControl {
 public:
  static Ref<UISwitch> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;
  bool isOn() const { return on_; }
  void setOn(bool on);
  void setOn_animated(bool on, bool) { setOn(on); }
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UISwitch"; }

 protected:
  void endTracking(CGPoint p) override;

 private:
  bool on_ = false;
};
