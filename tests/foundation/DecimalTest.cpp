/*
 * Checks that decimals are read from text by value, within 38 significant digits and a limited
 * exponent, and that they act as numbers once held in a Value. Text that is malformed or out of
 * range gives no decimal at all, while too many digits are only rounded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Decimal.h"
#include "Value.h"

TEST(Decimal, ReadsNumberTextExactlyWithin38DigitsAndTheExponentRange) {
  struct Case {
    const char* text;
    // The range is judged by value, not by the written exponent: "10e127" is 1e128 and refused,
    // while "0.1e128" is 1e127 and accepted below. Zero fits with any exponent.
    const char* value;  // nullptr: no decimal
  };
  // 1e-128, the smallest power of ten accepted: 127 zeros after the point, then the 1.
  const std::string tiny = "0." + std::string(127, '0') + "1";
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"0.5", "0.5"},
      {"1E-7", "0.0000001"},
      {"12.50", "12.5"},
      {"1e2", "100"},
      {"-123.456e1", "-1234.56"},
      {"000.00100", "0.001"},
      {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
      // The 39th digit rounds, half away from zero; the rest is dropped.
      {"123456789012345678901234567890123456785", "123456789012345678901234567890123456790"},
      {"-123456789012345678901234567890123456784999", "-123456789012345678901234567890123456780000"},
      {"999999999999999999999999999999999999999", "1000000000000000000000000000000000000000"},
      {"0.12345678901234567890123456789012345678901", "0.12345678901234567890123456789012345679"},
      {"1e128", nullptr},
      {"10e127", nullptr},
      {"1e-129", nullptr},
      {"0e999", "0"},
      {"1e99999999999999999999999", nullptr},
      {"", nullptr}, {"-", nullptr}, {"1.", nullptr}, {".5", nullptr}, {"+1", nullptr}, {"1e", nullptr},
      {"1e+", nullptr}, {"1x", nullptr}, {"0x10", nullptr}, {"NaN", nullptr}, {" 1", nullptr},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    const auto d = Decimal::fromString(text);
    if (!c.value) {
      EXPECT_FALSE(d) << text;
      continue;
    }
    ASSERT_TRUE(d) << text;
    EXPECT_EQ(d->stringValue(), c.value) << text;
  }
  // The ends of the exponent range.
  for (const char* text : {"1e127", "0.1e128"})
    EXPECT_EQ(Decimal::fromString(text)->stringValue(), "1" + std::string(127, '0')) << text;
  EXPECT_EQ(Decimal::fromString("1e-128")->stringValue(), tiny);
}

TEST(Decimal, ConvertsAndComparesAsANumberApartFromBooleans) {
  EXPECT_EQ(Decimal::fromString("0.1")->doubleValue(), 0.1);
  // Conversion to an integer cuts towards zero; rounding would give -13.
  EXPECT_EQ(Decimal::fromString("-12.9")->integerValue(), -12);
  // Too large for 64 bits, so the result stops at the largest value instead of wrapping.
  EXPECT_EQ(Decimal::fromString("1e30")->integerValue(), std::numeric_limits<std::int64_t>::max());
  // The magnitude of this value is one more than the largest int64, so negating it on the way
  // would overflow.
  EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).integerValue(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(*Decimal::fromString("1.50"), *Decimal::fromString("15e-1"));

  const Value one(*Decimal::fromString("1"));
  EXPECT_TRUE(one.isNumber());
  EXPECT_TRUE(one.isDecimal());
  EXPECT_FALSE(one.isBool());
  EXPECT_EQ(one, Value(1));
  EXPECT_EQ(one.stringValue(), "1");
  EXPECT_EQ(Value(*Decimal::fromString("2.5")).intValue(), 2);
  // Both texts have the same nearest double, so a comparison through doubles would wrongly call
  // them equal.
  EXPECT_NE(Value(*Decimal::fromString("0.1")), Value(*Decimal::fromString("0.10000000000000001")));
  EXPECT_EQ(Value().decimal(), Decimal());
}
