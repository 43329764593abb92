#include "UITextLayout.h"

#include <pango/pangocairo.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

#include "NSString.h"
#include "PixelCopy.h"
#include "UIFallbackFonts.h"
#include "UIFont.h"
#include "UILatinSpelling.h"
#include "WholeNumbers.h"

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

// Where the glyphs no font had (Pango draws them as boxes) stand in the layout's text: the byte
// of each one's character.
std::vector<std::size_t> undrawnBytes(PangoLayout* layout) {
  std::vector<std::size_t> bytes;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
    for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
      const auto* run = static_cast<const PangoGlyphItem*>(r->data);
      for (int g = 0; g < run->glyphs->num_glyphs; ++g)
        if (run->glyphs->glyphs[g].glyph & PANGO_GLYPH_UNKNOWN_FLAG)
          bytes.push_back(static_cast<std::size_t>(run->item->offset + run->glyphs->log_clusters[g]));
    }
  return bytes;
}

// Whether the text's first paragraph reads right to left by Unicode's rule: its first strong
// letter outside any isolate decides (a text of left-to-right and neutral letters only is not).
bool firstParagraphRightToLeft(const std::string& text) {
  const bool anyRightToLeft = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; }) && [&] {
    for (std::size_t i = 0; i < text.size();) {
      const UCharDirection d = u_charDirection(static_cast<UChar32>(NSString::decodeCharacter(text, i)));
      if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
  }();
  if (!anyRightToLeft) return false;
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_openSized(u.length(), 0, &status);
  ubidi_setPara(bidi, u.getBuffer(), u.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
  const bool rightToLeft = U_SUCCESS(status) && (ubidi_getParaLevel(bidi) & 1);
  ubidi_close(bidi);
  return rightToLeft;
}

constexpr double toPoints(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int toPango(CGFloat points) { return static_cast<int>(std::lround(points * PANGO_SCALE)); }
}  // namespace

UITextLayout::UITextLayout(const Params& p) : layout_(pango_layout_new(sharedContext())) {
  const Ref<UIFont> font = p.font ? p.font : UIFont::systemFontOfSize(UIFont::labelFontSize());
  pango_layout_set_font_description(layout_, font->pangoDescription());
  // Pango's own choice of a paragraph's direction takes the first strong letter even inside an
  // isolate, so "<name> IS WAITING ON YOU" with a right-to-left name would read right to left.
  // Without it the context's weak left-to-right lets the bidirectional algorithm choose each
  // paragraph's direction by Unicode's rule, which passes over isolates.
  pango_layout_set_auto_dir(layout_, FALSE);
  const bool singleLine = p.numberOfLines == 1;
  const PangoEllipsizeMode ellipsis = ellipsisFor(p.lineBreakMode);
  // A one-line label shows its first line only.
  std::string text = singleLine ? p.text.substr(0, p.text.find('\n')) : p.text;
  setText(text, p.underlines);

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

  // Characters no installed font draws would show as boxes: their words are shown in Latin
  // letters instead (UILatinSpelling). The count is of the glyphs laid out, so text that every
  // font draws pays nothing more than it.
  if (pango_layout_get_unknown_glyphs_count(layout_) > 0)
    spelling_ = std::make_unique<UILatinSpelling>(text, undrawnBytes(layout_));
  // A sign no script spells (a symbol no font holds) leaves the text as it was.
  if (spelling_ && spelling_->text() == text) spelling_.reset();
  if (spelling_) {
    std::vector<std::pair<std::size_t, std::size_t>> underlines;
    for (const auto& [first, last] : p.underlines)
      underlines.emplace_back(spelling_->shownOffset(first, false), spelling_->shownOffset(last, true));
    text = spelling_->text();
    setText(text, underlines);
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
    // Lines of a right-to-left paragraph start at the right edge of a box aligned to its start.
    const bool flipped = firstParagraphRightToLeft(text);
    const bool right = (p.alignment == UITextAlignmentRight) != flipped;
    pango_layout_set_alignment(layout_, p.alignment == UITextAlignmentCenter ? PANGO_ALIGN_CENTER
                                        : right                             ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    pango_layout_get_extents(layout_, nullptr, &logical);
    width = std::min(toPoints(logical.width), p.width);
  } else if (p.width > 0) {
    const CGFloat factor = p.alignment == UITextAlignmentCenter ? 0.5 : p.alignment == UITextAlignmentRight ? 1 : 0;
    alignOffset_ = (p.width - width) * factor;
  }
  size_ = text.empty() ? CGSizeMake(0, height) : CGSizeMake(width, height);
  // The fonts it falls back on are held while it is: the font map lets go of those no text
  // needs any more (UIFallbackFonts).
  UIFallbackFonts::noteLayout(layout_, font->pangoDescription());
}

UITextLayout::~UITextLayout() { g_object_unref(layout_); }

void UITextLayout::setText(const std::string& text, const std::vector<std::pair<std::size_t, std::size_t>>& underlines) {
  pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
  PangoAttrList* attrs = nullptr;
  if (!underlines.empty()) {
    attrs = pango_attr_list_new();
    for (const auto& [first, last] : underlines) {
      PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      a->start_index = static_cast<guint>(first);
      a->end_index = static_cast<guint>(last);
      pango_attr_list_insert(attrs, a);
    }
  }
  pango_layout_set_attributes(layout_, attrs);
  if (attrs) pango_attr_list_unref(attrs);
}

std::string UITextLayout::shownText() const { return pango_layout_get_text(layout_); }

int UITextLayout::undrawnCharacters() const { return pango_layout_get_unknown_glyphs_count(layout_); }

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

// Whether glyphs drawn straight into the context (in device space: an identity matrix) inside
// `box` are cut by its clip as the picture copied into `box` would be. A clip of whole-pixel
// rectangles cuts both alike. An edge between pixels across the ink does not: cairo blends the
// glyphs' coverage with the clip's partial pixels otherwise than a picture's pixels, so such
// text is drawn glyph by glyph. Glyphs inside the clip are drawn as if unclipped; the clips
// views make are convex (a rectangle, rounded or not), so the box's corners tell.
bool clipKeepsGlyphs(cairo_t* cr, const CGRect& box) {
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  const bool wholePixels = clip->status == CAIRO_STATUS_SUCCESS;
  cairo_rectangle_list_destroy(clip);
  if (wholePixels) return true;
  // Just inside the corners: an edge that far inside is on the pixel's edge at cairo's precision.
  constexpr double kInside = 1.0 / 1024;
  const double x0 = CGRectGetMinX(box) + kInside, x1 = CGRectGetMaxX(box) - kInside;
  const double y0 = CGRectGetMinY(box) + kInside, y1 = CGRectGetMaxY(box) - kInside;
  return cairo_in_clip(cr, x0, y0) && cairo_in_clip(cr, x1, y0) && cairo_in_clip(cr, x0, y1) && cairo_in_clip(cr, x1, y1);
}
}  // namespace

CGRect UITextLayout::inkBox() const {
  if (!CGRectIsNull(inkBox_)) return inkBox_;
  PangoRectangle ink;
  pango_layout_get_extents(layout_, &ink, nullptr);
  double top = toPoints(ink.y), bottom = toPoints(ink.y + ink.height);
  if (lines_ < pango_layout_get_line_count(layout_)) {
    top = std::max(top, 0.0);
    bottom = std::max(top, std::min(bottom, size_.height));
  }
  inkBox_ = CGRectMake(alignOffset_ + toPoints(ink.x), top, toPoints(ink.width), bottom - top);
  return inkBox_;
}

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
  // The block's device origin: its whole-pixel part places the picture, the rest is its phase.
  const double x = m.x0 + m.xx * origin.x, y = m.y0 + m.yy * origin.y;
  if (!(std::abs(x) < kFarthestPixel && std::abs(y) < kFarthestPixel)) return false;
  const double wholeX = std::floor(x), wholeY = std::floor(y);
  // The picture's box round the ink, in device pixels from that whole-pixel origin.
  const CGRect ink = inkBox();
  const double left = std::floor(x - wholeX + m.xx * CGRectGetMinX(ink)) - kPictureMargin;
  const double top = std::floor(y - wholeY + m.yy * CGRectGetMinY(ink)) - kPictureMargin;
  const double width = std::ceil(x - wholeX + m.xx * CGRectGetMaxX(ink)) + kPictureMargin - left;
  const double height = std::ceil(y - wholeY + m.yy * CGRectGetMaxY(ink)) + kPictureMargin - top;
  if (width * height > kMaxPicturePixels) return false;
  const CGRect box = CGRectMake(wholeX + left, wholeY + top, width, height);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  UITextPictureCache::Picture* picture = nullptr;
  if (clipKeepsGlyphs(cr, box)) {
    picture = pictures_.use({m.xx, m.yy, x - wholeX, y - wholeY, color});
    if (picture && !*picture) *picture = makePicture(m, origin, color, box);
    if (picture && !*picture) picture = nullptr;
  }
  if (picture) {
    const int atX = static_cast<int>(box.origin.x), atY = static_cast<int>(box.origin.y);
    // Where the clip is off whole pixels (a scaled window) or the target is a group, cairo
    // copies it: at a whole-pixel position, still the same pixels.
    if (!PixelCopy::over(cr, picture->get(), atX, atY, CGRectNull())) {
      cairo_set_source_surface(cr, picture->get(), atX, atY);
      cairo_paint(cr);
    }
  }
  cairo_restore(cr);
  return picture != nullptr;
}

UITextPictureCache::Picture UITextLayout::makePicture(const cairo_matrix_t& m, CGPoint origin, const CGColor& color,
                                                     const CGRect& box) const {
  auto surface =
      UITextPictureCache::surfaceOfSize(static_cast<int>(box.size.width), static_cast<int>(box.size.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The context's own matrix moved by whole pixels: every glyph lands on the sub-pixel phase it
  // lands on when drawn straight into the target.
  cairo_matrix_t moved = m;
  moved.x0 -= box.origin.x;
  moved.y0 -= box.origin.y;
  cairo_t* c = cairo_create(surface.get());
  cairo_set_matrix(c, &moved);
  drawGlyphs(c, origin, color);
  cairo_destroy(c);
  cairo_surface_flush(surface.get());
  return surface;
}

long UITextLayout::byteIndexAtPoint(CGPoint point) const {
  if (lines_ == 0) return -1;
  int index = 0, trailing = 0;
  const bool inside =
      pango_layout_xy_to_index(layout_, toPango(point.x - alignOffset_), toPango(point.y), &index, &trailing);
  if (!inside) return -1;
  return spelling_ ? static_cast<long>(spelling_->originalOffset(static_cast<std::size_t>(index))) : index;
}
