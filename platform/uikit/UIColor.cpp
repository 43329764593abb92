/*
 * Builds colour objects from components and lets them be compared, hashed and printed by value.
 * Each named colour is a new object on every call, so compare with isEqual, not by pointer.
 */
#include "UIColor.h"

#include <cstdio>
#include <functional>

Ref<UIColor> UIColor::colorWithRed_green_blue_alpha(CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  return std::make_shared<UIColor>(CGColor{r, g, b, a});
}
Ref<UIColor> UIColor::colorWithWhite_alpha(CGFloat white, CGFloat alpha) {
  return std::make_shared<UIColor>(CGColor{white, white, white, alpha});
}
Ref<UIColor> UIColor::blackColor() { return colorWithWhite_alpha(0, 1); }
Ref<UIColor> UIColor::whiteColor() { return colorWithWhite_alpha(1, 1); }
Ref<UIColor> UIColor::redColor() { return colorWithRed_green_blue_alpha(1, 0, 0, 1); }
Ref<UIColor> UIColor::darkGrayColor() { return colorWithWhite_alpha(1.0 / 3, 1); }
Ref<UIColor> UIColor::grayColor() { return colorWithWhite_alpha(0.5, 1); }
Ref<UIColor> UIColor::lightGrayColor() { return colorWithWhite_alpha(2.0 / 3, 1); }
Ref<UIColor> UIColor::clearColor() { return colorWithWhite_alpha(0, 0); }

bool UIColor::isEqual(const NSObject& other) const {
  const auto* c = dynamic_cast<const UIColor*>(&other);
  return c && c->color_ == color_;
}

// Must agree with isEqual: equal components give equal hashes. The shifts make position count;
// with a plain xor, opaque red and opaque green would collide.
std::size_t UIColor::hash() const {
  const std::hash<double> h;
  return h(color_.red) ^ (h(color_.green) << 1) ^ (h(color_.blue) << 2) ^ (h(color_.alpha) << 3);
}

// %g keeps six significant digits, so 1.0/3 prints as 0.333333 and two unequal colours can print
// alike.
std::string UIColor::description() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "UIDeviceRGBColorSpace %g %g %g %g", color_.red, color_.green, color_.blue,
                color_.alpha);
  return buf;
}
