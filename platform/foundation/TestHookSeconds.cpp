/*
 * Reads a positive number with an upper limit from an environment variable, and takes the value
 * only when the whole text is a number.
 */
#include "TestHookSeconds.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "NSLog.h"

std::optional<double> TestHookSeconds::read(const char* name, double most, const char* unit) {
  const char* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  double seconds = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, seconds);
  // Written as !(seconds > 0) because from_chars reads "nan", which a test for seconds <= 0 would
  // let through.
  if (error != std::errc() || stop != end || !(seconds > 0) || seconds > most) {
    NSLog("%@=%@ is no number of %@ up to %@; ignored", std::string(name), std::string(text), std::string(unit),
          std::to_string(static_cast<int>(most)));
    return std::nullopt;
  }
  return seconds;
}
