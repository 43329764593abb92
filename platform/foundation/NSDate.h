#pragma once
// A point in time, as seconds since 2001-01-01 00:00:00 UTC. A plain value: copy it freely.
#include <compare>

// The answer of every compare: of dates, strings and numbers. It lives here, in the lowest of
// the value headers, so that all of them can share it.
enum NSComparisonResult { NSOrderedAscending = -1, NSOrderedSame = 0, NSOrderedDescending = 1 };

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

  // Ascending when this date is the earlier one.
  constexpr NSComparisonResult compare(const NSDate& other) const {
    return t_ < other.t_ ? NSOrderedAscending : (t_ > other.t_ ? NSOrderedDescending : NSOrderedSame);
  }
  constexpr bool isEqual(const NSDate& other) const { return t_ == other.t_; }

  constexpr auto operator<=>(const NSDate&) const = default;

 private:
  double t_ = 0;
};
