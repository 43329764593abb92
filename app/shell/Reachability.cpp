/*
 * Makes watchers that only remember their host name; an empty name gives none.
 */
#include "shell/Reachability.h"

Ref<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName) {
  if (hostName.empty()) return nullptr;
  auto watcher = std::make_shared<Reachability>();
  watcher->hostName_ = hostName;
  return watcher;
}
