#include "economy/EconomyHost.h"

namespace {
std::shared_ptr<EconomyHost>& installed() {
  static std::shared_ptr<EconomyHost> host = std::make_shared<EconomyHost>();
  return host;
}
}  // namespace

EconomyHost& EconomyHost::current() { return *installed(); }

void EconomyHost::install(std::shared_ptr<EconomyHost> host) {
  installed() = host ? std::move(host) : std::make_shared<EconomyHost>();
}
