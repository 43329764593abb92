/*
 * Checks the conversions between instants and calendar fields, the ISO 8601 texts of dates, and
 * the writing of numbers. Calendar tests run in a fixed zone with summer time, and their expected
 * instants come from utc(), which does not go through the calendar under test. The formatter tests
 * set the locale instead, because the grouping of digits depends on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "../ScopedEnvironment.h"
#include "ISO8601.h"
#include "NSCalendar.h"
#include "NSNumberFormatter.h"

namespace {

// Central European time, written as a rule so that no zone database is needed: UTC+1, and
// UTC+2 from the last Sunday of March, 02:00, to the last Sunday of October, 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// timegm reads the fields as UTC whatever TZ says. tm counts years from 1900 and months from 0, so
// April 2012 is stored as 112 and 3.
NSDate utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return NSDate::dateWithTimeIntervalSince1970(static_cast<double>(timegm(&fields)));
}

// Values are passed on unchecked, so a test can ask for day 0 or month 13. Time fields left out
// are 0 here, not undefined.
NSDateComponents components(long year, long month, long day, long hour = 0, long minute = 0, long second = 0) {
  NSDateComponents c;
  c.year = year, c.month = month, c.day = day, c.hour = hour, c.minute = minute, c.second = second;
  return c;
}

constexpr unsigned kAllUnits = NSCalendarUnitYear | NSCalendarUnitMonth | NSCalendarUnitDay | NSCalendarUnitHour |
                               NSCalendarUnitMinute | NSCalendarUnitSecond | NSCalendarUnitWeekday;

class CalendarTest : public testing::Test {
 protected:
  // Has to stay above calendar_: members are built in order of declaration, so the zone is set
  // before the calendar is made and restored after it is gone.
  ScopedEnvironment zone_{"TZ", kCentralEurope};
  NSCalendar calendar_ = NSCalendar::currentCalendar();
};

}  // namespace

TEST_F(CalendarTest, SplitsADateInLocalTime) {
  // 2012-04-19 08:20:30.75 UTC is 10:20:30 summer time, a Thursday.
  const NSDateComponents c = calendar_.components_fromDate(kAllUnits, utc(2012, 4, 19, 8, 20, 30).dateByAddingTimeInterval(0.75));
  EXPECT_EQ(c.year, 2012);
  EXPECT_EQ(c.month, 4);
  EXPECT_EQ(c.day, 19);
  EXPECT_EQ(c.hour, 10);
  EXPECT_EQ(c.minute, 20);
  EXPECT_EQ(c.second, 30);
  // Weekdays count from Sunday as 1, so Thursday is 5.
  EXPECT_EQ(c.weekday, 5);

  // Only the units asked for are filled, and the rest stay undefined instead of 0. Noon UTC in
  // January is 13:00 here.
  const NSDateComponents some = calendar_.components_fromDate(NSCalendarUnitHour, utc(2012, 1, 1, 12));
  EXPECT_EQ(some.hour, 13);
  EXPECT_EQ(some.year, NSDateComponentUndefined);
  EXPECT_EQ(some.minute, NSDateComponentUndefined);
}

TEST_F(CalendarTest, BuildsDatesAndCarriesOutOfRangeFields) {
  // The fields are local time and the expected dates UTC: midnight is 22:00 of the day before in
  // April and 23:00 in January. Day 19 + 30 is 49 April, which carries to 19 May. The missing
  // 02:30 is read with the winter offset, giving 01:30 UTC, or 03:30 by the local clock.
  struct Case {
    NSDateComponents fields;
    NSDate expected;
  } cases[] = {
      {components(2012, 4, 19), utc(2012, 4, 18, 22)},
      {components(2012, 1, 19), utc(2012, 1, 18, 23)},
      // An hour of -1 is 23:00 of the day before.
      {components(2012, 4, 19, -1, 30), utc(2012, 4, 18, 21, 30)},
      {components(2012, 4, 0), utc(2012, 3, 30, 22)},   // day 0: the last of March
      {components(2012, 1, 32), utc(2012, 1, 31, 23)},  // 1 February
      {components(2012, 13, 1), utc(2012, 12, 31, 23)},
      {components(2013, 2, 29), utc(2013, 2, 28, 23)},  // 1 March of a common year
      {components(2012, 4, 19, 10, 60, 0), utc(2012, 4, 19, 9)},
      {components(2012, 4, 19 + 30), utc(2012, 5, 18, 22)},
      // 02:30 does not exist on the day summer time starts: it moves forward by the gap.
      {components(2012, 3, 25, 2, 30), utc(2012, 3, 25, 1, 30)},
  };
  for (const auto& c : cases) {
    const std::optional<NSDate> date = calendar_.dateFromComponents(c.fields);
    ASSERT_TRUE(date) << c.fields.year << "-" << c.fields.month << "-" << c.fields.day;
    // Compared as text so that a failure shows readable dates.
    EXPECT_EQ(ISO8601::stringFromDate(*date), ISO8601::stringFromDate(c.expected));
  }

  // Fields left undefined take their first value, so the year alone means 1 January, 00:00 local
  // time.
  NSDateComponents onlyYear;
  onlyYear.year = 2012;
  EXPECT_EQ(calendar_.dateFromComponents(onlyYear), utc(2011, 12, 31, 23));
  // Carrying has a limit: a billion seconds is refused with no date, where 60 minutes above simply
  // became the next hour.
  EXPECT_FALSE(calendar_.dateFromComponents(components(2012, 1, 1, 0, 0, 1000000000)));
}

TEST_F(CalendarTest, ComponentsRoundTrip) {
  // Chosen at turning points: 01:00 UTC on 25 March is the first instant of summer time, the 1999
  // date is already in 2000 locally, and the 2038 date is one second past what a signed 32-bit
  // time can hold. The repeated hour in October is left out, since its fields name two instants.
  for (const NSDate date : {utc(2012, 4, 19, 8, 20, 30), utc(2012, 3, 25, 1, 0, 0), utc(1999, 12, 31, 23, 59, 59),
                            utc(2038, 1, 19, 3, 14, 8)}) {
    const NSDateComponents c = calendar_.components_fromDate(kAllUnits, date);
    EXPECT_EQ(calendar_.dateFromComponents(c), date) << ISO8601::stringFromDate(date);
  }
}

TEST(Date, ComparesInTimeOrder) {
  const NSDate early(10), late(20);
  EXPECT_EQ(early.compare(late), NSOrderedAscending);
  EXPECT_EQ(late.compare(early), NSOrderedDescending);
  EXPECT_EQ(early.compare(NSDate(10)), NSOrderedSame);
  EXPECT_TRUE(early.isEqual(NSDate(10)));
  EXPECT_FALSE(early.isEqual(late));
}

TEST(ISO8601Dates, ReadTheZoneOffsetsWebServicesWrite) {
  const NSDate instant = utc(2012, 4, 19, 8, 20, 30);
  // The offset is subtracted to reach UTC: 10:20:30 at +02:00 and 03:20:30 at -0500 are both
  // 08:20:30. Month 13 gives no date here, whereas the calendar carries it. The last text needs
  // its explicit length to keep the zero byte inside it.
  struct Case {
    std::string text;
    std::optional<NSDate> date;
  } cases[] = {
      {"2012-04-19T10:20:30+02:00", instant},
      {"2012-04-19T08:20:30Z", instant},
      {"2012-04-19T10:20:30+0200", instant},
      {"2012-04-19T03:20:30-0500", instant},
      {"2012-04-19T08:20:30+0000 and more", instant},  // read to the 24th character
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"2012-04-19", std::nullopt},
      {"2012-04-19T08:20:30", std::nullopt},             // no zone
      {"2012-13-19T08:20:30Z", std::nullopt},
      {"2012-04-19T10:20:30.123+02:00", std::nullopt},  // fractions are not read
      {std::string("2012-04-19T08:20:30\0Z", 21), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ISO8601::dateFromString(c.text), c.date) << c.text;
}

TEST(ISO8601Dates, WriteUtcAndReadBack) {
  EXPECT_EQ(ISO8601::stringFromDate(NSDate(0)), "2001-01-01T00:00:00Z");
  // Half a second before the reference date is written as the second it falls in, 23:59:59, so
  // fractions round down even below zero.
  EXPECT_EQ(ISO8601::stringFromDate(NSDate(-0.5)), "2000-12-31T23:59:59Z");
  EXPECT_EQ(ISO8601::stringFromDate(NSDate(std::numeric_limits<double>::quiet_NaN())), "");
  for (const NSDate date : {utc(2012, 4, 19, 8, 20, 30), utc(1970, 1, 1), utc(2099, 12, 31, 23, 59, 59)})
    EXPECT_EQ(ISO8601::dateFromString(ISO8601::stringFromDate(date)), date);
}

TEST(NumberFormatter, WritesWholeAmountsGroupedWithoutSymbol) {
  // The "C" locale has no grouping of its own; the formatter then groups as English does.
  const ScopedEnvironment locale("LC_ALL", "C");
  NSNumberFormatter formatter;
  formatter.setNumberStyle(NSNumberFormatterCurrencyStyle);
  formatter.setCurrencySymbol("");
  formatter.setMaximumFractionDigits(0);
  // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A negative amount that
  // rounds to zero loses its sign, so -0.4 is "0".
  struct Case {
    double number;
    std::string text;
  } cases[] = {
      {1500, "1,500"}, {0, "0"},       {999, "999"},     {1000, "1,000"}, {1234567, "1,234,567"},
      {-1500, "-1,500"}, {2.5, "2"},   {3.5, "4"},       {-0.4, "0"},     {1e15, "1,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatter.stringFromNumber(c.number), c.text) << c.number;

  formatter.setGroupingSeparator(".");
  EXPECT_EQ(formatter.stringFromNumber(1234567), "1.234.567");
}

TEST(NumberFormatter, CurrencyStyleKeepsTwoFractionDigitsUntilToldOtherwise) {
  const ScopedEnvironment locale("LC_ALL", "C");
  NSNumberFormatter formatter;
  EXPECT_EQ(formatter.stringFromNumber(1234.5), "1234");  // ties to even, no grouping without a style
  formatter.setNumberStyle(NSNumberFormatterCurrencyStyle);
  formatter.setCurrencySymbol("");
  EXPECT_EQ(formatter.stringFromNumber(1500), "1,500.00");
  // 0.125 is exact in binary and so a true tie, which goes to the even digit 2.
  EXPECT_EQ(formatter.stringFromNumber(0.125), "0.12");
  formatter.setNumberStyle(NSNumberFormatterDecimalStyle);
  EXPECT_EQ(formatter.stringFromNumber(1500.25), "1,500.25");
}
