#pragma once
// ISO 8601 date texts as web services write them, in and out.
#include <optional>
#include <string>
#include <string_view>

#include "NSDate.h"

namespace ISO8601 {

// Reads "YYYY-MM-DDTHH:MM:SS" followed by a zone offset: "+hhmm", "+hh:mm" or "Z". The instant
// is the one the text names, its offset applied. Text beyond the 24th character is ignored;
// nullopt for empty text and for text that does not read as such a date.
std::optional<NSDate> dateFromString(std::string_view text);

// The date in UTC as "YYYY-MM-DDTHH:MM:SSZ", fractions of a second dropped; "" for a date that
// has no calendar form (not a number, or beyond the C library's range).
std::string stringFromDate(NSDate date);

}  // namespace ISO8601
