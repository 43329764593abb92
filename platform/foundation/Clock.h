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
  // How many of this clock's seconds pass in a second of the system's: what a wait on the
  // system (the run loop's sleep until its next call) is divided by.
  virtual double rate() const { return 1; }

  // The clock in use; the system clock until a test installs another.
  static Clock& current();
  // Installs a clock (nullptr puts the system clock back). Not thread-safe against readers:
  // tests install their clock before anything runs.
  static void install(std::shared_ptr<Clock> clock);
  // The seconds of the system's clock in which `seconds` of the clock in use pass.
  static double systemSeconds(double seconds) { return seconds / current().rate(); }
};

// Wall time from the operating system, `rate` times as fast from the moment the clock is made
// (the benchmark of a whole session plays it faster than real time through VORLIX_CLOCK_RATE;
// 1 is the system's time itself).
class SystemClock final : public Clock {
 public:
  explicit SystemClock(double rate = 1);
  double now() const override;
  double rate() const override { return rate_; }

 private:
  double rate_;
  double start_;  // the system's time when the clock was made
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
