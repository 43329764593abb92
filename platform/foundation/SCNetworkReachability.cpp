/*
 * Answers whether a target has a route, either at once on the caller's thread or through one
 * worker thread that polls the scheduled targets. Both ways end in probe(), which picks the check
 * by the target's kind. The worker copies its live targets under a mutex, probes them with the
 * mutex released, and posts a changed result to the main thread, where the callback is looked up
 * before it runs. The worker's list holds targets weakly, so a caller must keep its own reference
 * to go on hearing of changes.
 */
#include "SCNetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "NSRunLoop.h"
#include "TestHookSwitch.h"
#include "ThreadStart.h"

class SCNetworkReachability {
 public:
  enum class Kind { Host, Internet, LocalNetwork, Address };

  // Kind, host and address are set before a Create function returns the target and stay as they
  // are, so probe() reads them without the lock.
  Kind kind = Kind::Address;
  std::string host;
  sockaddr_in address{};

  // Guarded by the worker's lock.
  SCNetworkReachabilityCallBack callback = nullptr;
  void* info = nullptr;
  bool scheduled = false;
  // Until this is true, lastFlags holds no result that a new one may be compared with.
  bool probedOnce = false;
  SCNetworkReachabilityFlags lastFlags = 0;
};

namespace {
constexpr std::uint16_t kProbePort = 9;  // discard: nothing is ever sent
constexpr SCNetworkReachabilityFlags kNone = 0;
constexpr SCNetworkReachabilityFlags kReachable = kSCNetworkReachabilityFlagsReachable;

// The environment is read once, at the first call; after that only the setter changes the switch.
// It is atomic because the worker reads it while other threads may set it.
std::atomic<bool>& forcedOffline() {
  static std::atomic<bool> offline{TestHookSwitch::isOn("VORLIX_OFFLINE")};
  return offline;
}

// Whether the kernel has a route to the address (no packet leaves the machine).
bool routeExists(const sockaddr* address, socklen_t length) {
  // The socket takes the address's own family, so an IPv6 address from the resolver is checked as
  // well as an IPv4 one.
  const int s = socket(address->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool ok = connect(s, address, length) == 0;
  close(s);
  return ok;
}

bool routeToInternet() {
  // A global address from the documentation range: reachable exactly when a default route is.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(kProbePort);
  inet_pton(AF_INET, "192.0.2.1", &a.sin_addr);
  return routeExists(reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

bool localNetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // An interface may be listed without an address, hence the null check before the family is read.
  // With only loopback up the answer is false.
  for (ifaddrs* i = list; i && !up; i = i->ifa_next)
    up = i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

bool routeToHost(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // The service "9" is kProbePort as text. This call may block in the resolver, which is why the
  // worker must not hold its mutex while probing.
  if (getaddrinfo(host.c_str(), "9", &hints, &found) != 0 || !found) return false;
  const bool ok = routeExists(found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  return ok;
}

SCNetworkReachabilityFlags probe(const SCNetworkReachability& target) {
  if (forcedOffline()) return 0;
  using Kind = SCNetworkReachability::Kind;
  switch (target.kind) {
    case Kind::Internet: return routeToInternet() ? kReachable : kNone;
    case Kind::LocalNetwork: return localNetworkUp() ? kReachable | kSCNetworkReachabilityFlagsIsDirect : kNone;
    case Kind::Host: return routeToHost(target.host) ? kReachable : kNone;
    case Kind::Address: {
      // A copy is changed, so the caller's port is ignored and the target itself stays untouched.
      sockaddr_in a = target.address;
      a.sin_port = htons(kProbePort);
      return routeExists(reinterpret_cast<const sockaddr*>(&a), sizeof a) ? kReachable : kNone;
    }
  }
  return 0;
}

// Set once the worker below is gone at the end of the process: targets that end after it (the
// resource manager's, a static's) have nothing left to leave.
bool gWatcherEnded = false;

// The one worker that probes the scheduled targets.
class Watcher {
 public:
  static Watcher& shared() {
    static Watcher watcher;
    return watcher;
  }

  ~Watcher() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // The join comes after the mutex is released, because run() must take it again to see
    // stopping_ and leave.
    if (thread_.joinable()) thread_.join();
    gWatcherEnded = true;
  }

  void schedule(const SCNetworkReachabilityRef& target) {
    std::lock_guard lock(mutex_);
    target->scheduled = true;
    // Forgets the result of an earlier schedule. If a target last seen at 2 is scheduled again
    // while offline, the first round stores 0 silently, and a later 2 is reported as a change.
    target->probedOnce = false;
    std::erase_if(targets_, [](const WeakRef& w) { return w.expired(); });
    targets_.push_back(target);
    // Without a thread no change is ever reported; the next schedule tries again.
    if (!thread_.joinable()) thread_ = ThreadStart::joinable("watching the network", [this] { run(); });
    wake_.notify_all();
  }

  void unschedule(const SCNetworkReachabilityRef& target) {
    std::lock_guard lock(mutex_);
    target->scheduled = false;
    // Expired entries go along with the target. A report already posted to the main thread is
    // stopped by the cleared `scheduled` flag instead.
    std::erase_if(targets_, [&](const WeakRef& w) { return w.expired() || w.lock() == target; });
  }

  void nudge() { wake_.notify_all(); }

  void setInterval(double seconds) {
    {
      std::lock_guard lock(mutex_);
      // The floor of 0.01 keeps a zero or negative interval from making the worker spin: setting 0
      // gives waits of a hundredth of a second.
      interval_ = std::max(seconds, 0.01);
    }
    wake_.notify_all();
  }

  std::mutex& mutex() { return mutex_; }

  std::uint64_t roundsFinished() {
    std::lock_guard lock(mutex_);
    return roundsFinished_;
  }

 private:
  using WeakRef = std::weak_ptr<SCNetworkReachability>;

  void run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      // Strong references keep the targets alive through the probes, even if their owners let go
      // meanwhile.
      std::vector<SCNetworkReachabilityRef> round;
      for (const WeakRef& w : targets_)
        if (auto t = w.lock()) round.push_back(t);
      // Besides letting other threads in during slow probes, this is needed because report() locks
      // the same mutex, which is not recursive.
      lock.unlock();
      for (const auto& t : round) report(t, probe(*t));
      lock.lock();
      // Counted only after the round's reports are posted, and under the lock that
      // roundsFinished() takes.
      ++roundsFinished_;
      wake_.wait_for(lock, std::chrono::duration<double>(interval_));
    }
  }

  void report(const SCNetworkReachabilityRef& target, SCNetworkReachabilityFlags flags) {
    {
      std::lock_guard lock(mutex_);
      // The first round only learns the state: the watcher's owner reads it when it starts.
      const bool changed = target->probedOnce && flags != target->lastFlags;
      target->probedOnce = true;
      // Stored even when no callback is due, so the next round compares with the newest result.
      // Flags going 2, 2, 0 over three rounds give one report, at the third.
      target->lastFlags = flags;
      if (!changed || !target->scheduled || !target->callback) return;
    }
    // The posted call holds the target weakly, so one that is gone before the main thread gets to
    // it is skipped.
    std::weak_ptr<SCNetworkReachability> weak = target;
    NSRunLoop::performOnMainThread([weak, flags] {
      auto t = weak.lock();
      if (!t) return;
      SCNetworkReachabilityCallBack callback;
      void* info;
      {
        std::lock_guard lock(Watcher::shared().mutex());
        // Checked again here because the target may have been unscheduled between the post and
        // this call.
        if (!t->scheduled) return;
        callback = t->callback;
        info = t->info;
      }
      // Called with the mutex released, so the callback may itself set a callback, schedule or
      // unschedule without deadlock.
      if (callback) callback(t, flags, info);
    });
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<WeakRef> targets_;
  std::thread thread_;
  double interval_ = 2.0;
  bool stopping_ = false;
  std::uint64_t roundsFinished_ = 0;
};
}  // namespace

SCNetworkReachabilityRef SCNetworkReachabilityCreateWithName(const std::string& host) {
  if (host.empty()) return nullptr;
  auto ref = std::make_shared<SCNetworkReachability>();
  ref->kind = SCNetworkReachability::Kind::Host;
  ref->host = host;
  return ref;
}

SCNetworkReachabilityRef SCNetworkReachabilityCreateWithAddress(const sockaddr_in& address) {
  if (address.sin_family != AF_INET) return nullptr;
  auto ref = std::make_shared<SCNetworkReachability>();
  ref->address = address;
  const std::uint32_t host = ntohl(address.sin_addr.s_addr);
  if (host == 0)
    ref->kind = SCNetworkReachability::Kind::Internet;
  else if ((host & 0xFFFF0000u) == 0xA9FE0000u)  // 169.254.0.0/16
    ref->kind = SCNetworkReachability::Kind::LocalNetwork;
  return ref;
}

bool SCNetworkReachabilitySetCallback(const SCNetworkReachabilityRef& target, SCNetworkReachabilityCallBack callback,
                                      void* info) {
  if (!target) return false;
  std::lock_guard lock(Watcher::shared().mutex());
  target->callback = callback;
  target->info = info;
  return true;
}

bool SCNetworkReachabilityScheduleWithRunLoop(const SCNetworkReachabilityRef& target) {
  if (!target) return false;
  Watcher::shared().schedule(target);
  return true;
}

bool SCNetworkReachabilityUnscheduleFromRunLoop(const SCNetworkReachabilityRef& target) {
  if (!target) return false;
  // The worker's mutex and list no longer exist by then, so shared() must not be used.
  if (gWatcherEnded) return true;
  Watcher::shared().unschedule(target);
  return true;
}

bool SCNetworkReachabilityGetFlags(const SCNetworkReachabilityRef& target, SCNetworkReachabilityFlags* flags) {
  // The probe that follows leaves lastFlags alone, so asking here never hides a change from the
  // worker.
  if (!target || !flags) return false;
  *flags = probe(*target);
  return true;
}

void SCNetworkReachabilitySetForcedOffline(bool offline) {
  // The switch is set before the worker is woken, so the round that the wake starts already reads
  // the new value.
  forcedOffline() = offline;
  Watcher::shared().nudge();
}

bool SCNetworkReachabilityForcedOffline() { return forcedOffline(); }

void SCNetworkReachabilitySetPollInterval(double seconds) { Watcher::shared().setInterval(seconds); }

std::uint64_t SCNetworkReachabilityRoundsFinished() { return Watcher::shared().roundsFinished(); }
