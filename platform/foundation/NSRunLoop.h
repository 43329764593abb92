#pragma once
// The one main run loop: timers, delayed calls, animation steps and completions from other
// threads all run here, one at a time, on the main thread.
//
//   NSRunLoop& loop = NSRunLoop::mainRunLoop();
//   auto ticket = loop.scheduleAt(Clock::current().now() + 0.5, [] { ... });  // a call at a time
//   loop.cancel(ticket);
//   NSRunLoop::performOnMainThread([result] { ... });   // from any thread
//
// Threads. Everything that touches views or game state runs on the main loop. Work done on
// another thread (a background save, a network reply, a reachability probe) hands its result
// over with performOnMainThread and touches nothing else. Timers, delayed calls and
// notifications are scheduled and delivered on the main thread; only performOnMainThread and
// the wake-up are meant for other threads (the queue itself is locked, so a stray call from
// elsewhere corrupts nothing, but it reads the clock off the main thread).
//
// Order. Scheduled calls sit in one queue ordered by fire time; calls due at the same time run
// in the order they were scheduled. A turn of the loop (runDue) first runs the posts from
// performOnMainThread in the order they were posted, then every scheduled call that was due
// when the turn began. A call scheduled during a turn waits for the next turn even when it is
// already due, so a delay of 0 never runs inside the code that scheduled it and a call that
// keeps rescheduling itself at delay 0 cannot hold one turn for ever.
//
// Three ways to drive it:
//   - The real loop: runUntilDate / runOnce sleep until the next fire time or a post.
//   - An embedding host (the window's event loop): after handling its own events it calls
//     runDue(), then sleeps at most until nextFireDate(); setWakeUpHandler tells it when another
//     thread posted, so it can stop sleeping (an SDL user event, for example).
//   - Tests: with a ManualClock installed, advanceBy(seconds) moves the clock from one fire time
//     to the next and runs each turn there, so callbacks see the clock at their own fire time
//     and a call scheduled inside the span for a time inside the span also runs in it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "NSDate.h"

class NSRunLoop {
 public:
  // Names one scheduled call, for cancel(). A default Ticket names nothing.
  struct Ticket {
    double fireTime = 0;
    std::uint64_t sequence = 0;
    explicit operator bool() const { return sequence != 0; }
  };

  // The loop of the main thread. Never destroyed, so objects released at exit may still
  // cancel their calls.
  static NSRunLoop& mainRunLoop();
  // True on the thread that started the program.
  static bool isMainThread();
  // Queues a call to run on the main loop's next turn; safe from any thread, also from the
  // main thread (the call then runs later, never inside this one). Posts run in posting order.
  static void performOnMainThread(std::function<void()> call);

  // Schedules a call at a time on the clock (seconds since the reference date). `owner` tags
  // the call for cancelOwner (the target of a delayed call); it is only compared, never used.
  Ticket scheduleAt(double fireTime, std::function<void()> call, const void* owner = nullptr);
  // Drops a call that has not run yet; false when it already ran or was cancelled.
  bool cancel(const Ticket& ticket);
  // Drops every pending call tagged with the owner; answers how many.
  std::size_t cancelOwner(const void* owner);
  // Drops every pending call and post: for the end of a test or of the program.
  void cancelAll();

  // One turn: runs the pending posts, then every call due by now, in order.
  void runDue();
  // The time the loop next has work: the earliest scheduled call, or now while posts wait;
  // nothing when the loop is idle.
  std::optional<NSDate> nextFireDate() const;
  // Called, from whichever thread posts, when the loop should stop sleeping. Keep it short
  // and thread-safe. Hosts must also ask nextFireDate again after any work of their own,
  // since calls scheduled on the main thread do not wake anyone.
  void setWakeUpHandler(std::function<void()> handler);

  // Runs a turn, sleeps until the next fire time, a post or at most maxWait seconds, then
  // runs another turn. Sleeping follows the clock, so the real loop needs the system clock.
  void runOnce(double maxWait);
  // Runs turns until the clock reaches the date.
  void runUntilDate(NSDate limit);

  // Tests: moves the installed ManualClock forward by `seconds`, stopping at every fire time
  // on the way to run that turn. Throws std::logic_error when the clock is not a ManualClock.
  void advanceBy(double seconds);

 private:
  NSRunLoop() = default;

  struct Key {
    double fireTime;
    std::uint64_t sequence;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    std::function<void()> call;
    const void* owner;
  };

  void wake();

  mutable std::mutex mutex_;
  std::condition_variable wakeUp_;
  bool woken_ = false;
  std::map<Key, Entry> queue_;
  std::deque<std::function<void()>> posts_;
  std::uint64_t nextSequence_ = 1;
  std::function<void()> wakeUpHandler_;
};
