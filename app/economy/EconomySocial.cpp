#include "economy/EconomySocial.h"

namespace {
std::shared_ptr<EconomySocial>& installed() {
  static std::shared_ptr<EconomySocial> social = std::make_shared<EconomySocial>();
  return social;
}
}  // namespace

EconomySocial& EconomySocial::current() { return *installed(); }

void EconomySocial::install(std::shared_ptr<EconomySocial> social) {
  installed() = social ? std::move(social) : std::make_shared<EconomySocial>();
}
