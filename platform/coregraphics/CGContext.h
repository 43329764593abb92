#pragma once
// The drawing context handed to drawRect: overrides: a cairo context plus the pieces of state
// that cairo keeps differently (separate fill and stroke colours), saved and restored together.
// The free functions carry the platform's names and map one to one onto cairo.
#include <cairo.h>

#include <optional>
#include <vector>

#include "CGAffineTransform.h"
#include "CGColor.h"
#include "CGGeometry.h"
#include "CGImage.h"

class CGContext {
 public:
  // Borrows the cairo context; the caller keeps it alive while drawing.
  explicit CGContext(cairo_t* cr) : cr_(cr), opened_(true) { cairo_set_line_width(cr_, 1.0); }
  // The same, set up when first drawn into: the cairo state is then saved and `transform`
  // applied, and whoever made the context restores that state if opened() says so. Every
  // drawing call goes through cairo(), so what draws opens the context: a renderer learns
  // whether a view drew anything of its own without the view saying so, and pays for a saved
  // state only when it did.
  CGContext(cairo_t* cr, const cairo_matrix_t& transform) : cr_(cr), transform_(transform) {}
  // A context for drawing within `outer`, set up when first drawn into: `outer` is opened and
  // its state saved, for whoever made this one to restore if opened() says so.
  explicit CGContext(CGContext& outer) : cr_(outer.cr_), outer_(&outer) {}
  CGContext(const CGContext&) = delete;
  CGContext& operator=(const CGContext&) = delete;

  // The cairo context to draw into (opening the context if it waits to be).
  cairo_t* cairo() {
    if (!opened_) open();
    return cr_;
  }
  bool opened() const { return opened_; }

  void saveGState();
  void restoreGState();
  void setFillColor(const CGColor& c) { state_.fill = c; }
  void setStrokeColor(const CGColor& c) { state_.stroke = c; }
  void fillCurrentPath();
  void strokeCurrentPath();
  void fillRect(const CGRect& r);
  void strokeRect(const CGRect& r);
  // Extra opacity for everything drawn (the view's alpha when no group is used).
  void setAlpha(CGFloat alpha) { state_.alpha = alpha; }
  CGFloat alpha() const { return state_.alpha; }

 private:
  struct State {
    CGColor fill{0, 0, 0, 1};
    CGColor stroke{0, 0, 0, 1};
    CGFloat alpha = 1;
  };
  void useColor(const CGColor& c);
  void open();

  cairo_t* cr_;
  // What a context set up on first use opens first, and the transform it applies then.
  CGContext* outer_ = nullptr;
  std::optional<cairo_matrix_t> transform_;
  bool opened_ = false;
  State state_;
  std::vector<State> saved_;
};

using CGContextRef = CGContext*;

void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetFillColorSpace(CGContextRef c, CGColorSpaceRef space);
void CGContextSetStrokeColorSpace(CGContextRef c, CGColorSpaceRef space);
// Components in the device RGB space: red, green, blue, alpha.
void CGContextSetFillColor(CGContextRef c, const CGFloat components[4]);
void CGContextSetStrokeColor(CGContextRef c, const CGFloat components[4]);
void CGContextSetFillColorWithColor(CGContextRef c, const CGColor& color);
void CGContextSetStrokeColorWithColor(CGContextRef c, const CGColor& color);
CGRect CGContextGetClipBoundingBox(CGContextRef c);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
// A rounded corner from the current point towards (x1, y1) and on towards (x2, y2).
void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
void CGContextAddRect(CGContextRef c, CGRect rect);
void CGContextClosePath(CGContextRef c);
void CGContextFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextClipToRect(CGContextRef c, CGRect rect);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat angle);
void CGContextConcatCTM(CGContextRef c, const CGAffineTransform& t);
// Pairs of points, each pair one separate segment.
void CGContextStrokeLineSegments(CGContextRef c, const CGPoint points[], std::size_t count);
