/*
 * Holds the one shared social object, a plain EconomySocial until install() replaces it;
 * installing null builds a fresh plain one.
 */
#include "economy/EconomySocial.h"

namespace {
std::shared_ptr<EconomySocial>& installedSocial() {
  static std::shared_ptr<EconomySocial> social = std::make_shared<EconomySocial>();
  return social;
}
}  // namespace

EconomySocial& EconomySocial::current() { return *installedSocial(); }

void EconomySocial::install(std::shared_ptr<EconomySocial> social) {
  installedSocial() = social ? std::move(social) : std::make_shared<EconomySocial>();
}
