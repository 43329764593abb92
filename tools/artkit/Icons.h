#pragma once
#include "Color.h"
#include <cairo.h>
#include <string>

// The game's pictograms (bolt, wrench, gear, speaker ...), drawn in one colour into a square
// of `size` points centred on (cx, cy). Callers add shadows and glows around them.
class Icons {
public:
    // Returns false for a name it does not know (and draws nothing).
    static bool draw(cairo_t* cr, const std::string& name, double cx, double cy, double size, Color color);
};
