#pragma once
// Points, sizes and rectangles in points, as doubles. Several game computations round to
// single precision on purpose; they do so at their call sites.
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

CGFloat CGRectGetMinX(const CGRect& r);
CGFloat CGRectGetMinY(const CGRect& r);
CGFloat CGRectGetMaxX(const CGRect& r);
CGFloat CGRectGetMaxY(const CGRect& r);
CGFloat CGRectGetMidX(const CGRect& r);
CGFloat CGRectGetMidY(const CGRect& r);
CGFloat CGRectGetWidth(const CGRect& r);
CGFloat CGRectGetHeight(const CGRect& r);
// A rectangle with negative width or height made positive, as the platform does first.
CGRect CGRectStandardize(const CGRect& r);
bool CGRectIsEmpty(const CGRect& r);
bool CGRectIsNull(const CGRect& r);
// The smallest integral rectangle holding the rectangle.
CGRect CGRectIntegral(const CGRect& r);
// Union ignoring null rectangles; intersection is the null rectangle when they do not meet.
CGRect CGRectUnion(const CGRect& a, const CGRect& b);
CGRect CGRectIntersection(const CGRect& a, const CGRect& b);
bool CGRectIntersectsRect(const CGRect& a, const CGRect& b);
bool CGRectContainsPoint(const CGRect& r, const CGPoint& p);
bool CGRectContainsRect(const CGRect& outer, const CGRect& inner);
CGRect CGRectOffset(const CGRect& r, CGFloat dx, CGFloat dy);
CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy);
// The null rectangle: what an empty intersection answers.
CGRect CGRectNull();

// The text form "{{x, y}, {w, h}}", written and read in the C locale whatever the user's
// locale, because saved games store rectangles this way. Reading takes the numbers at single
// precision, as the saved form always has; text that does not parse reads as the zero
// rectangle.
std::string NSStringFromCGRect(const CGRect& r);
CGRect CGRectFromString(const std::string& text);
std::string NSStringFromCGPoint(const CGPoint& p);
std::string NSStringFromCGSize(const CGSize& s);
