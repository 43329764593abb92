/*
 * Owns the installed look-up, which is never null, so current() needs no check; install() may
 * destroy the one a kept reference names.
 */
#include "board/PlacardLookup.h"

namespace {
std::shared_ptr<PlacardLookup>& installed() {
  static std::shared_ptr<PlacardLookup> lookup = std::make_shared<PlacardLookup>();
  return lookup;
}
}  // namespace

PlacardLookup& PlacardLookup::current() { return *installed(); }

void PlacardLookup::install(std::shared_ptr<PlacardLookup> lookup) {
  installed() = lookup ? std::move(lookup) : std::make_shared<PlacardLookup>();
}
