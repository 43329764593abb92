#pragma once
// A colour object as views and controls hold it; two colours are equal when their components
// are (the game compares colours with isEqual:).
#include <string>

#include "CGColor.h"
#include "NSObject.h"

class UIColor : public NSObject {
 public:
  explicit UIColor(const CGColor& c) : color_(c) {}

  static Ref<UIColor> colorWithRed_green_blue_alpha(CGFloat r, CGFloat g, CGFloat b, CGFloat a);
  static Ref<UIColor> colorWithWhite_alpha(CGFloat white, CGFloat alpha);
  static Ref<UIColor> colorWithCGColor(const CGColor& c) { return std::make_shared<UIColor>(c); }
  static Ref<UIColor> blackColor();
  static Ref<UIColor> whiteColor();
  static Ref<UIColor> redColor();
  static Ref<UIColor> darkGrayColor();
  static Ref<UIColor> grayColor();
  static Ref<UIColor> lightGrayColor();
  static Ref<UIColor> clearColor();

  const CGColor& cgColor() const { return color_; }

  std::string className() const override { return "UIColor"; }
  bool isEqual(const NSObject& other) const override;
  std::size_t hash() const override;
  std::string description() const override;

 private:
  CGColor color_;
};
