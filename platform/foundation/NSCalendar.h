#pragma once
// The Gregorian calendar in the local time zone (the TZ variable or the system's zone), the only
// calendar the game uses. Dates are split and built through the C library's local-time rules, so
// daylight-saving changes are those of the system.
#include <optional>

#include "NSDate.h"
#include "NSDateComponents.h"

class NSCalendar {
 public:
  static NSCalendar currentCalendar() { return NSCalendar(); }

  // The asked-for fields of the date in local time; the others stay undefined. Fractions of a
  // second are dropped (rounded towards the past).
  NSDateComponents components_fromDate(unsigned units, NSDate date) const;
  // The date the fields name in local time. Undefined fields take their smallest value (year 1,
  // month 1, day 1, 00:00:00); out-of-range fields carry over to the next larger one, so day 0
  // is the last day of the month before and hour -1 is 23:00 of the day before. A local time
  // that does not exist (skipped by a change to summer time) moves forward by the gap. nullopt
  // when a field lies beyond ±100,000,000.
  std::optional<NSDate> dateFromComponents(const NSDateComponents& components) const;
};
