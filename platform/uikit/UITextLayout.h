#pragma once
// Text laid out by Pango the way the platform lays out label and button text: a font, an
// optional box, a line limit, a line-break mode and an alignment. Labels keep one between
// frames, so a frame that changes nothing about the text lays nothing out again. Measuring
// (sizeWithFont:) uses the same layout, so measured and drawn text agree. A layout drawn again
// at the same scale, sub-pixel phase and colour is copied from a picture of its text (see
// UITextPictureCache) rather than composited glyph by glyph. A word of a character no installed
// font draws (a name in a script whose fonts are missing) is laid out in Latin letters
// (UILatinSpelling) rather than as boxes.
#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CGColor.h"
#include "CGGeometry.h"
#include "Ref.h"
#include "UITextPictureCache.h"

class UIFont;
class UILatinSpelling;

enum UILineBreakMode {
  UILineBreakModeWordWrap = 0,
  UILineBreakModeCharacterWrap = 1,
  UILineBreakModeClip = 2,
  UILineBreakModeHeadTruncation = 3,
  UILineBreakModeTailTruncation = 4,
  UILineBreakModeMiddleTruncation = 5,
};

enum UITextAlignment {
  UITextAlignmentLeft = 0,
  UITextAlignmentCenter = 1,
  UITextAlignmentRight = 2,
};

class UITextLayout {
 public:
  struct Params {
    std::string text;
    Ref<UIFont> font;
    // Box to lay out in; 0 or less means unlimited in that direction.
    CGFloat width = 0;
    CGFloat height = 0;
    // 0 means as many lines as the height allows.
    int numberOfLines = 0;
    UILineBreakMode lineBreakMode = UILineBreakModeWordWrap;
    UITextAlignment alignment = UITextAlignmentLeft;
    // Byte ranges [first, second) of the text drawn underlined (a page's links).
    std::vector<std::pair<std::size_t, std::size_t>> underlines;
  };

  explicit UITextLayout(const Params& params);
  ~UITextLayout();
  UITextLayout(const UITextLayout&) = delete;
  UITextLayout& operator=(const UITextLayout&) = delete;

  // Size of the text as laid out (only the lines that show), in points.
  CGSize size() const { return size_; }
  int lineCount() const { return lines_; }
  // Draws with the block's top-left corner at origin, aligned inside the box width.
  void draw(cairo_t* cr, CGPoint origin, const CGColor& color) const;
  // Pixel memory held by pictures of the drawn text, in bytes.
  std::size_t pictureBytes() const { return pictures_.bytes(); }
  // The byte of the text under a point (relative to the block's top-left corner); -1 when the
  // point is beside the text.
  long byteIndexAtPoint(CGPoint point) const;
  // The text as shown: the text asked for, but for the words of characters no installed font
  // draws, shown in Latin letters (UILatinSpelling).
  std::string shownText() const;
  // How many characters of the text shown no installed font draws (drawn as boxes).
  int undrawnCharacters() const;

  // The ink of the lines that show, in points from the block's top-left corner: a tall script's
  // stacks and marks reach above and below the lines' own height.
  CGRect inkBox() const;

  // The context every layout is made in: unhinted metrics, so that text measures the same at
  // every scale the window draws at.
  static PangoContext* sharedContext();

 private:
  void setText(const std::string& text, const std::vector<std::pair<std::size_t, std::size_t>>& underlines);
  void drawGlyphs(cairo_t* cr, CGPoint origin, const CGColor& color) const;
  // Draws from a picture of the text; false when the text is to be drawn glyph by glyph.
  bool drawPicture(cairo_t* cr, CGPoint origin, const CGColor& color) const;
  // The text drawn under the matrix `m` into a picture covering `box` (device pixels).
  UITextPictureCache::Picture makePicture(const cairo_matrix_t& m, CGPoint origin, const CGColor& color,
                                          const CGRect& box) const;
  PangoLayout* layout_;
  // The text's Latin spelling, when it is what shows.
  std::unique_ptr<UILatinSpelling> spelling_;
  CGSize size_;
  int lines_ = 0;
  CGFloat alignOffset_ = 0;
  mutable CGRect inkBox_ = CGRectNull();
  mutable UITextPictureCache pictures_;
};
