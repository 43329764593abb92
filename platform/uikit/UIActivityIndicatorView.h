#pragma once
// A spinning activity indicator (white large style: 37 × 37), turning on the run loop's clock
// while animating; hidden when stopped if told so.
#include "NSRunLoop.h"
#include "UIView.h"

enum UIActivityIndicatorViewStyle {
  UIActivityIndicatorViewStyleWhiteLarge = 0,
  UIActivityIndicatorViewStyleWhite = 1,
  UIActivityIndicatorViewStyleGray = 2,
};

class UIActivityIndicatorView : public UIView {
 public:
  ~UIActivityIndicatorView() override;
  static Ref<UIActivityIndicatorView> initWithActivityIndicatorStyle(UIActivityIndicatorViewStyle style);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // The spoke drawn brightest now (12 spokes).
  int phase() const { return phase_; }
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UIActivityIndicatorView"; }

 private:
  void step();
  UIActivityIndicatorViewStyle style_ = UIActivityIndicatorViewStyleWhiteLarge;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  int phase_ = 0;
  NSRunLoop::Ticket ticket_;
};
