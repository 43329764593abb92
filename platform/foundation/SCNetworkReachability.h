#pragma once
// Whether a host or the network can be reached, and word when that changes.
//
//   auto ref = SCNetworkReachabilityCreateWithName("example.org");
//   SCNetworkReachabilitySetCallback(ref, changed, watcher);
//   SCNetworkReachabilityScheduleWithRunLoop(ref);    // changes now arrive on the main loop
//
// A probe asks the kernel whether it has a route to the target, without sending anything: a
// host name is resolved, then a datagram socket is connected to its first address (connect
// only looks the route up). The all-zero address stands for "the internet": a route to a
// global address. The link-local address 169.254.0.0 stands for the local network: an
// interface other than loopback is up with an IPv4 address. Flags are then reachable (2), plus
// direct (0x20000) for the local network; or 0.
//
// Scheduled targets are probed by one worker thread every pollInterval seconds; a change of
// flags runs the target's callback on the main run loop, never on the worker, and never after
// the target was unscheduled. GetFlags probes at once on the calling thread (a host name may
// take as long as the resolver does).
//
// The offline switch (tests, or VORLIX_OFFLINE=1 in the environment) makes every probe answer
// 0, so the game's offline paths can be exercised on a connected machine.
#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using SCNetworkReachabilityFlags = std::uint32_t;
enum : SCNetworkReachabilityFlags {
  kSCNetworkReachabilityFlagsTransientConnection = 1u << 0,
  kSCNetworkReachabilityFlagsReachable = 1u << 1,
  kSCNetworkReachabilityFlagsConnectionRequired = 1u << 2,
  kSCNetworkReachabilityFlagsConnectionOnTraffic = 1u << 3,
  kSCNetworkReachabilityFlagsInterventionRequired = 1u << 4,
  kSCNetworkReachabilityFlagsConnectionOnDemand = 1u << 5,
  kSCNetworkReachabilityFlagsIsLocalAddress = 1u << 16,
  kSCNetworkReachabilityFlagsIsDirect = 1u << 17,
};

class SCNetworkReachability;
using SCNetworkReachabilityRef = std::shared_ptr<SCNetworkReachability>;
using SCNetworkReachabilityCallBack = void (*)(const SCNetworkReachabilityRef& target, SCNetworkReachabilityFlags flags,
                                              void* info);

// Null for an empty name.
SCNetworkReachabilityRef SCNetworkReachabilityCreateWithName(const std::string& host);
// Only IPv4 addresses (family AF_INET) are accepted; null for any other.
SCNetworkReachabilityRef SCNetworkReachabilityCreateWithAddress(const sockaddr_in& address);
// The info pointer is handed back to the callback untouched (not retained).
bool SCNetworkReachabilitySetCallback(const SCNetworkReachabilityRef& target, SCNetworkReachabilityCallBack callback,
                                      void* info);
// Starts and stops watching on the main run loop; false for a null target.
bool SCNetworkReachabilityScheduleWithRunLoop(const SCNetworkReachabilityRef& target);
bool SCNetworkReachabilityUnscheduleFromRunLoop(const SCNetworkReachabilityRef& target);
// False for a null target.
bool SCNetworkReachabilityGetFlags(const SCNetworkReachabilityRef& target, SCNetworkReachabilityFlags* flags);

// The offline switch; scheduled targets hear the change on the worker's next round, at once.
void SCNetworkReachabilitySetForcedOffline(bool offline);
bool SCNetworkReachabilityForcedOffline();
// Seconds between the worker's rounds (2 unless set; tests shorten it).
void SCNetworkReachabilitySetPollInterval(double seconds);
// How many rounds the worker has finished, each with its reports already posted. A round may be
// under way with the targets and the switch it read before a change, so the second round
// finished after it is the first sure to have seen the change: what a test waits for instead
// of a guess at the time.
std::uint64_t SCNetworkReachabilityRoundsFinished();
