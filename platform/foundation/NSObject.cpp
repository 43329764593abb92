#include "NSObject.h"

#include <cstdio>

std::string NSObject::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
  // overlapping copy there (-Wrestrict, a false positive).
  return '<' + className() + ": " + address + ">";
}
