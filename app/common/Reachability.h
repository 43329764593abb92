#pragma once
// Watches whether a host or the network can be reached and posts
// "kNetworkReachabilityChangedNotification" (with the watcher as object) on the main run loop
// when that changes. The settings object keeps one and reads its status on every change.
#include <netinet/in.h>

#include <string>

#include "NSObject.h"
#include "SCNetworkReachability.h"

inline constexpr char kReachabilityChangedNotification[] = "kNetworkReachabilityChangedNotification";

enum NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

class Reachability : public NSObject {
 public:
  static constexpr int kNotReachable = NotReachable;
  static constexpr int kReachableViaWiFi = ReachableViaWiFi;
  static constexpr int kReachableViaWWAN = ReachableViaWWAN;

  ~Reachability() override;

  // Null when no watcher can be made for the name or address.
  static Ref<Reachability> reachabilityWithHostName(const std::string& hostName);
  static Ref<Reachability> reachabilityWithAddress(const sockaddr_in& address);
  // The all-zero IPv4 address: any route to the internet.
  static Ref<Reachability> reachabilityForInternetConnection();
  // The link-local network 169.254.0.0: the local network alone.
  static Ref<Reachability> reachabilityForLocalWiFi();

  bool startNotifier();
  void stopNotifier();
  // NotReachable when the flags cannot be read.
  int currentReachabilityStatus() const;
  bool connectionRequired() const;

  // The status the flags mean for a watcher of a host or the internet, and for the local
  // network; each writes its console line first.
  int networkStatusForFlags(SCNetworkReachabilityFlags flags) const;
  int localWiFiStatusForFlags(SCNetworkReachabilityFlags flags) const;
  // The decoding alone.
  static int statusForFlags(SCNetworkReachabilityFlags flags);
  static int localWiFiStatusFor(SCNetworkReachabilityFlags flags);
  // "Reachability Flag Status: WR tcCiDld <caller>": one letter per flag that is set.
  static std::string flagsDescription(SCNetworkReachabilityFlags flags, const char* caller);

  bool isLocalWiFi() const { return localWiFiRef_; }
  // The watched host's name; empty for a watcher of an address.
  const std::string& hostName() const { return hostName_; }
  std::string className() const override { return "Reachability"; }

 private:
  static Ref<Reachability> watching(SCNetworkReachabilityRef ref, bool localWiFi);

  SCNetworkReachabilityRef reachabilityRef_;
  bool localWiFiRef_ = false;
  std::string hostName_;
};
