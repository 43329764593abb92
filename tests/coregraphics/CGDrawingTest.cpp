/*
 * Checks affine transforms by their arithmetic, and drawing and cutting by the pixels they leave
 * on small cairo surfaces. The transform tests compare points and bounding boxes worked out by
 * hand, exactly where the numbers allow it. The context test draws in steps that build on each
 * other, so state set early still acts on later shapes, and then reads single pixels back. The
 * image test cuts pieces from a half-painted sheet and feeds the PNG reader both good and broken
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CGAffineTransform.h"
#include "CGContext.h"
#include "CGImage.h"

TEST(CGAffineTransform, ConcatInvertAndRects) {
  const auto scale = CGAffineTransformMakeScale(2, 3);
  const auto move = CGAffineTransformMakeTranslation(10, 20);
  // Scale first, then move.
  const auto both = CGAffineTransformConcat(scale, move);
  // (1, 1) scales to (2, 3) and moves to (12, 23); moving first would give (11, 21) and then (22,
  // 63), so this pins the argument order of the concat.
  EXPECT_EQ(CGPointApplyAffineTransform({1, 1}, both), CGPointMake(12, 23));
  const auto back = CGAffineTransformInvert(both);
  const CGPoint p = CGPointApplyAffineTransform({12, 23}, back);
  // The inverse scales by 1/3, which no double holds exactly, so the way back gets a tolerance.
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  // A singular transform comes back unchanged.
  EXPECT_EQ(CGAffineTransformInvert(CGAffineTransformMakeScale(0, 1)), CGAffineTransformMakeScale(0, 1));
  // A quarter turn of a 10 × 20 rectangle at the origin covers (-20, 0, 20, 10).
  const CGRect r = CGRectApplyAffineTransform(CGRectMake(0, 0, 10, 20), CGAffineTransformMakeRotation(M_PI / 2));
  // The far corner (10, 20) turns to (-20, 10). M_PI / 2 is rounded, so its cosine is a tiny
  // number instead of 0 and exact comparison would be too strict.
  EXPECT_NEAR(r.origin.x, -20, 1e-9);
  EXPECT_NEAR(r.size.width, 20, 1e-9);
  EXPECT_NEAR(r.size.height, 10, 1e-9);
}

// Scales (flips included) and moves: the box of the rectangle's four corners, with negative
// sizes standardized first.
TEST(CGAffineTransform, BoxOfARectangleUnderScalesAndMoves) {
  struct Case {
    CGRect rect;
    CGAffineTransform t;
    CGRect box;
  };
  // In the flipped case x runs from 2*1+5 = 7 to 2*11+5 = 27, and y from -3*2+7 = 1 down to
  // -3*22+7 = -59, so the box starts at the lower value and its height stays positive. In the last
  // case (11, 22, -10, -20) is first read as (1, 2, 10, 20).
  const Case cases[] = {
      {CGRectMake(1, 2, 10, 20), CGAffineTransformIdentity, CGRectMake(1, 2, 10, 20)},
      {CGRectMake(1, 2, 10, 20), CGAffineTransformMakeTranslation(405, -3.5), CGRectMake(406, -1.5, 10, 20)},
      {CGRectMake(1, 2, 10, 20), CGAffineTransformMake(2, 0, 0, -3, 5, 7), CGRectMake(7, -59, 20, 60)},
      {CGRectMake(1, 2, 10, 20), CGAffineTransformMake(-0.5, 0, 0, 1, 0, 0), CGRectMake(-5.5, 2, 5, 20)},
      {CGRectMake(11, 22, -10, -20), CGAffineTransformMakeScale(2, 2), CGRectMake(2, 4, 20, 40)},
  };
  for (const Case& c : cases) EXPECT_EQ(CGRectApplyAffineTransform(c.rect, c.t), c.box) << NSStringFromCGRect(c.box);
  EXPECT_TRUE(CGRectIsNull(CGRectApplyAffineTransform(CGRectNull(), CGAffineTransformMakeScale(2, 2))));
}

TEST(CGContext, StrokesFillsAndKeepsStateAcrossSaves) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
  cairo_t* cr = cairo_create(s);
  CGContext c(cr);
  CGContextClipToRect(&c, CGRectMake(0, 0, 30, 30));
  const CGRect clip = CGContextGetClipBoundingBox(&c);
  EXPECT_EQ(clip, CGRectMake(0, 0, 30, 30));
  // Only the red fill falls between save and restore; the clip was set before the save and
  // outlives the restore.
  CGContextSaveGState(&c);
  CGContextSetRGBFillColor(&c, 1, 0, 0, 1);
  CGContextFillRect(&c, CGRectMake(0, 0, 10, 10));
  CGContextRestoreGState(&c);
  // The fill colour came back to black with the restore.
  CGContextFillRect(&c, CGRectMake(10, 0, 10, 10));
  // A stroke is centred on its path, so width 2 covers one unit on each side: the left edge at x =
  // 5 paints x from 4 to 6 and fills pixel 5 completely.
  CGContextSetLineWidth(&c, 2);
  CGContextSetRGBStrokeColor(&c, 0, 0, 1, 1);
  CGContextStrokeRect(&c, CGRectMake(5, 15, 10, 10));
  // A rounded corner path fills its inside.
  CGContextBeginPath(&c);
  CGContextMoveToPoint(&c, 20, 20);
  // The arc needs a current point, here (20, 20). With radius 4 it leaves the top edge at (25, 20)
  // and meets the right edge at (29, 24).
  CGContextAddArcToPoint(&c, 29, 20, 29, 29, 4);
  CGContextAddLineToPoint(&c, 29, 29);
  CGContextAddLineToPoint(&c, 20, 29);
  CGContextClosePath(&c);
  CGContextFillPath(&c);
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(s);
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels. ARGB32
  // keeps alpha in the top byte: 0xFFFF0000 is opaque red.
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
  };
  EXPECT_EQ(pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(pixel(15, 5), 0xFF000000u);
  EXPECT_EQ(pixel(5, 20), 0xFF0000FFu);  // the stroke's left edge
  EXPECT_EQ(pixel(10, 20), 0u);          // inside the stroked square
  EXPECT_EQ(pixel(35, 5), 0u);           // clipped away
  EXPECT_EQ(pixel(24, 26), 0xFF000000u);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

TEST(CGImage, CutsRectanglesAndRejectsBadData) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 1, 0);
  // Only the right half is painted, so a green first pixel in the cut frame shows that the cut
  // began at x = 10.
  cairo_rectangle(cr, 10, 0, 10, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  const auto sheet = std::make_shared<CGImage>(s);
  const auto frame = CGImageCreateWithImageInRect(sheet, CGRectMake(10, 0, 10, 10));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 10);
  cairo_surface_flush(frame->surface());
  EXPECT_EQ(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(frame->surface()))[0], 0xFF00FF00u);
  // Clipped to the sheet; nothing inside gives null.
  EXPECT_EQ(CGImageCreateWithImageInRect(sheet, CGRectMake(15, 5, 50, 50))->width(), 5);
  EXPECT_EQ(CGImageCreateWithImageInRect(sheet, CGRectMake(30, 30, 5, 5)), nullptr);
  // PNG round trip; junk bytes and missing files give null.
  const std::string png = frame->pngData();
  EXPECT_TRUE(CGImage::fromPNGData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
  const unsigned char junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(CGImage::fromPNGData(junk, sizeof junk), nullptr);
  // Half a PNG still has a valid signature, so unlike the junk it fails only once the data runs
  // out.
  EXPECT_EQ(CGImage::fromPNGData(reinterpret_cast<const unsigned char*>(png.data()), png.size() / 2), nullptr);
  EXPECT_EQ(CGImage::fromPNGFile("/nonexistent/file.png"), nullptr);
}
