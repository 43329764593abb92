#include "RandomSource.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

namespace {

struct Generator {
  std::mutex lock;
  // The standard fixes mt19937_64's output for a given seed, so seeded draws repeat everywhere.
  std::mt19937_64 engine{initialSeed()};

  static std::uint64_t initialSeed() {
    const char* named = std::getenv("VORLIX_SEED");
    if (const auto seed = RandomSource::seedNamedBy(named)) return *seed;
    if (named && *named) std::fprintf(stderr, "VORLIX_SEED=\"%s\" is no seed: the game's chance stays random\n", named);
    try {
      std::random_device entropy;
      return (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
    } catch (const std::exception&) {
      return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
  }

  std::uint32_t next32() { return static_cast<std::uint32_t>(engine() >> 32); }
};

Generator& generator() {
  static Generator g;
  return g;
}

}  // namespace

std::optional<std::uint64_t> RandomSource::seedNamedBy(const char* text) {
  if (!text) return std::nullopt;
  // An unsigned number takes no sign and no space; a number past 64 bits is out of range.
  const char* end = text + std::strlen(text);
  std::uint64_t value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void RandomSource::seed(std::uint64_t seed) {
  Generator& g = generator();
  const std::lock_guard<std::mutex> guard(g.lock);
  g.engine.seed(seed);
}

std::uint32_t RandomSource::arc4random() {
  Generator& g = generator();
  const std::lock_guard<std::mutex> guard(g.lock);
  return g.next32();
}

std::uint32_t RandomSource::arc4random_uniform(std::uint32_t upperBound) {
  if (upperBound < 2) return 0;
  // Values below 2^32 mod upperBound would make the low results likelier: draw again.
  const std::uint32_t smallest = static_cast<std::uint32_t>(-upperBound) % upperBound;
  Generator& g = generator();
  const std::lock_guard<std::mutex> guard(g.lock);
  for (;;) {
    const std::uint32_t r = g.next32();
    if (r >= smallest) return r % upperBound;
  }
}

long RandomSource::random() { return static_cast<long>(arc4random() >> 1); }
