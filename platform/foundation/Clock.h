#pragma once
// The one source of time for dates, timers, delayed calls and animations. Tests install a
// ManualClock and advance it by hand, so ten seconds of play take microseconds and repeat
// exactly.
#include <memory>

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 2001-01-01 00:00:00 UTC, the platform's reference date.
  virtual double now() const = 0;

  // The clock in use; the system clock until a test installs another.
  static Clock& current();
  // Installs a clock (nullptr puts the system clock back). Not thread-safe against readers:
  // tests install their clock before anything runs.
  static void install(std::shared_ptr<Clock> clock);
};

// Wall time from the operating system.
class SystemClock final : public Clock {
 public:
  double now() const override;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0) : time_(start) {}
  double now() const override { return time_; }
  void advance(double seconds) { time_ += seconds; }
  void set(double time) { time_ = time; }

 private:
  double time_;
};
