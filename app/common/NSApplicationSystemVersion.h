#pragma once
// Which Mac system the game runs on, from the system's version answer. A major version other
// than 10 answers NO to every question.
#include <cstdint>

class NSApplicationSystemVersion {
 public:
  NSApplicationSystemVersion() = delete;
  // Each pointer may be null; a part that cannot be read is 0.
  static void getSystemVersionMajor_minor_bugFix(std::uint64_t* major, std::uint64_t* minor, std::uint64_t* bugFix);
  static bool isSnowLeaopard();
  static bool isLion();
  static bool isLionOrGreater();
  static bool isMountainLion();
  static bool isMountainLionOrGreater();

  // The same questions for a given version.
  static bool isSnowLeaopard(std::uint64_t major, std::uint64_t minor) { return major == 10 && minor == 6; }
  static bool isLion(std::uint64_t major, std::uint64_t minor) { return major == 10 && minor == 7; }
  static bool isLionOrGreater(std::uint64_t major, std::uint64_t minor) { return major == 10 && minor > 6; }
  static bool isMountainLion(std::uint64_t major, std::uint64_t minor) { return major == 10 && minor == 8; }
  static bool isMountainLionOrGreater(std::uint64_t major, std::uint64_t minor) { return major == 10 && minor > 7; }
};
