#pragma once
// Image surfaces for large pictures that every frame reads and writes: the window's own
// picture, a screen's background, a board's well, shadow and frame. A frame touches a few
// rows of each across several megabytes, and with the system's small pages most of those rows
// cost a lookup of where their page lies; a surface of a megabyte or more is therefore placed
// in memory that asks the system for its 2 MB pages (a falling board's step then takes about a
// tenth less). Smaller ones are cairo's own.
#include <cairo.h>

class ImageSurface {
 public:
  ImageSurface() = delete;
  // A cleared image surface of that format and size, as cairo_image_surface_create makes it;
  // a large one's memory is rounded up to whole 2 MB pages and given back when the surface is
  // destroyed. Where the system gives no such memory, cairo's own.
  static cairo_surface_t* create(cairo_format_t format, int width, int height);
};
