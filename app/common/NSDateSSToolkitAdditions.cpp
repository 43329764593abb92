/*
 * Turns time spans into words, reads the hour and minute of a date through the current calendar,
 * and hands ISO 8601 texts to ISO8601. Both wordings drop the span's sign, round it to whole
 * minutes and walk through rising limits, where the first match wins, so the order of the tests
 * matters. Hours, days and longer units are then rounded from those minutes, not from the seconds.
 */
#include "NSDateSSToolkitAdditions.h"

#include <cmath>

#include "ISO8601.h"
#include "Localization.h"
#include "NSCalendar.h"
#include "NSNumberFormatter.h"
#include "NSStringFormat.h"

namespace {
std::string localized(const char* key, long number) {
  return NSString::stringWithFormat(BGLocalizedString(key), number);
}

// Whole numbers with the locale's grouping, made once for the process.
const NSNumberFormatter& wholeNumberFormatter() {
  static const NSNumberFormatter formatter = [] {
    NSNumberFormatter f;
    // The currency style supplies the grouping; with no symbol and no decimals a plain whole
    // number is left.
    f.setNumberStyle(NSNumberFormatterCurrencyStyle);
    f.setCurrencySymbol("");
    f.setMaximumFractionDigits(0);
    return f;
  }();
  return formatter;
}

// The number goes in as finished text, so these keys carry %@ where those of localized carry %d.
std::string grouped(const char* key, long number) {
  return NSString::stringWithFormat(BGLocalizedString(key), wholeNumberFormatter().stringFromNumber(static_cast<double>(number)));
}
}  // namespace

int NSDateSSToolkitAdditions::hourInDate(NSDate date) {
  return static_cast<int>(NSCalendar::currentCalendar().components_fromDate(NSCalendarUnitHour, date).hour);
}

int NSDateSSToolkitAdditions::minuteInDate(NSDate date) {
  return static_cast<int>(NSCalendar::currentCalendar().components_fromDate(NSCalendarUnitMinute, date).minute);
}

std::string NSDateSSToolkitAdditions::timeInWordsFromTimeInterval_includingSeconds(double seconds,
                                                                                   bool includingSeconds) {
  const double s = std::fabs(seconds);
  // Halves round up: 89 s gives 1 and is handled in the branch below, 90 s gives 2 and reads "2
  // minutes".
  const long m = std::lround(s / 60);
  if (m <= 1) {
    if (!includingSeconds) return BGLocalizedString(m == 0 ? "less than a minute" : "1 minute");
    if (s < 5) return localized("less than %d seconds", 5);
    if (s < 10) return localized("less than %d seconds", 10);
    if (s < 20) return NSString::stringWithFormat("%d seconds", 20);
    if (s < 40) return BGLocalizedString("half a minute");
    if (s < 60) return BGLocalizedString("less than a minute");
    return BGLocalizedString("1 minute");
  }
  if (m < 45) return localized("%d minutes", m);
  if (m < 90) return BGLocalizedString("about 1 hour");
  // Starting at 90 minutes keeps the plural right: 90 / 60 = 1.5 rounds to 2, and 1439 minutes
  // give 24.
  if (m < 1440) return localized("about %d hours", std::lround(m / 60.0));
  if (m < 2880) return BGLocalizedString("1 day");
  // A day is 1440 minutes and a month 30 days (43200), so this runs from 2 to 30 days.
  if (m < 43200) return localized("%d days", std::lround(m / 1440.0));
  if (m < 86400) return BGLocalizedString("about 1 month");
  // A year is 365 days (525600 minutes); the last minute before it, 525599 / 43200 = 12.17, still
  // reads 12 months.
  if (m < 525600) return localized("%d months", std::lround(m / 43200.0));
  if (m < 1051200) return BGLocalizedString("about 1 year");
  return localized("over %d years", std::lround(m / 525600.0));
}

std::string NSDateSSToolkitAdditions::timeInWordsIncludingSeconds(NSDate date, bool includingSeconds) {
  return timeInWordsFromTimeInterval_includingSeconds(std::fabs(date.timeIntervalSinceNow()), includingSeconds);
}

std::string NSDateSSToolkitAdditions::briefTimeInWords(NSDate date) {
  const double s = std::fabs(date.timeIntervalSinceNow());
  // Seconds are cut, not rounded, so 59.9 s reads "59s" and never "60s".
  if (s < 60) return s < 2 ? BGLocalizedString("1s") : localized("%ds", static_cast<long>(s));
  const long m = std::lround(s / 60);
  if (m < 60) return m < 2 ? BGLocalizedString("1m") : localized("%dm", m);
  if (m < 1440) {
    // The singular is chosen after rounding: 89 minutes give 1 and "1h", 90 give 2 and "2h".
    const long h = std::lround(m / 60.0);
    return h > 1 ? localized("%dh", h) : BGLocalizedString("1h");
  }
  if (m < 525600) {
    // Likewise 2159 minutes give "1d" and 2160, exactly 1.5 days, give 2.
    const long d = std::lround(m / 1440.0);
    return d < 2 ? BGLocalizedString("1d") : grouped("%@d", d);
  }
  const long y = std::lround(m / 525600.0);
  return y < 2 ? BGLocalizedString("1y") : grouped("%@y", y);
}

std::optional<NSDate> NSDateSSToolkitAdditions::dateFromISO8601String(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return ISO8601::dateFromString(*text);
}

std::string NSDateSSToolkitAdditions::ISO8601String(NSDate date) { return ISO8601::stringFromDate(date); }
