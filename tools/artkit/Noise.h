#pragma once
#include <cstdint>

// Hash-based noise: the same numbers on every machine and every run, so pictures and
// sounds that use it come out byte for byte the same.
class Noise {
public:
    // A value in [0, 1) for an integer lattice point.
    static double hash(int64_t x, int64_t y, uint32_t seed);
    // Smooth 1-D value noise in [0, 1).
    static double smooth(double x, uint32_t seed);
};
