/*
 * Filters what is typed into the tuning fields, reads the finished text as a number and formats
 * numbers back into text. Reading takes the leading number and ignores what follows it, and
 * results are saturated before they are narrowed, so that a huge entry never reaches an undefined
 * conversion.
 */
#include "TuningNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "UIFont.h"
#include "UILabel.h"

namespace TuningNumbers {

bool editAccepted(std::string_view allowed, const std::string& textBefore, const std::string& replacement) {
  // Looks at the text before the edit: with "1.5" in the field, a further "." is refused.
  const bool pointTaken = textBefore.find('.') != std::string::npos;
  for (char c : replacement) {
    if (c == '.' && pointTaken) return false;
    if (allowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

float leadingFloat(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // strtod leaves end at begin when it converts nothing, as for an empty text or a lone "-".
  if (end == begin || std::isnan(v)) return 0;
  // Beyond the float range the conversion is undefined; the largest float stands in.
  constexpr double fmax = std::numeric_limits<float>::max();
  return static_cast<float>(std::fmax(-fmax, std::fmin(fmax, v)));
}

int leadingInt(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long long v = std::strtoll(begin, &end, 10);  // saturates at the 64-bit range itself
  if (end == begin) return 0;
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int truncated(double v) {
  if (std::isnan(v)) return 0;
  // Both limits are exact in a double, so the final cast sees only values strictly between them.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (v <= lo) return std::numeric_limits<int>::min();
  if (v >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

std::string formatInt(int v) { return std::to_string(v); }

std::string formatFloat(const char* format, double v) {
  // Longer output is cut to 63 characters plus the terminator.
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

Ref<UILabel> makeLabel(CGRect frame, const std::string& text, bool rightAligned) {
  auto label = UILabel::create(frame);
  label->setFont(UIFont::systemFontOfSize(14));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(rightAligned ? UITextAlignmentRight : UITextAlignmentLeft);
  label->setText(text);
  return label;
}

}  // namespace TuningNumbers
