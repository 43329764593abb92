#include "CGGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Shortest text that reads back as the same double, always with '.'.
std::string number(CGFloat v) {
  char buf[40];
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    for (char* c = buf; *c; ++c)
      if (*c == ',') *c = '.';
    double back = 0;
    std::sscanf(buf, "%lf", &back);
    if (back == v) break;
  }
  return buf;
}

// A float in the C locale: optional sign, digits, fraction, exponent.
bool readFloat(const char*& p, float& out) {
  while (*p == ' ') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  while (*p >= '0' && *p <= '9') { ++p; digits = true; }
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') { ++p; digits = true; }
  }
  if (!digits) return false;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      while (*q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  // Build the number by hand so that the user's locale never changes the decimal point.
  std::string text(start, p);
  double sign = 1, whole = 0, scale = 0.1;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) whole += (text[i] - '0') * scale;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    int esign = 1, e = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) esign = text[i++] == '-' ? -1 : 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && e < 10000; ++i) e = e * 10 + (text[i] - '0');
    whole *= std::pow(10.0, esign * e);
  }
  out = static_cast<float>(sign * whole);
  return true;
}

bool expect(const char*& p, const char* literal) {
  for (; *literal; ++literal) {
    if (*literal == ' ') {
      while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
      continue;
    }
    while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
    if (*p != *literal) return false;
    ++p;
  }
  return true;
}
}  // namespace

CGFloat CGRectGetMinX(const CGRect& r) { return CGRectStandardize(r).origin.x; }
CGFloat CGRectGetMinY(const CGRect& r) { return CGRectStandardize(r).origin.y; }
CGFloat CGRectGetMaxX(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.x + s.size.width; }
CGFloat CGRectGetMaxY(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.y + s.size.height; }
CGFloat CGRectGetMidX(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.x + s.size.width / 2; }
CGFloat CGRectGetMidY(const CGRect& r) { const auto s = CGRectStandardize(r); return s.origin.y + s.size.height / 2; }
CGFloat CGRectGetWidth(const CGRect& r) { return std::fabs(r.size.width); }
CGFloat CGRectGetHeight(const CGRect& r) { return std::fabs(r.size.height); }

CGRect CGRectStandardize(const CGRect& r) {
  CGRect s = r;
  if (s.size.width < 0) { s.origin.x += s.size.width; s.size.width = -s.size.width; }
  if (s.size.height < 0) { s.origin.y += s.size.height; s.size.height = -s.size.height; }
  return s;
}

CGRect CGRectNull() {
  const CGFloat inf = std::numeric_limits<CGFloat>::infinity();
  return {{inf, inf}, {0, 0}};
}

bool CGRectIsNull(const CGRect& r) { return std::isinf(r.origin.x) || std::isinf(r.origin.y); }
bool CGRectIsEmpty(const CGRect& r) { return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0; }

CGRect CGRectIntegral(const CGRect& r) {
  if (CGRectIsNull(r)) return r;
  const CGRect s = CGRectStandardize(r);
  const CGFloat x0 = std::floor(s.origin.x), y0 = std::floor(s.origin.y);
  const CGFloat x1 = std::ceil(s.origin.x + s.size.width), y1 = std::ceil(s.origin.y + s.size.height);
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a)) return CGRectStandardize(b);
  if (CGRectIsNull(b)) return CGRectStandardize(a);
  const CGFloat x0 = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
  const CGFloat y0 = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
  const CGFloat x1 = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
  const CGFloat y1 = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull();
  const CGFloat x0 = std::max(CGRectGetMinX(a), CGRectGetMinX(b));
  const CGFloat y0 = std::max(CGRectGetMinY(a), CGRectGetMinY(b));
  const CGFloat x1 = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
  const CGFloat y1 = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
  if (x1 < x0 || y1 < y0) return CGRectNull();
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
  const CGRect i = CGRectIntersection(a, b);
  return !CGRectIsNull(i) && i.size.width > 0 && i.size.height > 0;
}

bool CGRectContainsPoint(const CGRect& r, const CGPoint& p) {
  return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  return CGRectUnion(outer, inner) == CGRectStandardize(outer);
}

CGRect CGRectOffset(const CGRect& r, CGFloat dx, CGFloat dy) {
  return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}

CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy) {
  const CGRect s = CGRectStandardize(r);
  const CGRect out{{s.origin.x + dx, s.origin.y + dy}, {s.size.width - 2 * dx, s.size.height - 2 * dy}};
  return (out.size.width < 0 || out.size.height < 0) ? CGRectNull() : out;
}

std::string NSStringFromCGPoint(const CGPoint& p) { return "{" + number(p.x) + ", " + number(p.y) + "}"; }
std::string NSStringFromCGSize(const CGSize& s) { return "{" + number(s.width) + ", " + number(s.height) + "}"; }
std::string NSStringFromCGRect(const CGRect& r) {
  return "{" + NSStringFromCGPoint(r.origin) + ", " + NSStringFromCGSize(r.size) + "}";
}

CGRect CGRectFromString(const std::string& text) {
  const char* p = text.c_str();
  float v[4];
  if (!expect(p, "{{") || !readFloat(p, v[0]) || !expect(p, ",") || !readFloat(p, v[1]) || !expect(p, "}") ||
      !expect(p, ",") || !expect(p, "{") || !readFloat(p, v[2]) || !expect(p, ",") || !readFloat(p, v[3]) ||
      !expect(p, "}}"))
    return CGRectZero;
  return CGRectMake(v[0], v[1], v[2], v[3]);
}
