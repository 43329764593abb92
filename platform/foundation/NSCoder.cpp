/*
 * Supplies the answers for whichever direction a subclass does not override: encoders drop the
 * value, decoders answer as for a missing key. decodeFloatForKey alone is not virtual; it narrows
 * what the virtual decodeDoubleForKey returns, so overriding the double reader serves floats too.
 */
#include "NSCoder.h"

#include <cfloat>
#include <cmath>
#include <limits>

void NSCoder::encodeObject_forKey(const Value&, const std::string&) {}
void NSCoder::encodeBool_forKey(bool, const std::string&) {}
void NSCoder::encodeInt64_forKey(std::int64_t, const std::string&) {}
void NSCoder::encodeFloat_forKey(float, const std::string&) {}
void NSCoder::encodeDouble_forKey(double, const std::string&) {}
void NSCoder::encodeBytes_length_forKey(const void*, std::size_t, const std::string&) {}

bool NSCoder::containsValueForKey(const std::string&) const { return false; }
Value NSCoder::decodeObjectForKey(const std::string&) { return {}; }
bool NSCoder::decodeBoolForKey(const std::string&) const { return false; }
std::int64_t NSCoder::decodeInt64ForKey(const std::string&) const { return 0; }
double NSCoder::decodeDoubleForKey(const std::string&) const { return 0; }

const std::uint8_t* NSCoder::decodeBytesForKey_returnedLength(const std::string&, std::size_t* length) const {
  // A caller may pass null when it does not want the count.
  if (length) *length = 0;
  return nullptr;
}

float NSCoder::decodeFloatForKey(const std::string& key) const {
  const double d = decodeDoubleForKey(key);
  // A stored double beyond float's range becomes an infinity, as IEEE rounding would give;
  // converting it directly is undefined in C++.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? std::numeric_limits<float>::infinity()
                                                               : -std::numeric_limits<float>::infinity();
  // NaN and stored infinities fail the isfinite test and keep their kind in this cast; 1e39, above
  // FLT_MAX (about 3.4e38), has already returned as infinity.
  return static_cast<float>(d);
}
