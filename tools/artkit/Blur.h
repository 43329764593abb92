#pragma once
#include <cairo.h>

// Three box-blur passes in each direction (close to a Gaussian) over a premultiplied
// ARGB32 image surface, in place.
class Blur {
public:
    static void apply(cairo_surface_t* surface, double radiusPx);
};
