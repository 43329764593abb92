/*
 * Checks that rectangles survive the trip through text, and how rounding, union, intersection and
 * point tests treat edges and the null rectangle.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "CGGeometry.h"

TEST(CGGeometry, RectTextRoundTripsInAnyLocale) {
  // A comma decimal separator must not leak into the saved form.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const CGRect r = CGRectMake(12.5, -3, 100.25, 40);
  EXPECT_EQ(NSStringFromCGRect(r), "{{12.5, -3}, {100.25, 40}}");
  EXPECT_EQ(CGRectFromString(NSStringFromCGRect(r)), r);
  // A null result means the German locale is not installed and nothing changed. The locale belongs
  // to the whole process, so a successful switch is undone for later tests.
  if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(CGGeometry, RectTextReadsSinglePrecisionAndRejectsJunk) {
  EXPECT_EQ(CGRectFromString("{{0.1, 2}, {3, 4}}").origin.x, static_cast<double>(0.1f));
  for (const char* bad : {"", "{{1, 2}, {3}}", "garbage", "{{a, b}, {c, d}}"})
    EXPECT_EQ(CGRectFromString(bad), CGRectZero) << bad;
}

TEST(CGGeometry, IntegralUnionAndIntersection) {
  // The edges are rounded outwards, not the size: x from 0.5 to 2.6 becomes 0 to 3, y from 1.2 to
  // 5.1 becomes 1 to 6.
  EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 1.2, 2.1, 3.9)), CGRectMake(0, 1, 3, 5));
  EXPECT_EQ(CGRectUnion(CGRectMake(0, 0, 1, 1), CGRectMake(2, 2, 1, 1)), CGRectMake(0, 0, 3, 3));
  EXPECT_EQ(CGRectUnion(CGRectNull(), CGRectMake(2, 2, 1, 1)), CGRectMake(2, 2, 1, 1));
  EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectMake(0, 0, 1, 1), CGRectMake(5, 5, 1, 1))));
  EXPECT_TRUE(CGRectContainsPoint(CGRectMake(0, 0, 10, 10), CGPointMake(0, 9.9)));
  // The left edge x = 0 is inside, the right edge x = 10 is not.
  EXPECT_FALSE(CGRectContainsPoint(CGRectMake(0, 0, 10, 10), CGPointMake(10, 5)));
}
