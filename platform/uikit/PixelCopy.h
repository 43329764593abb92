#pragma once
// Copies a picture that lands on whole pixels at its own size straight into the picture a
// cairo context draws on, with pixman, the library cairo composites with: per picture drawn,
// cairo's state, pattern and clip handling cost more than copying a tile's few thousand
// pixels. The pixels come out exactly as cairo's painting would make them (the same
// compositing, box by box of the same clip). Used where a frame redraws many small pictures,
// as a falling board does.
#include <cairo.h>

#include <cstddef>

#include "CGGeometry.h"

class PixelCopy {
 public:
  PixelCopy() = delete;
  // Composites `image` (an ARGB32, RGB24 or A8 image surface; A8 is black of that alpha) over
  // the context's target with its top left corner at device pixel (left, top), inside the
  // context's clip, leaving out `skip`
  // (picture pixels known to be clear; null for none). The pixels inside `solid` (picture
  // pixels known to be fully opaque: the whole of an opaque picture, a tile's face; null for
  // none) are copied rather than blended: over what lies beneath they leave the same pixels.
  // False, with nothing drawn, where the context is not plainly a clipped image
  // surface: a group being drawn, another operator or target format, or a clip that is not a
  // set of whole-pixel rectangles.
  static bool over(cairo_t* cr, cairo_surface_t* image, int left, int top, const CGRect& skip,
                   const CGRect& solid = CGRectNull());

 private:
  static bool into(cairo_surface_t* target, cairo_surface_t* image, int left, int top, const CGRect& skip,
                   const CGRect& solid, const CGRect* clips, std::size_t clipCount);
};
