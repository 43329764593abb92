#pragma once
// A universally unique identifier: random (version 4) from the system's entropy source, not from
// the game's seedable RandomSource, so that identifiers stay unique even where tests seed it.
#include <array>
#include <cstdint>
#include <string>

class NSUUID {
 public:
  // A new random identifier.
  static NSUUID UUID();

  // The standard text form in upper case: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
  std::string UUIDString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, 16> bytes_{};
};
