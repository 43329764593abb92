#pragma once
// Reads and writes the fixed little-endian layouts of the saved formats (board images, legacy
// game and statistics records, letter arrays of a level). Every access is checked against the
// buffer: these bytes come from files and from the other player's device.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

class LittleEndianBytes {
 public:
  // The value at `offset`, or 0 when the buffer ends before it.
  static std::int32_t int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
    const std::uint32_t u = std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
                            std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
    return static_cast<std::int32_t>(u);
  }
  static float floatAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<float>(int32At(bytes, offset));
  }
  static std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
  }

  // Stores at `offset`; does nothing when the buffer ends before the value does.
  static void putInt32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return;
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  static void putFloat(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
    putInt32(bytes, offset, std::bit_cast<std::int32_t>(value));
  }
  static void putByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) bytes[offset] = value;
  }
};
