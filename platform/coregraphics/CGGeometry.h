#pragma once
// Points, sizes and rectangles in points, as doubles. Several game computations round to
// single precision on purpose; they do so at their call sites.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0, y = 0;
  friend bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
  CGFloat width = 0, height = 0;
  friend bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
  friend bool operator==(const CGRect&, const CGRect&) = default;
};

constexpr CGPoint CGPointZero{};
constexpr CGSize CGSizeZero{};
constexpr CGRect CGRectZero{};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) { return {x, y}; }
constexpr CGSize CGSizeMake(CGFloat w, CGFloat h) { return {w, h}; }
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }

// Every view's move and every frame's redraw goes through these many times over, so they are
// defined here, where the compiler can inline them.

// A rectangle with negative width or height made positive, as the platform does first.
inline CGRect CGRectStandardize(const CGRect& r) {
  CGRect s = r;
  if (s.size.width < 0) { s.origin.x += s.size.width; s.size.width = -s.size.width; }
  if (s.size.height < 0) { s.origin.y += s.size.height; s.size.height = -s.size.height; }
  return s;
}
inline CGFloat CGRectGetMinX(const CGRect& r) { return CGRectStandardize(r).origin.x; }
inline CGFloat CGRectGetMinY(const CGRect& r) { return CGRectStandardize(r).origin.y; }
inline CGFloat CGRectGetMaxX(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.x + s.size.width; }
inline CGFloat CGRectGetMaxY(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.y + s.size.height; }
inline CGFloat CGRectGetMidX(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.x + s.size.width / 2; }
inline CGFloat CGRectGetMidY(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.y + s.size.height / 2; }
inline CGFloat CGRectGetWidth(const CGRect& r) { return std::fabs(r.size.width); }
inline CGFloat CGRectGetHeight(const CGRect& r) { return std::fabs(r.size.height); }

// The null rectangle: what an empty intersection answers.
inline CGRect CGRectNull() {
  constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
  return {{inf, inf}, {0, 0}};
}
inline bool CGRectIsNull(const CGRect& r) { return std::isinf(r.origin.x) || std::isinf(r.origin.y); }
inline bool CGRectIsEmpty(const CGRect& r) { return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0; }

// The smallest integral rectangle holding the rectangle.
inline CGRect CGRectIntegral(const CGRect& r) {
  if (CGRectIsNull(r)) return r;
  const CGRect s = CGRectStandardize(r);
  const CGFloat x0 = std::floor(s.origin.x), y0 = std::floor(s.origin.y);
  const CGFloat x1 = std::ceil(s.origin.x + s.size.width), y1 = std::ceil(s.origin.y + s.size.height);
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// Union ignoring null rectangles; intersection is the null rectangle when they do not meet.
inline CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a)) return CGRectStandardize(b);
  if (CGRectIsNull(b)) return CGRectStandardize(a);
  const CGFloat x0 = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
  const CGFloat y0 = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
  const CGFloat x1 = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
  const CGFloat y1 = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}
inline CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull();
  const CGFloat x0 = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
  const CGFloat y0 = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
  const CGFloat x1 = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
  const CGFloat y1 = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
  if (x1 < x0 || y1 < y0) return CGRectNull();
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}
inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
  const CGRect i = CGRectIntersection(a, b);
  return !CGRectIsNull(i) && i.size.width > 0 && i.size.height > 0;
}
inline bool CGRectContainsPoint(const CGRect& r, const CGPoint& p) {
  return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}
inline bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  return CGRectUnion(outer, inner) == CGRectStandardize(outer);
}
inline CGRect CGRectOffset(const CGRect& r, CGFloat dx, CGFloat dy) {
  return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}
inline CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy) {
  const CGRect s = CGRectStandardize(r);
  const CGRect out{{s.origin.x + dx, s.origin.y + dy}, {s.size.width - 2 * dx, s.size.height - 2 * dy}};
  return (out.size.width < 0 || out.size.height < 0) ? CGRectNull() : out;
}
// Our own, not the platform's: the parts of `outer` round `hole` (a rectangle inside it), the
// full-width bands above and below the hole, then its left and right sides. A part the hole
// leaves no room for has no area; callers skip those.
inline std::array<CGRect, 4> rectsAroundHole(const CGRect& outer, const CGRect& hole) {
  const CGFloat outerMaxX = CGRectGetMaxX(outer), outerMaxY = CGRectGetMaxY(outer);
  const CGFloat holeMaxX = CGRectGetMaxX(hole), holeMaxY = CGRectGetMaxY(hole);
  return {CGRectMake(outer.origin.x, outer.origin.y, outer.size.width, hole.origin.y - outer.origin.y),
          CGRectMake(outer.origin.x, holeMaxY, outer.size.width, outerMaxY - holeMaxY),
          CGRectMake(outer.origin.x, hole.origin.y, hole.origin.x - outer.origin.x, hole.size.height),
          CGRectMake(holeMaxX, hole.origin.y, outerMaxX - holeMaxX, hole.size.height)};
}

// The text form "{{x, y}, {w, h}}", written and read in the C locale whatever the user's
// locale, because saved games store rectangles this way. Reading takes the numbers at single
// precision, as the saved form always has; text that does not parse reads as the zero
// rectangle.
std::string NSStringFromCGRect(const CGRect& r);
CGRect CGRectFromString(const std::string& text);
std::string NSStringFromCGPoint(const CGPoint& p);
std::string NSStringFromCGSize(const CGSize& s);
