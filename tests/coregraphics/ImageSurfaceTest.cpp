#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <fstream>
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

// The bytes of address space the process has mapped, as the kernel counts them.
std::size_t mappedBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}
}  // namespace

// Small and large, with and without alpha: a surface comes cleared and is drawn on to the same
// bytes as cairo's own surface of that size.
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
}

// A large surface's memory, the slack mapped to align it included, goes back when the surface
// is destroyed. Each surface left behind would keep 6 MB mapped, and its slack alone 2 MB.
TEST(ImageSurface, GivesAllItsMemoryBackWhenDestroyed) {
  constexpr std::size_t kSurfaceBytes = 1440 * 4 * 900;
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  const std::size_t before = mappedBytes();
  ASSERT_GT(before, 0u);
  for (int i = 0; i < 4; ++i) {
    cairo_surface_t* s = ImageSurface::create(CAIRO_FORMAT_ARGB32, 1440, 900);
    std::memset(cairo_image_surface_get_data(s), 0xff, kSurfaceBytes);
    EXPECT_GE(mappedBytes(), before + kSurfaceBytes) << "the surface's memory shows in the count";
    cairo_surface_destroy(s);
  }
  EXPECT_LT(mappedBytes(), before + kLargePage);
}
