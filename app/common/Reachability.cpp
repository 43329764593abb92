/*
 * Reads the system's reachability flags for one host or address, turns them into a NetworkStatus
 * and announces changes as a notification. The factory methods all go through watching, which
 * makes the watcher shared-owned, as the callback's shared_from_this needs. After startNotifier, a
 * change on the run loop reaches ReachabilityCallback, which posts the watcher alone; an observer
 * then asks currentReachabilityStatus, which fetches the flags afresh and decodes them by one of
 * two rules. No status is cached between calls.
 */
#include "Reachability.h"

#include <arpa/inet.h>

#include <cstdio>

#include "NSNotificationCenter.h"
#include "NSStringFormat.h"

namespace {
void ReachabilityCallback(const SCNetworkReachabilityRef&, SCNetworkReachabilityFlags, void* info) {
  // startNotifier passed its own this as info, so the cast gives the watcher back. The flags are
  // not handed on.
  auto* watcher = static_cast<Reachability*>(info);
  // The notifier is stopped before the watcher goes, so the watcher is alive here.
  auto object = std::static_pointer_cast<Reachability>(watcher->shared_from_this());
  NSNotificationCenter::defaultCenter().postNotificationName_object(kReachabilityChangedNotification, object);
}

// The address comes in host order and htonl puts it in network order: 0xA9FE0000 becomes the bytes
// 169, 254, 0, 0. The port stays zero.
sockaddr_in ipv4(std::uint32_t hostOrderAddress) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(hostOrderAddress);
  return a;
}
}  // namespace

Reachability::~Reachability() { stopNotifier(); }

Ref<Reachability> Reachability::watching(SCNetworkReachabilityRef ref, bool localWiFi) {
  // A null ref ends here, so a watcher from a factory has something to query.
  if (!ref) return nullptr;
  auto r = std::make_shared<Reachability>();
  r->reachabilityRef_ = std::move(ref);
  r->localWiFiRef_ = localWiFi;
  return r;
}

Ref<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName) {
  auto r = watching(SCNetworkReachabilityCreateWithName(hostName), false);
  if (r) r->hostName_ = hostName;
  return r;
}

Ref<Reachability> Reachability::reachabilityWithAddress(const sockaddr_in& address) {
  return watching(SCNetworkReachabilityCreateWithAddress(address), false);
}

Ref<Reachability> Reachability::reachabilityForInternetConnection() { return reachabilityWithAddress(ipv4(0)); }

Ref<Reachability> Reachability::reachabilityForLocalWiFi() {
  return watching(SCNetworkReachabilityCreateWithAddress(ipv4(0xA9FE0000u)), true);
}

bool Reachability::startNotifier() {
  // The callback goes in first, and && skips the scheduling when that fails. The raw this holds no
  // ownership, so a running notifier does not keep the watcher alive.
  return SCNetworkReachabilitySetCallback(reachabilityRef_, ReachabilityCallback, this) &&
         SCNetworkReachabilityScheduleWithRunLoop(reachabilityRef_);
}

void Reachability::stopNotifier() {
  // The destructor comes through here too, even for a watcher that never got a ref, hence the
  // test.
  if (reachabilityRef_) SCNetworkReachabilityUnscheduleFromRunLoop(reachabilityRef_);
}

int Reachability::currentReachabilityStatus() const {
  SCNetworkReachabilityFlags flags = 0;
  if (!SCNetworkReachabilityGetFlags(reachabilityRef_, &flags)) return NotReachable;
  return localWiFiRef_ ? localWiFiStatusForFlags(flags) : networkStatusForFlags(flags);
}

bool Reachability::connectionRequired() const {
  SCNetworkReachabilityFlags flags = 0;
  if (!SCNetworkReachabilityGetFlags(reachabilityRef_, &flags)) return false;
  return flags & kSCNetworkReachabilityFlagsConnectionRequired;
}

// Reachable alone gives ReachableViaWiFi. ConnectionRequired added to it gives NotReachable; with
// ConnectionOnTraffic as well it is ReachableViaWiFi again, unless InterventionRequired is set.
int Reachability::statusForFlags(SCNetworkReachabilityFlags flags) {
  if (!(flags & kSCNetworkReachabilityFlagsReachable)) return NotReachable;
  if (flags & kSCNetworkReachabilityFlagsConnectionOnDemand) return ReachableViaWWAN;
  if (!(flags & kSCNetworkReachabilityFlagsConnectionRequired)) return ReachableViaWiFi;
  // A connection made on traffic needs no one to step in unless it says so.
  if ((flags & kSCNetworkReachabilityFlagsConnectionOnTraffic) && !(flags & kSCNetworkReachabilityFlagsInterventionRequired))
    return ReachableViaWiFi;
  return NotReachable;
}

int Reachability::localWiFiStatusFor(SCNetworkReachabilityFlags flags) {
  const SCNetworkReachabilityFlags both = kSCNetworkReachabilityFlagsReachable | kSCNetworkReachabilityFlagsIsDirect;
  // Both bits must be set: a network reached through a gateway lacks IsDirect and counts as
  // NotReachable.
  return (flags & both) == both ? ReachableViaWiFi : NotReachable;
}

std::string Reachability::flagsDescription(SCNetworkReachabilityFlags flags, const char* caller) {
  // A clear flag prints '-', so each letter keeps its column: reachable and direct give "-R
  // ------d". The caller text must not be null, since it is appended as a C string.
  auto mark = [flags](SCNetworkReachabilityFlags flag, char letter) { return (flags & flag) ? letter : '-'; };
  std::string text = "Reachability Flag Status: ";
  text += mark(kSCNetworkReachabilityFlagsConnectionOnDemand, 'W');
  text += mark(kSCNetworkReachabilityFlagsReachable, 'R');
  text += ' ';
  text += mark(kSCNetworkReachabilityFlagsTransientConnection, 't');
  text += mark(kSCNetworkReachabilityFlagsConnectionRequired, 'c');
  text += mark(kSCNetworkReachabilityFlagsConnectionOnTraffic, 'C');
  text += mark(kSCNetworkReachabilityFlagsInterventionRequired, 'i');
  text += mark(kSCNetworkReachabilityFlagsConnectionOnDemand, 'D');
  text += mark(kSCNetworkReachabilityFlagsIsLocalAddress, 'l');
  text += mark(kSCNetworkReachabilityFlagsIsDirect, 'd');
  text += ' ';
  text += caller;
  return text;
}

int Reachability::networkStatusForFlags(SCNetworkReachabilityFlags flags) const {
  std::fprintf(stderr, "%s\n", flagsDescription(flags, "networkStatusForFlags").c_str());
  return statusForFlags(flags);
}

int Reachability::localWiFiStatusForFlags(SCNetworkReachabilityFlags flags) const {
  std::fprintf(stderr, "%s\n", flagsDescription(flags, "localWiFiStatusForFlags").c_str());
  return localWiFiStatusFor(flags);
}
