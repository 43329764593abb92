/*
 * Keeps one shared host in a function-local static, built on first use, so current() has an object
 * to return before any install().
 */
#include "economy/EconomyHost.h"

namespace {
std::shared_ptr<EconomyHost>& installedEconomyHost() {
  static std::shared_ptr<EconomyHost> host = std::make_shared<EconomyHost>();
  return host;
}
}  // namespace

EconomyHost& EconomyHost::current() { return *installedEconomyHost(); }

void EconomyHost::install(std::shared_ptr<EconomyHost> host) {
  installedEconomyHost() = host ? std::move(host) : std::make_shared<EconomyHost>();
}
