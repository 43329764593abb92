// The wide blend must leave exactly the bytes cairo's own source-over painting leaves, at each
// width the processor has: for every source alpha, for runs of clear, opaque and mixed
// pixels, for row lengths that end between two steps, and for rows that start anywhere.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PixelBlend.h"

namespace {
constexpr int kWidth = 70, kHeight = 6;

// A premultiplied pixel; channels above the alpha make a pixel no drawing makes, which the
// blend must still saturate as cairo does.
std::uint32_t pixel(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

struct Picture {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  ~Picture() { cairo_surface_destroy(s); }
  std::uint32_t* row(int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
  }
  int stride() const { return cairo_image_surface_get_stride(s); }
  std::string bytes() const {
    cairo_surface_flush(s);
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                       static_cast<std::size_t>(stride()) * kHeight);
  }
};

struct Case {
  const char* name;
  std::uint32_t (*source)(int x, int y);
};

const Case kCases[] = {
    {"every alpha with its largest colours", [](int x, int y) { auto a = std::uint32_t(x * 4 + y) & 255; return pixel(a, a, a / 2, a / 3); }},
    {"all clear", [](int, int) { return 0u; }},
    {"all opaque", [](int x, int y) { return pixel(255, x * 3 & 255, y * 40, 128); }},
    {"clear, opaque and translucent runs",
     [](int x, int) { return x % 24 < 8 ? 0u : x % 24 < 16 ? pixel(255, 10, 200, 30) : pixel(77, 70, 5, 60); }},
    {"colours above their alpha", [](int x, int) { return pixel(x & 63, 200, 255, x & 255); }},
};

// Stripes of every opacity beneath, so that blending shows in every channel.
void paintBeneath(Picture& p) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t a = 40 + (x * 7 + y * 31) % 216;
      p.row(y)[x] = pixel(a, a * 3 / 4, a / 5, a);
    }
  cairo_surface_mark_dirty(p.s);
}
}  // namespace

TEST(PixelBlend, LeavesTheBytesOfCairosSourceOverForEveryAlphaLengthAndStart) {
  if (!PixelBlend::available()) GTEST_SKIP() << "this processor has no wide blend; pixman blends instead";
  for (const PixelBlend::Width step : {PixelBlend::Width::eight, PixelBlend::Width::sixteen})
  for (const Case& c : kCases) {
    if (!PixelBlend::available(step)) continue;
    Picture source;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) source.row(y)[x] = c.source(x, y);
    cairo_surface_mark_dirty(source.s);
    // Lengths round the step of eight and the whole row; starts on and off the step.
    for (const int start : {0, 1, 5}) {
      for (const int width : {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 40, kWidth - 5}) {
        SCOPED_TRACE(std::string(c.name) + ", start " + std::to_string(start) + ", width " + std::to_string(width) +
                     ", " + std::to_string(static_cast<int>(step)) + " a step");
        Picture blended, painted;
        paintBeneath(blended);
        paintBeneath(painted);
        PixelBlend::over(step, blended.row(0) + start, blended.stride(), source.row(0) + start, source.stride(), width,
                         kHeight);
        cairo_surface_mark_dirty(blended.s);
        cairo_t* cr = cairo_create(painted.s);
        cairo_set_source_surface(cr, source.s, 0, 0);
        cairo_rectangle(cr, start, 0, width, kHeight);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(blended.bytes(), painted.bytes());
      }
    }
  }
}

// A black picture kept as its alpha bytes blends to the bytes cairo paints from such an
// alpha-only surface (black with that alpha), at every alpha, length and start.
TEST(PixelBlend, ABlackPictureKeptAsItsAlphaBlendsAsCairoPaintsIt) {
  if (!PixelBlend::available()) GTEST_SKIP() << "this processor has no wide blend; pixman blends instead";
  cairo_surface_t* alphas = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
  const int stride = cairo_image_surface_get_stride(alphas);
  unsigned char* bytes = cairo_image_surface_get_data(alphas);
  // Every alpha, then runs of clear and opaque.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      bytes[y * stride + x] = static_cast<unsigned char>(x < 40 ? (x * 7 + y * 41) & 255 : x % 16 < 8 ? 0 : 255);
  cairo_surface_mark_dirty(alphas);
  for (const PixelBlend::Width step : {PixelBlend::Width::eight, PixelBlend::Width::sixteen}) {
    if (!PixelBlend::available(step)) continue;
    for (const int start : {0, 3})
      for (const int width : {1, 5, 8, 13, 16, 23, 40, kWidth - 3}) {
        SCOPED_TRACE("start " + std::to_string(start) + ", width " + std::to_string(width) + ", " +
                     std::to_string(static_cast<int>(step)) + " a step");
        Picture blended, painted;
        paintBeneath(blended);
        paintBeneath(painted);
        PixelBlend::overBlack(step, blended.row(0) + start, blended.stride(), bytes + start, stride, width, kHeight);
        cairo_surface_mark_dirty(blended.s);
        cairo_t* cr = cairo_create(painted.s);
        cairo_set_source_surface(cr, alphas, 0, 0);
        cairo_rectangle(cr, start, 0, width, kHeight);
        cairo_fill(cr);
        cairo_destroy(cr);
        EXPECT_EQ(blended.bytes(), painted.bytes());
      }
  }
  cairo_surface_destroy(alphas);
}
