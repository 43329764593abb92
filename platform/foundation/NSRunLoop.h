#pragma once
// Placeholder of the main run loop until the real one arrives from main: the least the view
// layer compiles against (scheduled calls on the clock, turns, fire dates, advancing a manual
// clock in tests). Replaced wholesale by the merge.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "NSDate.h"

class NSRunLoop {
 public:
  struct Ticket {
    double fireTime = 0;
    std::uint64_t sequence = 0;
    explicit operator bool() const { return sequence != 0; }
  };
  static NSRunLoop& mainRunLoop();
  Ticket scheduleAt(double fireTime, std::function<void()> call, const void* owner = nullptr);
  bool cancel(const Ticket& ticket);
  void cancelAll() { queue_.clear(); }
  void runDue();
  std::optional<NSDate> nextFireDate() const;
  void setWakeUpHandler(std::function<void()> handler) { wakeUp_ = std::move(handler); }
  void advanceBy(double seconds);

 private:
  struct Key {
    double fireTime;
    std::uint64_t sequence;
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, std::function<void()>> queue_;
  std::uint64_t next_ = 1;
  std::function<void()> wakeUp_;
};
