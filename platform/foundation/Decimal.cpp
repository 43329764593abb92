#include "Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
using u128 = unsigned __int128;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Far beyond any exponent that can still land in range, and far from overflowing.
constexpr std::int64_t kExponentCeiling = 1'000'000'000;
}  // namespace

Decimal::Decimal(std::int64_t integer) {
  *this = *fromString(std::to_string(integer));
}

std::optional<Decimal> Decimal::fromString(std::string_view text) {
  std::size_t i = 0;
  Decimal d;
  if (i < text.size() && text[i] == '-') {
    d.negative_ = true;
    ++i;
  }
  // The digits, read into the mantissa until it holds 38 of them; `scale` counts the powers
  // of ten the digits stand above (dropped integer digits) or below (fraction digits read).
  std::int64_t scale = 0;
  int kept = 0;
  int firstDropped = -1;  // the first digit rounded off, when any
  const auto take = [&](char c, bool fraction) {
    const int digit = c - '0';
    if (kept == 0 && digit == 0) {
      if (fraction) --scale;
      return;
    }
    if (kept < kMaxDigits) {
      d.mantissa_ = d.mantissa_ * 10 + static_cast<unsigned>(digit);
      ++kept;
      if (fraction) --scale;
    } else {
      if (firstDropped < 0) firstDropped = digit;
      if (!fraction) ++scale;
    }
  };
  const std::size_t integerStart = i;
  while (i < text.size() && isDigit(text[i])) take(text[i++], false);
  if (i == integerStart) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && isDigit(text[i])) take(text[i++], true);
    if (i == fractionStart) return std::nullopt;
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == exponentStart) return std::nullopt;
    if (minus) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  if (firstDropped >= 5) {
    ++d.mantissa_;
    static const u128 kLimit = [] {
      u128 v = 1;
      for (int n = 0; n < kMaxDigits; ++n) v *= 10;
      return v;
    }();
    if (d.mantissa_ == kLimit) {
      d.mantissa_ /= 10;
      ++scale;
    }
  }
  if (d.mantissa_ == 0) return Decimal();
  std::int64_t power = exponent + scale;
  while (d.mantissa_ % 10 == 0) {
    d.mantissa_ /= 10;
    ++power;
  }
  if (power < kMinExponent || power > kMaxExponent) return std::nullopt;
  d.exponent_ = static_cast<int>(power);
  return d;
}

std::string Decimal::digits() const {
  if (mantissa_ == 0) return "0";
  std::string out;
  for (u128 m = mantissa_; m; m /= 10) out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
  return out;
}

std::string Decimal::stringValue() const {
  std::string s = digits();
  if (exponent_ >= 0) {
    if (mantissa_ != 0) s.append(static_cast<std::size_t>(exponent_), '0');
  } else {
    const long point = static_cast<long>(s.size()) + exponent_;
    // One character, not a one-character string: GCC 12 at -O3 takes the string form's copy for
    // an overlapping one and warns (-Wrestrict, a false positive).
    if (point > 0) s.insert(static_cast<std::size_t>(point), 1, '.');
    else s = "0." + std::string(static_cast<std::size_t>(-point), '0') + s;
  }
  return negative_ ? "-" + s : s;
}

double Decimal::doubleValue() const {
  // The text of digits and exponent, read with correct rounding and whatever the locale.
  const std::string text = digits() + "e" + std::to_string(exponent_);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative_ ? -value : value;
}

std::int64_t Decimal::integerValue() const {
  constexpr u128 kMax = static_cast<u128>(std::numeric_limits<std::int64_t>::max());
  u128 m = mantissa_;
  if (exponent_ < 0) {
    for (int n = 0; n < -exponent_ && m; ++n) m /= 10;
  } else {
    for (int n = 0; n < exponent_ && m <= kMax; ++n) m *= 10;
  }
  if (m > kMax) return negative_ ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  const auto v = static_cast<std::int64_t>(m);
  return negative_ ? -v : v;
}
