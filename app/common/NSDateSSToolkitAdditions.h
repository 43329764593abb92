#pragma once
// Readable time spans, hours and minutes of a date, and ISO 8601 texts. The words come from
// the string table through BGLocalizedString, so the Mac's own wording wins where it has one.
#include <optional>
#include <string>

#include "NSDate.h"

class NSDateSSToolkitAdditions {
 public:
  NSDateSSToolkitAdditions() = delete;

  static int hourInDate(NSDate date);
  static int minuteInDate(NSDate date);

  // "half a minute", "about 3 hours", "over 2 years" ...; a negative span counts as its size.
  static std::string timeInWordsFromTimeInterval_includingSeconds(double seconds, bool includingSeconds);
  // The span between the date and now, either way round.
  static std::string timeInWordsIncludingSeconds(NSDate date, bool includingSeconds);
  static std::string timeInWords(NSDate date) { return timeInWordsIncludingSeconds(date, true); }
  // "1s", "12m", "3h", "1,024d", "2y" for the span between the date and now.
  static std::string briefTimeInWords(NSDate date);

  // Null for absent, empty or unreadable text.
  static std::optional<NSDate> dateFromISO8601String(const std::optional<std::string>& text);
  static std::string ISO8601String(NSDate date);
};
