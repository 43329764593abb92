#pragma once
// Watches whether a host can be reached and announces changes with the notification
// "kNetworkReachabilityChangedNotification" (the watcher as object). Status: 0 not reachable,
// 1 reachable directly, 2 reachable over a connection made on demand.
//
// So far nothing is watched: no change is ever announced and the host counts as reachable
// directly, which is what the game assumes until it hears otherwise.
#include <string>

#include "NSObject.h"

inline constexpr char kReachabilityChangedNotification[] = "kNetworkReachabilityChangedNotification";

class Reachability : public NSObject {
 public:
  static constexpr int kNotReachable = 0;
  static constexpr int kReachableViaWiFi = 1;
  static constexpr int kReachableViaWWAN = 2;

  static Ref<Reachability> reachabilityWithHostName(const std::string& hostName);

  std::string className() const override { return "Reachability"; }
  const std::string& hostName() const { return hostName_; }

  // Whether watching started; false while there is no watcher.
  bool startNotifier() { return false; }
  void stopNotifier() {}
  int currentReachabilityStatus() const { return kReachableViaWiFi; }

 private:
  std::string hostName_;
};
