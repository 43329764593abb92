#pragma once
// Small images drawn by code for the view tests: a filled square with a border, and a frame
// set of solid colours.
#include <cairo.h>

#include "UIImage.h"

inline Ref<UIImage> makeTestImage(int w, int h, CGColor fill, CGColor border = {0, 0, 0, 0}, int borderWidth = 0) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, border.red, border.green, border.blue, border.alpha);
  cairo_paint(cr);
  // The fill replaces the border's colour, so a clear fill leaves a frame with a clear middle.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
  cairo_rectangle(cr, borderWidth, borderWidth, w - 2 * borderWidth, h - 2 * borderWidth);
  cairo_fill(cr);
  cairo_destroy(cr);
  return UIImage::imageWithCGImage(std::make_shared<CGImage>(s));
}
