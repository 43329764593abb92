#include "Clock.h"

#include <atomic>
#include <chrono>

namespace {
// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr double kUnixToReferenceDate = 978307200.0;

std::shared_ptr<Clock>& installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

double SystemClock::now() const {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
  return duration_cast<duration<double>>(since).count() - kUnixToReferenceDate;
}

Clock& Clock::current() { return *installed(); }

void Clock::install(std::shared_ptr<Clock> clock) {
  installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
