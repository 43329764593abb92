/*
 * Looks up a header field without adding an entry when absent.
 */
#include "NSHTTPURLResponse.h"

std::string NSHTTPURLResponse::valueForHTTPHeaderField(const std::string& name) const {
  const auto it = headers_.find(name);
  return it == headers_.end() ? std::string() : it->second;
}
