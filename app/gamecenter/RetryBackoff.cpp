#include "gamecenter/RetryBackoff.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "NSLog.h"

double RetryBackoff::next() {
  const double wait = capped(wanted_);
  wanted_ = std::min(wanted_ * 2, kCap);
  return wait;
}

double RetryBackoff::capped(double wanted) {
  static const double cap = [] {
    const char* text = std::getenv("VORLIX_GC_RETRY_CAP");
    if (!text || !*text) return kCap;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (*end || !(seconds > 0) || seconds > kCap) {
      NSLog("Game Center: VORLIX_GC_RETRY_CAP=%@ is no number of seconds up to %@; ignored", std::string(text),
            std::to_string(static_cast<int>(kCap)));
      return kCap;
    }
    return seconds;
  }();
  return std::min(wanted, cap);
}
