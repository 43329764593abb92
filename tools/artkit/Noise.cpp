/*
 * Turns lattice coordinates and a seed into repeatable numbers by 64-bit mixing, and blends
 * neighbouring ones into smooth noise.
 */
#include "Noise.h"
#include <cmath>

double Noise::hash(int64_t x, int64_t y, uint32_t seed)
{
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full
        ^ (static_cast<uint64_t>(seed) + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double Noise::smooth(double x, uint32_t seed)
{
    const double f = std::floor(x);
    const double t = x - f;
    const double s = t * t * (3 - 2 * t);
    const auto i = static_cast<int64_t>(f);
    return hash(i, 0, seed) * (1 - s) + hash(i + 1, 0, seed) * s;
}
