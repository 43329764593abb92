#pragma once
// A digest of bytes that every machine and every build of the game agree on (FNV-1a, 64 bits;
// std::hash promises neither). The store keeps digests of turn data, and kept turns the digest
// of their store's location, so its starting value is the one the store began with, not FNV's
// published one: the digests already stored depend on it.
#include <cstdint>
#include <string_view>

inline std::uint64_t gkDigest(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}
