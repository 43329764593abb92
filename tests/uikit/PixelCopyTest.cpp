// The straight copy of pictures must leave exactly the pixels cairo's own painting leaves, for
// every shape of clip it takes, and must decline (drawing nothing) what it cannot copy exactly.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PixelCopy.h"

namespace {
// Side of the square target surfaces. The stripe colours and the clip boxes below spell 64 out as
// a literal, so a new size must be carried into them too.
constexpr int kSize = 64;

// Owns one cairo image surface and releases it on destruction. Copying is deleted because two
// owners would each destroy the same surface.
struct Surface {
  cairo_surface_t* s;
  explicit Surface(cairo_format_t format, int w, int h) : s(cairo_image_surface_create(format, w, h)) {}
  ~Surface() { cairo_surface_destroy(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // Flushes first so that pending drawing is in memory before it is read. The string spans stride
  // times height: for a 64 × 64 ARGB32 target, 256 × 64 = 16384 bytes.
  std::string bytes() const {
    cairo_surface_flush(s);
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                       static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s));
  }
};

// Stripes of every opacity over a diagonal, so that blending shows in every pixel.
void paintBackground(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  for (int x = 0; x < kSize; x += 4) {
    // Opacity climbs from 0.25 at x = 0 to about 0.72 at x = 60, so no stripe is clear or opaque
    // and a wrong blend can show in any of them.
    cairo_set_source_rgba(cr, x / 64.0, 1 - x / 64.0, 0.5, 0.25 + x / 128.0);
    cairo_rectangle(cr, x, 0, 4, kSize);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}

// A 20 × 16 picture: translucent ramps, a clear middle and an opaque edge.
void paintPicture(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 20, 16);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0, 1, 0.1);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  // CLEAR empties x 5 to 15, y 4 to 12, the very rectangle the skip cases name as (5, 4, 10, 8);
  // the two must stay equal. In an RGB24 picture, which has no alpha, the same area turns solid
  // black instead.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 5, 4, 10, 8);
  cairo_fill(cr);
  cairo_destroy(cr);
}

// The same size, every pixel opaque: a ramp between two solid colours.
void paintOpaquePicture(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 20, 16);
  // Stops given without alpha are fully opaque, and the ramp runs from corner to corner, so the
  // whole 20 × 16 picture can be declared solid.
  cairo_pattern_add_color_stop_rgb(ramp, 0, 1, 0.5, 0);
  cairo_pattern_add_color_stop_rgb(ramp, 1, 0, 0.3, 1);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  cairo_destroy(cr);
}

// The same size again: translucent ramps round an opaque face at (4, 3), 12 × 10, as a tile's
// soft edge round its face.
constexpr CGRect kFace = {{4, 3}, {12, 10}};
// The face covers x 4 to 16, y 3 to 13, which contains the whole clear middle left by paintPicture
// (x 5 to 15, y 4 to 12). Only the translucent ramps remain round it, and every pixel in kFace is
// opaque, as the solid argument claims.
void paintFacedPicture(cairo_surface_t* s) {
  paintPicture(s);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(4, 0, 16, 0);
  cairo_pattern_add_color_stop_rgb(ramp, 0, 0.2, 0.9, 0.1);
  cairo_pattern_add_color_stop_rgb(ramp, 1, 0.9, 0.1, 0.6);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, kFace.origin.x, kFace.origin.y, kFace.size.width, kFace.size.height);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_destroy(cr);
}

// One painting to compare. The flags also choose the picture: opaque takes the solid ramp,
// otherwise a non-null solid takes the faced picture, and the rest get the translucent one.
struct CopyCase {
  const char* what;
  cairo_format_t pictureFormat;
  std::vector<cairo_rectangle_t> clip;  // device pixels; none: no clip
  int left, top;
  CGRect skip;  // picture pixels known clear
  int moveX = 0, moveY = 0;  // a whole-pixel move of the user space, set after the clip
  bool opaque = false;  // the picture is opaque throughout, and copied as such
  CGRect solid = CGRectNull();  // picture pixels known opaque (a faced picture), copied as such
};
}  // namespace

