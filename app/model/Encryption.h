#pragma once
// The scrambling of the local cloud file: every byte exclusive-ored with one key byte, so
// applying it twice gives the bytes back. It keeps the file from being read at a glance; it is
// no protection.
#include <cstdint>

#include "Value.h"

class Encryption {
 public:
  static constexpr std::uint8_t kKey = 0x3C;

  static void encrypt(Data& bytes) {
    for (std::uint8_t& b : bytes) b ^= kKey;
  }
};
