#include "UITextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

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

long UITextLayout::byteIndexAtPoint(CGPoint point) const {
  if (lines_ == 0) return -1;
  int index = 0, trailing = 0;
  const bool inside =
      pango_layout_xy_to_index(layout_, toPango(point.x - alignOffset_), toPango(point.y), &index, &trailing);
  return inside ? index : -1;
}
