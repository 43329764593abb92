#pragma once
// Whole numbers among the doubles of geometry, in the two senses pixel work needs.
#include <cmath>

// Whether `v` is a whole number exactly: a copy of pixels moved by it lands on the grid.
inline bool isWhole(double v) { return v == std::floor(v); }
// Whether `v` is a whole number but for the rounding a layout's sums of fractions leave (a
// millionth of a point): a rectangle laid out so still covers whole pixels.
inline bool isNearlyWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }
