#pragma once
// Comparisons of two pictures of the same size, pixel by pixel, as the board's render tests
// make them: a frame drawn piecemeal against the frame drawn afresh, or a picture before and
// after a change.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CGGeometry.h"
#include "UIRenderer.h"

// The first pixel inside an area (in the pictures' pixels) where two pictures differ, as "x,y";
// empty when none does.
inline std::string firstDifferenceIn(const UIRenderer& a, const UIRenderer& b, CGRect area) {
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  const int stride = cairo_image_surface_get_stride(a.surface());
  const unsigned char *pa = cairo_image_surface_get_data(a.surface()), *pb = cairo_image_surface_get_data(b.surface());
  const int x0 = std::max(0, static_cast<int>(area.origin.x)), y0 = std::max(0, static_cast<int>(area.origin.y));
  const int x1 = std::min(a.width(), static_cast<int>(area.origin.x + area.size.width));
  const int y1 = std::min(a.height(), static_cast<int>(area.origin.y + area.size.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (std::memcmp(pa + y * stride + 4 * x, pb + y * stride + 4 * x, 4) != 0)
        return std::to_string(x) + "," + std::to_string(y);
  return {};
}

inline std::string firstDifference(const UIRenderer& a, const UIRenderer& b) {
  return firstDifferenceIn(a, b, CGRectMake(0, 0, a.width(), a.height()));
}
