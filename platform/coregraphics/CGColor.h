#pragma once
// A colour as device RGB components with alpha, each 0–1. The game only ever uses device RGB
// and grey, so there is no colour-space machinery beyond the one constant callers pass.
#include "CGGeometry.h"

struct CGColor {
  CGFloat red = 0, green = 0, blue = 0, alpha = 0;
  friend bool operator==(const CGColor&, const CGColor&) = default;

  bool isClear() const { return alpha <= 0; }
  CGColor withAlpha(CGFloat a) const { return {red, green, blue, a}; }
  // Straight interpolation of every component; t = 0 gives this, 1 gives other.
  CGColor interpolated(const CGColor& other, CGFloat t) const;
};

constexpr CGColor CGColorMake(CGFloat r, CGFloat g, CGFloat b, CGFloat a) { return {r, g, b, a}; }

// Drawing code asks for the device RGB space and passes it back; there is only one.
enum class CGColorSpace { DeviceRGB };
using CGColorSpaceRef = CGColorSpace;
inline CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return CGColorSpace::DeviceRGB; }
inline void CGColorSpaceRelease(CGColorSpaceRef) {}
