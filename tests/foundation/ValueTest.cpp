/*
 * Checks that a Value read as a kind it does not hold answers zero, empty or null rather than
 * failing, and how numbers, text and dictionary keys convert and compare.
 */
#include <gtest/gtest.h>

#include "Value.h"

TEST(Value, WrongKindAnswersZeroLikeAMessageToNil) {
  const Value none;
  const Value text("hello");
  EXPECT_EQ(none.intValue(), 0);
  EXPECT_FALSE(none.boolValue());
  EXPECT_EQ(text.array().size(), 0u);
  EXPECT_TRUE(text["key"].isNull());
  EXPECT_TRUE(Value(Array{1, 2}).objectAtIndex(5).isNull());
  EXPECT_EQ(none.object(), nullptr);
}

TEST(Value, NumbersConvertAndCompareAcrossKinds) {
  // Text converts by its leading number, after any spaces: " -3.5x" gives -3.5, cut toward zero to
  // -3 as an int; "abc" has none and gives 0.
  struct Case {
    Value v;
    int i;
    double d;
    std::string s;
  } cases[] = {
      {Value(true), 1, 1.0, "1"},     {Value(42), 42, 42.0, "42"},      {Value(0.5), 0, 0.5, "0.5"},
      {Value("12abc"), 12, 12.0, "12abc"}, {Value(" -3.5x"), -3, -3.5, " -3.5x"}, {Value("abc"), 0, 0.0, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.intValue(), c.i) << c.v.description();
    EXPECT_DOUBLE_EQ(c.v.doubleValue(), c.d) << c.v.description();
    EXPECT_EQ(c.v.stringValue(), c.s);
  }
  EXPECT_EQ(Value(1), Value(true));
  EXPECT_EQ(Value(2), Value(2.0));
  // Equality does not convert text, though intValue does.
  EXPECT_NE(Value(2), Value("2"));
  // 32-bit truncation, as an archived 64-bit integer read into an int field.
  EXPECT_EQ(Value(std::int64_t{0x100000005}).intValue(), 5);
}

TEST(Value, DictionariesTakeNumberKeysAndNullRemoves) {
  Value d;
  d.setObjectForKey("a", 1);
  d.setObjectForKey("b", "one");
  EXPECT_EQ(d[1].string(), "a");
  EXPECT_EQ(d[1.0].string(), "a");  // equal numbers are one key
  // Setting null drops key 1 whole, leaving "b" alone.
  d.setObjectForKey(Value(), 1);
  EXPECT_EQ(d.count(), 1u);
  // Two trees built apart are equal: nested containers compare by content, not identity.
  Value nested(Dictionary{{"list", Array{1, "x", Data{1, 2}}}});
  EXPECT_EQ(nested, Value(Dictionary{{"list", Array{1, "x", Data{1, 2}}}}));
}
