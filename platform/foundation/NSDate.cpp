/*
 * Reads the installed clock for dates relative to now, and shifts by a constant offset between
 * Unix time and the stored reference-date seconds.
 */
#include "NSDate.h"

#include "Clock.h"

namespace {
// The 11323 days from 1970 to 2001 at 86400 seconds each: Unix time 978307200 becomes a date
// holding 0.
constexpr double kUnixToReferenceDate = 978307200.0;
// The platform's distant dates lie about 2000 years away; any far value serves.
constexpr double kDistant = 63113904000.0;
}  // namespace

NSDate NSDate::date() { return NSDate(Clock::current().now()); }
NSDate NSDate::dateWithTimeIntervalSinceNow(double seconds) { return NSDate(Clock::current().now() + seconds); }
NSDate NSDate::dateWithTimeIntervalSince1970(double seconds) { return NSDate(seconds - kUnixToReferenceDate); }
NSDate NSDate::distantFuture() { return NSDate(kDistant); }
NSDate NSDate::distantPast() { return NSDate(-kDistant); }
double NSDate::timeIntervalSince1970() const { return t_ + kUnixToReferenceDate; }
double NSDate::timeIntervalSinceNow() const { return t_ - Clock::current().now(); }
