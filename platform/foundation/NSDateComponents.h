#pragma once
// Fields of a date in a calendar. A field that was not asked for, or not set, holds
// NSDateComponentUndefined. Fields may lie out of range ("day 32", "hour -1"): the calendar
// carries them over when it builds a date.
#include <climits>

inline constexpr long NSDateComponentUndefined = LONG_MAX;

// Units to ask NSCalendar::components_fromDate for; combine them with '|'.
enum NSCalendarUnit : unsigned {
  NSCalendarUnitYear = 1u << 2,
  NSCalendarUnitMonth = 1u << 3,
  NSCalendarUnitDay = 1u << 4,
  NSCalendarUnitHour = 1u << 5,
  NSCalendarUnitMinute = 1u << 6,
  NSCalendarUnitSecond = 1u << 7,
  NSCalendarUnitWeekday = 1u << 9,
};

struct NSDateComponents {
  long year = NSDateComponentUndefined;
  long month = NSDateComponentUndefined;  // 1 to 12
  long day = NSDateComponentUndefined;    // 1 to 31
  long hour = NSDateComponentUndefined;
  long minute = NSDateComponentUndefined;
  long second = NSDateComponentUndefined;
  long weekday = NSDateComponentUndefined;  // 1 Sunday to 7 Saturday; ignored when building a date
};
