#pragma once
// The outline of a rectangle with rounded corners, as a closed sub-path of a cairo context.
#include <cairo.h>

#include "CGGeometry.h"

// Adds `r` with corners of `radius` to the current path. The radius is cut to half the shorter
// side, so that opposite corners meet and never cross; none (zero or less) gives the plain
// rectangle.
void addRoundedRectPath(cairo_t* cr, const CGRect& r, CGFloat radius);
