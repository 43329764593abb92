/*
 * Turns loosely typed stored values into 32-bit integers and string lists, with an empty optional
 * for what cannot be read. number() chooses the reading by the value's kind, and balance() adds an
 * upper limit to its result. Numeric results pass through clamp32, so an oversized figure ends at
 * the nearest 32-bit limit instead of wrapping.
 */
#include "economy/EconomyValues.h"

#include <cctype>
#include <limits>

#include "NSLog.h"

namespace {
int clamp32(std::int64_t n) {
  if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(n);
}

// The leading integer of the text, if it starts (after blanks) with one.
std::optional<int> parseLeading(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // A digit must follow the sign directly: "-12x" gives -12, while "- 5" and a lone "-" give none.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  std::int64_t n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Past the 32-bit range the exact figure no longer matters: it clamps.
    if (n < (std::int64_t{1} << 40)) n = n * 10 + (text[i] - '0');
  }
  return clamp32(negative ? -n : n);
}
}  // namespace

namespace EconomyValues {
std::optional<int> number(const Value& value) {
  if (value.isReal()) {
    // Held to a range that converts safely before the 32-bit clamp.
    const double d = value.doubleValue();
    // NaN is the one value unequal to itself; it would slip through both comparisons below and
    // reach the integer cast.
    if (!(d == d)) return std::nullopt;
    // The 1e12 bound still lies outside the 32-bit range, so clamp32 has the last word: 5e15
    // becomes 1e12, then 2147483647.
    return clamp32(static_cast<std::int64_t>(d > 1e12 ? 1e12 : d < -1e12 ? -1e12 : d));
  }
  if (value.isNumber()) return clamp32(value.integerValue());
  if (value.isString()) return parseLeading(value.string());
  return std::nullopt;
}

int leadingInteger(const std::string& text) { return parseLeading(text).value_or(0); }

std::optional<std::vector<std::string>> stringList(const Value& value) {
  if (!value.isArray()) return std::nullopt;
  std::vector<std::string> strings;
  for (const Value& entry : value.array())
    if (entry.isString()) strings.push_back(entry.string());
  return strings;
}

Value arrayOf(const std::vector<std::string>& strings) {
  Array array;
  array.reserve(strings.size());
  for (const std::string& s : strings) array.emplace_back(s);
  return Value(std::move(array));
}

int clampedSum(std::int64_t a, std::int64_t b) { return clamp32(a + b); }

std::optional<int> balance(const Value& value) {
  const std::optional<int> stored = number(value);
  // Absent and negative balances pass through unchanged, and exactly 1,000,000,000 is still
  // accepted.
  if (!stored || *stored <= kMaximumBalance) return stored;
  NSLog("A stored balance of %d Gigawatts is more than play and purchases reach: it is not taken", *stored);
  return std::nullopt;
}
}  // namespace EconomyValues
