#include "ISO8601.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace ISO8601 {

std::optional<NSDate> dateFromString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Bring the zone into the "+hhmm" form and the text into the 24 characters that a date with
  // such a zone takes.
  std::string normalised(text);
  if (normalised.size() == 25 && normalised[22] == ':')
    normalised.erase(22, 1);
  else if (normalised.size() == 20 && normalised.back() == 'Z')
    normalised.replace(19, 1, "+0000");
  else if (normalised.size() > 24)
    normalised.resize(24);

  std::tm fields{};
  if (!strptime(normalised.c_str(), "%Y-%m-%dT%H:%M:%S%z", &fields)) return std::nullopt;
  const long offset = fields.tm_gmtoff;
  fields.tm_wday = -1;  // only a successful timegm sets it; -1 is also a valid answer
  const std::time_t utc = timegm(&fields);
  if (utc == static_cast<std::time_t>(-1) && fields.tm_wday == -1) return std::nullopt;
  return NSDate::dateWithTimeIntervalSince1970(static_cast<double>(utc) - static_cast<double>(offset));
}

std::string stringFromDate(NSDate date) {
  const double since1970 = std::floor(date.timeIntervalSince1970());
  if (!(std::fabs(since1970) < 4.6e18)) return "";
  const auto seconds = static_cast<std::time_t>(since1970);
  std::tm utc{};
  if (!gmtime_r(&seconds, &utc)) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%04ld-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900L, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace ISO8601
