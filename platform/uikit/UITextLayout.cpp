#include "UITextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "PixelCopy.h"
#include "UIFont.h"

PangoContext* UITextLayout::sharedContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(c, 72);
    return c;
  }();
  return context;
}

namespace {
PangoEllipsizeMode ellipsisFor(UILineBreakMode mode) {
  switch (mode) {
    case UILineBreakModeHeadTruncation: return PANGO_ELLIPSIZE_START;
    case UILineBreakModeTailTruncation: return PANGO_ELLIPSIZE_END;
    case UILineBreakModeMiddleTruncation: return PANGO_ELLIPSIZE_MIDDLE;
    default: return PANGO_ELLIPSIZE_NONE;
  }
}

constexpr double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(CGFloat points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
}  // namespace

UITextLayout::UITextLayout(const Params& p) : layout_(pango_layout_new(sharedContext())) {
  const Ref<UIFont> font = p.font ? p.font : UIFont::systemFontOfSize(UIFont::labelFontSize());
  pango_layout_set_font_description(layout_, font->pangoDescription());
  const bool singleLine = p.numberOfLines == 1;
  const PangoEllipsizeMode ellipsis = ellipsisFor(p.lineBreakMode);
  // A one-line label shows its first line only.
  std::string text = singleLine ? p.text.substr(0, p.text.find('\n')) : p.text;
  pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
  if (!p.underlines.empty()) {
    PangoAttrList* attrs = pango_attr_list_new();
    for (const auto& [first, last] : p.underlines) {
      PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      a->start_index = static_cast<guint>(first);
      a->end_index = static_cast<guint>(last);
      pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
  }

  if (singleLine) {
    // Clipped single lines keep their full width (the view clips them); truncated ones get
    // the box width so Pango can place the ellipsis.
    if (ellipsis != PANGO_ELLIPSIZE_NONE && p.width > 0) {
      pango_layout_set_width(layout_, toPango(p.width));
      pango_layout_set_ellipsize(layout_, ellipsis);
    }
  } else if (p.width > 0) {
    pango_layout_set_width(layout_, toPango(p.width));
    pango_layout_set_wrap(layout_, p.lineBreakMode == UILineBreakModeCharacterWrap ? PANGO_WRAP_CHAR
                                                                                   : PANGO_WRAP_WORD_CHAR);
    if (ellipsis != PANGO_ELLIPSIZE_NONE) {
      pango_layout_set_ellipsize(layout_, ellipsis);
      if (p.numberOfLines > 0)
        pango_layout_set_height(layout_, -p.numberOfLines);
      else if (p.height > 0)
        pango_layout_set_height(layout_, toPango(p.height));
    }
  }

  // Lines that show: all of them, cut to the line limit and to the lines that fit the height.
  const int total = pango_layout_get_line_count(layout_);
  int shown = p.numberOfLines > 0 ? std::min(total, p.numberOfLines) : total;
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  CGFloat height = toPoints(logical.height);
  if (shown < total || (p.height > 0 && height > p.height + 0.01 && shown > 1)) {
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    int line = 0;
    CGFloat bottom = 0;
    do {
      int y0, y1;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      // Keep the first line always, further lines only while they fit.
      if (line >= shown || (line > 0 && p.height > 0 && toPoints(y1) > p.height + 0.01)) break;
      bottom = toPoints(y1);
      ++line;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    shown = std::max(1, line);
    height = bottom;
  }
  lines_ = text.empty() ? 0 : shown;
  CGFloat width = toPoints(logical.width);
  if (p.width > 0 && !singleLine) width = std::min(width, p.width);
  if (pango_layout_get_width(layout_) > 0) {
    // Pango aligns inside its own width; the block is already placed.
    pango_layout_set_alignment(layout_, p.alignment == UITextAlignmentCenter  ? PANGO_ALIGN_CENTER
                                        : p.alignment == UITextAlignmentRight ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
    pango_layout_get_extents(layout_, nullptr, &logical);
    width = std::min(toPoints(logical.width), p.width);
  } else if (p.width > 0) {
    const CGFloat factor = p.alignment == UITextAlignmentCenter ? 0.5 : p.alignment == UITextAlignmentRight ? 1 : 0;
    alignOffset_ = (p.width - width) * factor;
  }
  size_ = text.empty() ? CGSizeMake(0, height) : CGSizeMake(width, height);
}

UITextLayout::~UITextLayout() { g_object_unref(layout_); }

void UITextLayout::draw(cairo_t* cr, CGPoint origin, const CGColor& color) const {
  if (lines_ == 0 || color.alpha <= 0) return;
  if (!drawPicture(cr, origin, color)) drawGlyphs(cr, origin, color);
}

void UITextLayout::drawGlyphs(cairo_t* cr, CGPoint origin, const CGColor& color) const {
  cairo_save(cr);
  // Lines beyond the limit are laid out but must not show.
  if (lines_ < pango_layout_get_line_count(layout_)) {
    cairo_rectangle(cr, origin.x + alignOffset_ - 1e4, origin.y, 2e4, size_.height);
    cairo_clip(cr);
  }
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_move_to(cr, origin.x + alignOffset_, origin.y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

namespace {
// A picture of at most this many device pixels (1 MB) is kept: a label, a button's title, a
// line across the whole window, a short page. A longer page of a text view or a web view, drawn
// again on every frame it scrolls, is drawn glyph by glyph rather than held in megabytes.
constexpr double kMaxPicturePixels = 512.0 * 512.0;
// Room round the measured ink: a glyph may be composited up to half a pixel from where its ink
// was measured (its position is rounded to the pixel grid).
constexpr int kPictureMargin = 1;
// Beyond this a device position no longer fits the pictures' whole-pixel arithmetic.
constexpr double kFarthestPixel = 1e7;

bool isWhole(double v) { return v == std::floor(v); }

// The block's device origin under the context's matrix.
CGPoint deviceOrigin(const cairo_matrix_t& m, CGPoint origin) {
  return {m.x0 + m.xx * origin.x, m.y0 + m.yy * origin.y};
}
}  // namespace

bool UITextLayout::drawPicture(cairo_t* cr, CGPoint origin, const CGColor& color) const {
  // A picture gives the pixels the glyphs give only where it lands on whole pixels of an ARGB32
  // image at the scale it was made for: not rotated, skewed or flipped, not scaled by the
  // surface itself, not moved by part of a pixel by a group.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0 || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 || scaleX != 1 || scaleY != 1 ||
      !isWhole(offsetX) || !isWhole(offsetY))
    return false;
  const CGPoint at = deviceOrigin(m, origin);
  if (!(std::abs(at.x) < kFarthestPixel && std::abs(at.y) < kFarthestPixel)) return false;
  const double wholeX = std::floor(at.x), wholeY = std::floor(at.y);
  const UITextPictureCache::Key key{m.xx, m.yy, at.x - wholeX, at.y - wholeY, color};
  const UITextPictureCache::Picture* picture =
      pictures_.find(key, [&] { return makePicture(cr, origin, color); });
  if (!picture) return false;
  const int left = static_cast<int>(wholeX) + picture->left, top = static_cast<int>(wholeY) + picture->top;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Where the clip is off whole pixels (a scaled window) or the target is a group, cairo copies
  // it: at a whole-pixel position, still the same pixels.
  if (!PixelCopy::over(cr, picture->surface.get(), left, top, CGRectNull())) {
    cairo_set_source_surface(cr, picture->surface.get(), left, top);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  return true;
}

UITextPictureCache::Picture UITextLayout::makePicture(cairo_t* cr, CGPoint origin, const CGColor& color) const {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  PangoRectangle ink;
  pango_layout_get_extents(layout_, &ink, nullptr);
  const double inkLeft = alignOffset_ + toPoints(ink.x), inkRight = inkLeft + toPoints(ink.width);
  double inkTop = toPoints(ink.y), inkBottom = toPoints(ink.y + ink.height);
  if (lines_ < pango_layout_get_line_count(layout_)) {
    inkTop = std::max(inkTop, 0.0);
    inkBottom = std::min(inkBottom, size_.height);
  }
  // The picture's box round the ink, from the whole-pixel part of the device origin.
  const CGPoint at = deviceOrigin(m, origin);
  const double phaseX = at.x - std::floor(at.x), phaseY = at.y - std::floor(at.y);
  const int left = static_cast<int>(std::floor(phaseX + m.xx * inkLeft)) - kPictureMargin;
  const int top = static_cast<int>(std::floor(phaseY + m.yy * inkTop)) - kPictureMargin;
  const int width = std::max(1, static_cast<int>(std::ceil(phaseX + m.xx * inkRight)) + kPictureMargin - left);
  const int height = std::max(1, static_cast<int>(std::ceil(phaseY + m.yy * inkBottom)) + kPictureMargin - top);
  if (static_cast<double>(width) * height > kMaxPicturePixels) return {};
  auto surface = UITextPictureCache::surfaceOfSize(width, height);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  // The context's own matrix moved by whole pixels: every glyph lands on the sub-pixel phase it
  // lands on when drawn straight into the target.
  cairo_matrix_t moved = m;
  moved.x0 -= std::floor(at.x) + left;
  moved.y0 -= std::floor(at.y) + top;
  cairo_t* c = cairo_create(surface.get());
  cairo_set_matrix(c, &moved);
  drawGlyphs(c, origin, color);
  cairo_destroy(c);
  cairo_surface_flush(surface.get());
  return {surface, left, top};
}

long UITextLayout::byteIndexAtPoint(CGPoint point) const {
  if (lines_ == 0) return -1;
  int index = 0, trailing = 0;
  const bool inside =
      pango_layout_xy_to_index(layout_, toPango(point.x - alignOffset_), toPango(point.y), &index, &trailing);
  return inside ? index : -1;
}
