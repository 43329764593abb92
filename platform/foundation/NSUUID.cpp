#include "NSUUID.h"

#include <chrono>
#include <random>

namespace {

void fillRandom(std::array<std::uint8_t, 16>& bytes) {
  try {
    std::random_device entropy;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      const std::uint32_t word = entropy();
      for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
  } catch (const std::exception&) {
    // No entropy device (a stripped-down container): time and an address still make a first
    // start's identifier unlikely to repeat, which beats having none.
    std::seed_seq seed{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                       reinterpret_cast<std::uint64_t>(&bytes)};
    std::mt19937_64 generator(seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
  }
}

}  // namespace

NSUUID NSUUID::UUID() {
  NSUUID uuid;
  fillRandom(uuid.bytes_);
  // Version 4 (random) and the RFC 4122 variant.
  uuid.bytes_[6] = static_cast<std::uint8_t>((uuid.bytes_[6] & 0x0F) | 0x40);
  uuid.bytes_[8] = static_cast<std::uint8_t>((uuid.bytes_[8] & 0x3F) | 0x80);
  return uuid;
}

std::string NSUUID::UUIDString() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes_[i] >> 4];
    text += kHex[bytes_[i] & 0x0F];
  }
  return text;
}
