#include "PixelCopy.h"

#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <array>
#include <memory>
#include <vector>

#include "PixelBlend.h"
#include "WholeNumbers.h"

namespace {
struct PixmanImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// A pixman view of an image surface's pixels (shared, not copied); null for other formats.
PixmanImage wrap(cairo_surface_t* surface) {
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const pixman_format_code_t code = format == CAIRO_FORMAT_ARGB32  ? PIXMAN_a8r8g8b8
                                    : format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8
                                    : format == CAIRO_FORMAT_A8    ? PIXMAN_a8
                                                                   : pixman_format_code_t{};
  if (code == pixman_format_code_t{}) return nullptr;
  return PixmanImage(pixman_image_create_bits(code, cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface), reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
      cairo_image_surface_get_stride(surface)));
}

}  // namespace

bool PixelCopy::over(cairo_t* cr, cairo_surface_t* image, int left, int top, const CGRect& skip,
                     const CGRect& solid) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_get_group_target(cr) != target || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return false;
  // The clip comes in user space: only a move by whole pixels keeps it on whole pixels.
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(target, &dx, &dy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (dx != 0 || dy != 0 || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || !isWhole(m.x0) || !isWhole(m.y0))
    return false;
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  bool whole = clip->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; whole && i < clip->num_rectangles; ++i) {
    cairo_rectangle_t& r = clip->rectangles[i];
    r.x += m.x0;
    r.y += m.y0;
    whole = isWhole(r.x) && isWhole(r.y) && isWhole(r.width) && isWhole(r.height);
  }
  if (!whole) {
    cairo_rectangle_list_destroy(clip);
    return false;
  }
  // A clip is nearly always one box or a few: those stay off the heap.
  const auto count = static_cast<std::size_t>(clip->num_rectangles);
  std::array<CGRect, 8> few;
  std::vector<CGRect> many(count > few.size() ? count : 0);
  CGRect* const boxes = count > few.size() ? many.data() : few.data();
  for (std::size_t i = 0; i < count; ++i) {
    const cairo_rectangle_t& c = clip->rectangles[i];
    boxes[i] = CGRectMake(c.x, c.y, c.width, c.height);
  }
  cairo_rectangle_list_destroy(clip);
  return into(target, image, left, top, skip, solid, boxes, count);
}

bool PixelCopy::into(cairo_surface_t* target, cairo_surface_t* image, int left, int top, const CGRect& skip,
                     const CGRect& solid, const CGRect* clips, std::size_t clipCount) {
  const cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_A8) return false;
  cairo_surface_flush(target);
  // Pixman's views of the two pictures are made only for what the plain copy and the wide
  // blend below do not do: a tile is drawn many times a frame, and making them cost more than
  // copying its face.
  PixmanImage source, destination;
  const auto pixman = [&] {
    if (!source) source = wrap(image), destination = wrap(target);
  };
  // Both pictures' bounds, whatever the clip says.
  const CGRect picture = CGRectIntersection(
      CGRectMake(left, top, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)),
      CGRectMake(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)));
  const CGRect hole = CGRectIsNull(skip) ? skip : CGRectOffset(skip, left, top);
  const CGRect face = CGRectIsNull(solid) ? solid : CGRectOffset(solid, left, top);
  CGRect drawn = CGRectNull();
  const auto isEmpty = [](const CGRect& r) { return CGRectIsNull(r) || r.size.width <= 0 || r.size.height <= 0; };
  // Blending an ARGB32 picture, or a black one kept as its alpha (A8), goes to the wider
  // blend where the processor has it.
  const bool wideBlend = (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_A8) && PixelBlend::available();
  const int targetStride = cairo_image_surface_get_stride(target), imageStride = cairo_image_surface_get_stride(image);
  unsigned char* const targetBytes = cairo_image_surface_get_data(target);
  unsigned char* const imageBytes = cairo_image_surface_get_data(image);
  const auto compositeWith = [&](pixman_op_t op, const CGRect& r) {
    if (isEmpty(r)) return;
    const int x = static_cast<int>(r.origin.x), y = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    std::uint32_t* const to = reinterpret_cast<std::uint32_t*>(targetBytes + y * targetStride) + x;
    const unsigned char* const from = imageBytes + (y - top) * imageStride;
    if (op == PIXMAN_OP_OVER && wideBlend && format == CAIRO_FORMAT_A8) {
      PixelBlend::overBlack(to, targetStride, from + (x - left), imageStride, w, h);
    } else if (op == PIXMAN_OP_OVER && wideBlend) {
      PixelBlend::over(to, targetStride, reinterpret_cast<const std::uint32_t*>(from) + (x - left), imageStride, w, h);
    } else if (op == PIXMAN_OP_SRC && format == CAIRO_FORMAT_ARGB32 &&
               pixman_blt(reinterpret_cast<std::uint32_t*>(imageBytes), reinterpret_cast<std::uint32_t*>(targetBytes),
                          imageStride / 4, targetStride / 4, 32, 32, x - left, y - top, x, y, w, h)) {
      // Pixels of the same format: a plain copy, row by row.
    } else {
      pixman();
      pixman_image_composite32(op, source.get(), nullptr, destination.get(), x - left, y - top, 0, 0, x, y, w, h);
    }
    drawn = CGRectUnion(drawn, r);
  };
  // The opaque part of a box is copied, the rest blended.
  const auto composite = [&](const CGRect& r) {
    if (isEmpty(r)) return;
    const CGRect copied = CGRectIntersection(r, face);
    if (isEmpty(copied)) return compositeWith(PIXMAN_OP_OVER, r);
    compositeWith(PIXMAN_OP_SRC, copied);
    for (const CGRect& band : rectsAroundHole(r, copied)) compositeWith(PIXMAN_OP_OVER, band);
  };
  for (std::size_t i = 0; i < clipCount; ++i) {
    const CGRect box = CGRectIntersection(clips[i], picture);
    const CGRect middle = CGRectIntersection(box, hole);
    if (CGRectIsNull(box) || CGRectIsNull(middle) || middle.size.width <= 0 || middle.size.height <= 0) {
      composite(box);
      continue;
    }
    // The box round the clear middle.
    for (const CGRect& band : rectsAroundHole(box, middle)) composite(band);
  }
  if (!CGRectIsNull(drawn))
    cairo_surface_mark_dirty_rectangle(target, static_cast<int>(drawn.origin.x), static_cast<int>(drawn.origin.y),
                                       static_cast<int>(drawn.size.width), static_cast<int>(drawn.size.height));
  return true;
}
