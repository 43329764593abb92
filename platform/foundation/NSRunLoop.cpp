#include "NSRunLoop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "Clock.h"

namespace {
std::thread::id mainThreadId() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}
// Static initialisation runs on the thread that starts the program, before any other thread
// exists: taking the id here makes that thread the main one, whoever asks first.
[[maybe_unused]] const std::thread::id kMainThreadAtStart = mainThreadId();

// A sleep longer than this is cut short and simply repeated by the caller; it keeps the
// conversion to the system's clock ticks far from overflow (distantFuture is ~1e11 s away).
constexpr double kLongestSleep = 3600;
}  // namespace

NSRunLoop& NSRunLoop::mainRunLoop() {
  // Never destroyed: objects released during exit still cancel their calls here.
  static NSRunLoop* const loop = new NSRunLoop;
  return *loop;
}

bool NSRunLoop::isMainThread() { return std::this_thread::get_id() == mainThreadId(); }

void NSRunLoop::performOnMainThread(std::function<void()> call) {
  NSRunLoop& loop = mainRunLoop();
  {
    std::lock_guard lock(loop.mutex_);
    loop.posts_.push_back(std::move(call));
  }
  loop.wake();
}

NSRunLoop::Ticket NSRunLoop::scheduleAt(double fireTime, std::function<void()> call, const void* owner) {
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = {fireTime, nextSequence_++};
    queue_.emplace(Key{ticket.fireTime, ticket.sequence}, Entry{std::move(call), owner});
  }
  // The main thread is never asleep while it schedules; another thread's call may be earlier
  // than what the loop is sleeping towards.
  if (!isMainThread()) wake();
  return ticket;
}

// Cancelled calls are destroyed only after the lock is released: what they hold (a timer, a
// target, an argument) may cancel further calls from its destructor.
bool NSRunLoop::cancel(const Ticket& ticket) {
  std::function<void()> doomed;
  {
    std::lock_guard lock(mutex_);
    const auto it = queue_.find(Key{ticket.fireTime, ticket.sequence});
    if (it == queue_.end()) return false;
    doomed = std::move(it->second.call);
    queue_.erase(it);
  }
  return true;
}

std::size_t NSRunLoop::cancelOwner(const void* owner) {
  if (!owner) return 0;
  std::vector<std::function<void()>> doomed;
  {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->second.owner == owner) {
        doomed.push_back(std::move(it->second.call));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return doomed.size();
}

void NSRunLoop::cancelAll() {
  std::map<Key, Entry> queue;
  std::deque<std::function<void()>> posts;
  {
    std::lock_guard lock(mutex_);
    queue.swap(queue_);
    posts.swap(posts_);
  }
}

void NSRunLoop::runDue() {
  std::size_t postsAtStart;
  std::uint64_t sequenceLimit;
  {
    std::lock_guard lock(mutex_);
    postsAtStart = posts_.size();
    sequenceLimit = nextSequence_;
  }
  for (std::size_t i = 0; i < postsAtStart; ++i) {
    std::function<void()> post;
    {
      std::lock_guard lock(mutex_);
      if (posts_.empty()) break;  // cancelAll ran inside a post
      post = std::move(posts_.front());
      posts_.pop_front();
    }
    post();
  }

  const double now = Clock::current().now();
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex_);
      // Calls scheduled during this turn are skipped, not waited for: one scheduled for a past
      // time sorts before older due calls that must still run now.
      auto it = queue_.begin();
      while (it != queue_.end() && it->first.fireTime <= now && it->first.sequence >= sequenceLimit) ++it;
      if (it == queue_.end() || it->first.fireTime > now) break;
      call = std::move(it->second.call);
      queue_.erase(it);
    }
    call();
  }
}

std::optional<NSDate> NSRunLoop::nextFireDate() const {
  std::lock_guard lock(mutex_);
  if (!posts_.empty()) return NSDate(Clock::current().now());
  if (queue_.empty()) return std::nullopt;
  return NSDate(queue_.begin()->first.fireTime);
}

void NSRunLoop::setWakeUpHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  wakeUpHandler_ = std::move(handler);
}

void NSRunLoop::wake() {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
    handler = wakeUpHandler_;
  }
  wakeUp_.notify_all();
  if (handler) handler();
}

void NSRunLoop::runOnce(double maxWait) {
  runDue();
  {
    std::unique_lock lock(mutex_);
    double wait = std::min(maxWait, kLongestSleep);
    if (!posts_.empty()) {
      wait = 0;
    } else if (!queue_.empty()) {
      wait = std::min(wait, queue_.begin()->first.fireTime - Clock::current().now());
    }
    if (wait > 0)
      wakeUp_.wait_for(lock, std::chrono::duration<double>(Clock::systemSeconds(wait)), [this] { return woken_; });
    woken_ = false;
  }
  runDue();
}

void NSRunLoop::runUntilDate(NSDate limit) {
  for (;;) {
    const double remaining = limit.timeIntervalSinceReferenceDate() - Clock::current().now();
    if (remaining <= 0) break;
    runOnce(remaining);
  }
  runDue();
}

void NSRunLoop::advanceBy(double seconds) {
  auto* clock = dynamic_cast<ManualClock*>(&Clock::current());
  if (!clock) throw std::logic_error("NSRunLoop::advanceBy needs a ManualClock installed");
  const double end = clock->now() + seconds;
  runDue();
  for (;;) {
    double next;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      next = queue_.begin()->first.fireTime;
    }
    if (next > end) break;
    if (next > clock->now()) clock->set(next);
    runDue();
  }
  if (end > clock->now()) clock->set(end);
  runDue();
}
