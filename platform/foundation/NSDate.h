#pragma once
// A point in time, as seconds since 2001-01-01 00:00:00 UTC. A plain value: copy it freely.
#include <compare>

class NSDate {
 public:
  constexpr NSDate() = default;
  constexpr explicit NSDate(double sinceReferenceDate) : t_(sinceReferenceDate) {}

  // Now, by the installed clock.
  static NSDate date();
  static NSDate dateWithTimeIntervalSinceNow(double seconds);
  static NSDate dateWithTimeIntervalSince1970(double seconds);
  static NSDate distantFuture();
  static NSDate distantPast();

  constexpr double timeIntervalSinceReferenceDate() const { return t_; }
  double timeIntervalSince1970() const;
  double timeIntervalSinceNow() const;
  constexpr double timeIntervalSinceDate(const NSDate& other) const { return t_ - other.t_; }
  NSDate dateByAddingTimeInterval(double seconds) const { return NSDate(t_ + seconds); }

  constexpr auto operator<=>(const NSDate&) const = default;

 private:
  double t_ = 0;
};
