#include "gamecenter/RetryBackoff.h"

#include <algorithm>

#include "TestHookNumber.h"

double RetryBackoff::next() {
  const double wait = capped(wanted_);
  wanted_ = std::min(wanted_ * 2, kCap);
  return wait;
}

double RetryBackoff::capped(double wanted) {
  // The test hook VORLIX_GC_RETRY_CAP lowers the cap, never raises it.
  static const double cap = TestHookNumber::read("VORLIX_GC_RETRY_CAP").value_or(kCap);
  return std::min(wanted, cap);
}
