#include "Clock.h"

#include <chrono>

#include "TestHookNumber.h"

namespace {
// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr double kUnixToReferenceDate = 978307200.0;

double systemNow() {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
  return duration_cast<duration<double>>(since).count() - kUnixToReferenceDate;
}

std::shared_ptr<Clock> systemClock() {
  // Read once, with the first look at the time: every timer, animation, film and wait of the
  // run then goes by the same clock.
  static const double rate = TestHookNumber::read("VORLIX_CLOCK_RATE").value_or(1);
  return std::make_shared<SystemClock>(rate);
}

std::shared_ptr<Clock>& installed() {
  static std::shared_ptr<Clock> clock = systemClock();
  return clock;
}
}  // namespace

SystemClock::SystemClock(double rate) : rate_(rate > 0 ? rate : 1), start_(systemNow()) {}

double SystemClock::now() const {
  const double system = systemNow();
  return rate_ == 1 ? system : start_ + (system - start_) * rate_;
}

Clock& Clock::current() { return *installed(); }

void Clock::install(std::shared_ptr<Clock> clock) { installed() = clock ? std::move(clock) : systemClock(); }
