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

// A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
// overlapping copy there (-Wrestrict, a false positive).
std::string NSStringFromCGPoint(const CGPoint& p) { return '{' + number(p.x) + ", " + number(p.y) + "}"; }
std::string NSStringFromCGSize(const CGSize& s) { return '{' + number(s.width) + ", " + number(s.height) + "}"; }
std::string NSStringFromCGRect(const CGRect& r) {
  return '{' + NSStringFromCGPoint(r.origin) + ", " + NSStringFromCGSize(r.size) + "}";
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
