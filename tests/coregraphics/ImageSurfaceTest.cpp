#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>

#include "ImageSurface.h"

namespace {
std::string bytes(cairo_surface_t* s) {
  cairo_surface_flush(s);
  return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                     static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s));
}

void paintSomething(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0.2, 0.6, 0.9, 0.7);
  cairo_arc(cr, 300, 200, 150, 0, 6.28);
  cairo_fill(cr);
  cairo_destroy(cr);
}
}  // namespace

// Small and large, with and without alpha: a surface comes cleared, is drawn on to the same
// bytes as cairo's own surface of that size, and gives its memory back when destroyed (made
// and destroyed many times over, a leak of its large pages would run the test out of memory).
TEST(ImageSurface, IsClearedAndDrawsAsCairosOwnAtEverySize) {
  for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24})
    for (const auto [w, h] : {std::pair{1, 1}, {300, 200}, {600, 500}, {1440, 810}, {2049, 1031}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (format == CAIRO_FORMAT_RGB24 ? " RGB24" : ""));
      cairo_surface_t* ours = ImageSurface::create(format, w, h);
      cairo_surface_t* theirs = cairo_image_surface_create(format, w, h);
      ASSERT_EQ(cairo_surface_status(ours), CAIRO_STATUS_SUCCESS);
      EXPECT_EQ(cairo_image_surface_get_format(ours), format);
      EXPECT_EQ(cairo_image_surface_get_width(ours), w);
      EXPECT_EQ(cairo_image_surface_get_height(ours), h);
      EXPECT_EQ(cairo_image_surface_get_stride(ours), cairo_image_surface_get_stride(theirs));
      EXPECT_TRUE(bytes(ours) == bytes(theirs));
      paintSomething(ours);
      paintSomething(theirs);
      EXPECT_TRUE(bytes(ours) == bytes(theirs));
      cairo_surface_destroy(ours);
      cairo_surface_destroy(theirs);
    }
  for (int i = 0; i < 2000; ++i) {
    cairo_surface_t* s = ImageSurface::create(CAIRO_FORMAT_ARGB32, 1440, 900);  // 6 MB a time, 12 GB in all
    std::memset(cairo_image_surface_get_data(s), 0xff, 5184000);
    cairo_surface_destroy(s);
  }
}
