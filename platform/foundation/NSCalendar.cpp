#include "NSCalendar.h"

#include <cmath>
#include <ctime>

namespace {

// Fields beyond this are no date the game means; it also keeps year - 1900 inside an int.
constexpr long kFieldLimit = 100000000;

// Writes the field, or its smallest value when undefined; false when it is out of all reason.
bool field(long value, long smallest, int offset, int& out) {
  if (value == NSDateComponentUndefined) value = smallest;
  if (value < -kFieldLimit || value > kFieldLimit) return false;
  out = static_cast<int>(value) - offset;
  return true;
}

}  // namespace

NSDateComponents NSCalendar::components_fromDate(unsigned units, NSDate date) const {
  NSDateComponents components;
  const double since1970 = std::floor(date.timeIntervalSince1970());
  // Beyond ±2^62 s there is no calendar date to give.
  if (!(std::fabs(since1970) < 4.6e18)) return components;
  const auto seconds = static_cast<std::time_t>(since1970);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return components;
  if (units & NSCalendarUnitYear) components.year = local.tm_year + 1900L;
  if (units & NSCalendarUnitMonth) components.month = local.tm_mon + 1;
  if (units & NSCalendarUnitDay) components.day = local.tm_mday;
  if (units & NSCalendarUnitHour) components.hour = local.tm_hour;
  if (units & NSCalendarUnitMinute) components.minute = local.tm_min;
  if (units & NSCalendarUnitSecond) components.second = local.tm_sec;
  if (units & NSCalendarUnitWeekday) components.weekday = local.tm_wday + 1;
  return components;
}

std::optional<NSDate> NSCalendar::dateFromComponents(const NSDateComponents& components) const {
  std::tm local{};
  const bool inRange = field(components.year, 1, 1900, local.tm_year) && field(components.month, 1, 1, local.tm_mon) &&
                       field(components.day, 1, 0, local.tm_mday) && field(components.hour, 0, 0, local.tm_hour) &&
                       field(components.minute, 0, 0, local.tm_min) && field(components.second, 0, 0, local.tm_sec);
  if (!inRange) return std::nullopt;
  local.tm_isdst = -1;  // let the zone's rules decide, as the platform does
  // mktime answers -1 both for failure and for one second before 1970; only a success sets the
  // weekday.
  local.tm_wday = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1) && local.tm_wday == -1) return std::nullopt;
  return NSDate::dateWithTimeIntervalSince1970(static_cast<double>(seconds));
}
