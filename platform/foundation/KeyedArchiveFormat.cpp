/*
 * Doubles a leading '$' in a caller's key, so "$class" is stored as "$$class".
 */
#include "KeyedArchiveFormat.h"

namespace KeyedArchiveFormat {

std::string escapeKey(std::string_view key) {
  std::string out;
  if (!key.empty() && key.front() == '$') out.push_back('$');
  out.append(key);
  return out;
}

}  // namespace KeyedArchiveFormat
