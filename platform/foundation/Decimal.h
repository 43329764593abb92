#pragma once
// A decimal number as the platform's decimal numbers hold it: up to 38 significant digits and
// a power of ten from -128 to 127. It is made from a number's text with decimal arithmetic, so
// "0.1" is exactly one tenth; digits beyond the 38th are rounded off (half away from zero).
// Values are kept in one form (no trailing zeros in the digits; zero is +0 × 10^0), so equal
// numbers compare equal whatever text they came from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Decimal {
 public:
  static constexpr int kMaxDigits = 38;
  static constexpr int kMinExponent = -128;
  static constexpr int kMaxExponent = 127;

  Decimal() = default;
  explicit Decimal(std::int64_t integer);
  // Reads [-]digits[.digits][(e|E)[+|-]digits]; none for any other text, and none when the
  // number's power of ten lies outside the range after rounding.
  static std::optional<Decimal> fromString(std::string_view text);

  bool isNegative() const { return negative_; }
  bool isZero() const { return mantissa_ == 0; }
  int exponent() const { return exponent_; }
  // The significant digits, without trailing zeros ("0" for zero).
  std::string digits() const;

  // Plain notation, never an exponent: "-12.5", "0.0000001", "100000000000000000000".
  std::string stringValue() const;
  double doubleValue() const;
  // Toward zero, clamped to the 64-bit range.
  std::int64_t integerValue() const;

  friend bool operator==(const Decimal&, const Decimal&) = default;

 private:
  bool negative_ = false;
  unsigned __int128 mantissa_ = 0;
  int exponent_ = 0;
};
