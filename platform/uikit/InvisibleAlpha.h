#pragma once
#include "CGGeometry.h"

// Views at or below this opacity are neither drawn, nor hit, nor given keys, as the platform
// has it: one threshold, so that what a click cannot reach a key cannot either.
inline constexpr CGFloat kInvisibleAlpha = 0.01;
