#pragma once
// The one source of chance in the game: letters, special tiles, mines, tips. Seeded from the
// system's entropy at start, or from the environment variable VORLIX_SEED (a decimal number)
// when a test runs the whole program and must know its boards; tests in the process call
// seed(). A seed gives the same draws on every run and every machine (the generator and the
// reductions are our own, not the standard library's implementation-defined distributions).
// Thread-safe.
//
// The draws are static members rather than global functions because the C library already
// declares arc4random(), arc4random_uniform() and random() in <stdlib.h>: the game's code writes
// RandomSource::arc4random() for its draws, never the C library's.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

class RandomSource {
 public:
  RandomSource() = delete;

  static void seed(std::uint64_t seed);
  // The seed a VORLIX_SEED value names: decimal digits alone, within 64 bits.
  // Anything else names none, and the source keeps to the system's entropy.
  static std::optional<std::uint64_t> seedNamedBy(const char* text);

  // Any 32-bit value.
  static std::uint32_t arc4random();
  // Uniform in [0, upperBound), without the bias of a plain modulo; 0 when upperBound < 2.
  static std::uint32_t arc4random_uniform(std::uint32_t upperBound);
  // Uniform in [0, 2^31 - 1], the range of the C library's random().
  static long random();

  // A uniform random order, in place. Stands in for sorting with a comparator that answers at
  // random, which is neither uniform nor safe (an inconsistent comparator breaks std::sort).
  template <class RandomIt>
  static void shuffle(RandomIt first, RandomIt last) {
    for (auto n = std::distance(first, last); n > 1; --n) {
      const auto k = static_cast<decltype(n)>(arc4random_uniform(static_cast<std::uint32_t>(n)));
      using std::swap;
      swap(first[n - 1], first[k]);
    }
  }
};
