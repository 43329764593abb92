#pragma once
#include "Canvas.h"
#include <functional>

// The seven tutorial films. Each draws frame `frame` (0-based) of its sequence; the films
// loop: each closes on its own opening picture, so the seam does not show.
struct Film {
    const char* prefix;
    int frames;
    double width, height; // points
    std::function<void(Canvas&, int)> draw;
};

class Films {
public:
    static const Film* all(size_t& count);
};