TEST(PixelCopy, LeavesTheSamePixelsAsCairoPaintingForEveryClip) {
  const CGRect none = CGRectNull();
  // Positions are chosen to cut the picture in different ways. At (54, -6) only its left 10
  // columns and lower 10 rows are on the surface. With the clear middle at x 15 to 25, y 14 to 22,
  // the clip boxes ending at x = 18 and starting at x = 24 each cut through it.
  const CopyCase cases[] = {
      {"clip inside the picture", CAIRO_FORMAT_ARGB32, {{12, 12, 10, 6}}, 8, 8, none},
      {"picture inside the clip", CAIRO_FORMAT_ARGB32, {{0, 0, 64, 64}}, 30, 20, none},
      {"two boxes and a miss", CAIRO_FORMAT_ARGB32, {{0, 0, 12, 64}, {20, 10, 30, 5}, {60, 60, 4, 4}}, 5, 5, none},
      {"partly off the surface", CAIRO_FORMAT_ARGB32, {{0, 0, 64, 64}}, 54, -6, none},
      {"clip beyond the surface", CAIRO_FORMAT_ARGB32, {{-10, -10, 100, 100}}, -4, 50, none},
      {"opaque picture", CAIRO_FORMAT_RGB24, {{10, 0, 40, 40}}, 8, 8, none},
      {"clear middle left out", CAIRO_FORMAT_ARGB32, {{0, 0, 64, 64}}, 10, 10, CGRectMake(5, 4, 10, 8)},
      {"clear middle cut by the clip", CAIRO_FORMAT_ARGB32, {{0, 0, 18, 64}, {24, 0, 40, 20}}, 10, 10,
       CGRectMake(5, 4, 10, 8)},
      {"no clip", CAIRO_FORMAT_ARGB32, {}, 50, 52, none},
      {"user space moved", CAIRO_FORMAT_ARGB32, {{4, 4, 30, 30}}, 12, 9, none, 7, 3},
      {"opaque picture with an alpha channel", CAIRO_FORMAT_ARGB32, {{10, 0, 40, 40}}, 8, 8, none, 0, 0, true},
      {"opaque picture in two boxes, partly off", CAIRO_FORMAT_ARGB32, {{0, 0, 12, 64}, {20, 50, 44, 14}}, 2, 52,
       none, 0, 0, true},
      {"opaque picture without alpha, said so", CAIRO_FORMAT_RGB24, {{0, 0, 64, 64}}, 30, 3, none, 0, 0, true},
      {"opaque picture, user space moved", CAIRO_FORMAT_ARGB32, {{4, 4, 30, 30}}, 12, 9, none, 7, 3, true},
      {"opaque face copied, its edge blended", CAIRO_FORMAT_ARGB32, {{0, 0, 64, 64}}, 10, 10, none, 0, 0, false, kFace},
      {"opaque face cut by the clip", CAIRO_FORMAT_ARGB32, {{0, 0, 19, 64}, {22, 15, 40, 4}, {25, 20, 3, 3}}, 10, 10,
       none, 0, 0, false, kFace},
      {"opaque face partly off the surface", CAIRO_FORMAT_ARGB32, {{0, 0, 64, 64}}, 52, -7, none, 0, 0, false, kFace},
      {"opaque face, user space moved", CAIRO_FORMAT_ARGB32, {{4, 4, 30, 30}}, 12, 9, none, 7, 3, false, kFace},
  };
  for (const CopyCase& c : cases) {
    // Fresh surfaces for each case, and the same background on both targets, so a difference in
    // bytes can come only from the two ways of drawing.
    Surface picture(c.pictureFormat, 20, 16), copied(CAIRO_FORMAT_ARGB32, kSize, kSize),
        painted(CAIRO_FORMAT_ARGB32, kSize, kSize);
    (c.opaque ? paintOpaquePicture : CGRectIsNull(c.solid) ? paintPicture : paintFacedPicture)(picture.s);
    paintBackground(copied.s);
    paintBackground(painted.s);
    // An empty list must return early, since clipping to an empty path would hide everything. All
    // boxes go into one path before the single clip; clipping box by box would leave only their
    // intersection.
    const auto clipTo = [&](cairo_t* cr) {
      if (c.clip.empty()) return;
      for (const cairo_rectangle_t& r : c.clip) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      cairo_clip(cr);
    };
    cairo_t* cr = cairo_create(copied.s);
    clipTo(cr);
    cairo_translate(cr, c.moveX, c.moveY);
    // For an opaque picture the solid area is its full 20 × 16 rectangle. The result is checked
    // too, so a declined copy is reported as such and not just as differing pixels.
    EXPECT_TRUE(PixelCopy::over(cr, picture.s, c.left, c.top, c.skip, c.opaque ? CGRectMake(0, 0, 20, 16) : c.solid))
        << c.what;
    cairo_destroy(cr);
    // Cairo's painting of the same, the clear middle left out by an even-odd clip.
    cr = cairo_create(painted.s);
    clipTo(cr);
    if (!CGRectIsNull(c.skip)) {
      // A point in both rectangles is crossed twice and falls outside under the even-odd rule, so
      // the skipped area is cut out. For the picture at (10, 10) that is x 15 to 25, y 14 to 22.
      // This clip narrows the one already set.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(cr, c.left, c.top, 20, 16);
      cairo_rectangle(cr, c.left + c.skip.origin.x, c.top + c.skip.origin.y, c.skip.size.width, c.skip.size.height);
      cairo_clip(cr);
    }
    cairo_set_source_surface(cr, picture.s, c.left, c.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Compared as a bool so that a failure prints the case's name, not thousands of raw bytes.
    EXPECT_TRUE(copied.bytes() == painted.bytes()) << c.what;
  }
}

TEST(PixelCopy, DeclinesWhatItCannotCopyExactlyAndDrawsNothing) {
  struct Refusal {
    const char* what;
    std::function<void(cairo_t*)> setUp;
  };
  // Each setup spoils one condition and keeps the others plain. Clips are set before the scale or
  // move, so they stay on whole pixels.
  const Refusal refusals[] = {
      {"a clip off whole pixels",
       [](cairo_t* cr) {
         // Edges at x = 2.5 and 32.5 half cover pixel columns 2 and 32, which a copy of whole
         // pixels cannot reproduce.
         cairo_rectangle(cr, 2.5, 2, 30, 30);
         cairo_clip(cr);
       }},
      {"a scaled user space",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 64, 64);
         cairo_clip(cr);
         cairo_scale(cr, 2, 2);
       }},
      {"a move by part of a pixel",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 64, 64);
         cairo_clip(cr);
         // Half a pixel sideways makes each picture pixel straddle two columns, so cairo would
         // have to resample it.
         cairo_translate(cr, 0.5, 0);
       }},
      {"another operator",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 64, 64);
         cairo_clip(cr);
         // SOURCE replaces what lies beneath instead of blending over it, so translucent pixels
         // would come out differently.
         cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
       }},
      {"a group being drawn",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 64, 64);
         cairo_clip(cr);
         // Drawing now goes to the group's temporary surface, not to the target. The group is not
         // popped; destroying the context discards it.
         cairo_push_group(cr);
       }},
  };
  for (const Refusal& r : refusals) {
    Surface picture(CAIRO_FORMAT_ARGB32, 20, 16), target(CAIRO_FORMAT_ARGB32, kSize, kSize);
    paintPicture(picture.s);
    paintBackground(target.s);
    // Taken after the background is painted and before the context exists, so even one changed
    // pixel shows in the comparison below.
    const std::string before = target.bytes();
    cairo_t* cr = cairo_create(target.s);
    r.setUp(cr);
    EXPECT_FALSE(PixelCopy::over(cr, picture.s, 4, 4, CGRectNull())) << r.what;
    cairo_destroy(cr);
    EXPECT_TRUE(target.bytes() == before) << r.what;
  }
}
