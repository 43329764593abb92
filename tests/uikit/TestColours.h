// The plain colours the drawing tests paint and look for.
#pragma once

#include "CGColor.h"

inline constexpr CGColor kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
