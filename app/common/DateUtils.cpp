/*
 * Builds dates in the current calendar from today's fields and counts whole days between moments.
 */
#include "DateUtils.h"

#include "NSCalendar.h"

namespace {
constexpr double kSecondsPerDay = 86400;

NSDate dateOf(const NSDateComponents& c) {
  // Fields come from today's date, so the calendar always has a date for them.
  return NSCalendar::currentCalendar().dateFromComponents(c).value_or(NSDate::date());
}

NSDateComponents today() {
  return NSCalendar::currentCalendar().components_fromDate(NSCalendarUnitYear | NSCalendarUnitMonth | NSCalendarUnitDay,
                                                           NSDate::date());
}
}  // namespace

NSDate getDateFor(int year, int month, int day) {
  NSDateComponents c = today();
  c.year = year;
  c.month = month;
  c.day = day;
  c.hour = c.minute = c.second = 0;
  return dateOf(c);
}

NSDate getDateDaysFromNow(int days, int hour, int minute) {
  NSDateComponents c = today();
  // The day may run past the month's end: January 30 plus 3 is day 33, which the calendar carries
  // over to February 2.
  c.day += days;
  c.hour = hour;
  c.minute = minute;
  c.second = 0;
  return dateOf(c);
}

// Counts full 24-hour spans, not calendar days: 36 hours give 1, and a future date gives zero or
// less.
int getNumberOfDaysSince(NSDate date) { return static_cast<int>(NSDate::date().timeIntervalSinceDate(date) / kSecondsPerDay); }

int getNumberOfDaysBetween(NSDate a, NSDate b) { return static_cast<int>(a.timeIntervalSinceDate(b) / kSecondsPerDay); }
