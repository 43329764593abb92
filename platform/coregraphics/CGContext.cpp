/*
 * Carries out the drawing calls on a cairo context. Fill and stroke colours and the extra alpha
 * wait in state_ and reach cairo as its single source just before painting, while path, clip, line
 * width and matrix go straight to cairo. Code that needs cairo fetches it through cairo(), which
 * runs open() on first use; setting colours or saving state alone leaves a waiting context closed.
 */
#include "CGContext.h"

#include <algorithm>
#include <cmath>

void CGContext::open() {
  opened_ = true;
  // The outer context must open first, so that its transform and line width are in place before
  // the save below records them.
  if (outer_) outer_->cairo();
  cairo_save(cr_);
  if (transform_) cairo_transform(cr_, &*transform_);
  // Set after the save, so that the maker's restore also brings back the previous line width.
  cairo_set_line_width(cr_, 1.0);
  // The saves made while the context waited are made now, so each restore has its own.
  for (std::size_t i = 0; i < saved_.size(); ++i) cairo_save(cr_);
}

// A context not yet open keeps its saved states to itself: cairo's stack holds one save for
// each only from the opening on.
void CGContext::saveGState() {
  // While the context waits, only the colours and alpha can have changed, so open() can make the
  // missing cairo saves later, all from the same state.
  if (opened_) cairo_save(cr_);
  saved_.push_back(state_);
}

void CGContext::restoreGState() {
  // An unbalanced restore is ignored rather than corrupting cairo's own stack.
  if (saved_.empty()) return;
  if (opened_) cairo_restore(cr_);
  state_ = saved_.back();
  saved_.pop_back();
}

void CGContext::useColor(const CGColor& c) {
  // The extra alpha multiplies the colour's own at painting time: 0.5 and 0.5 paint at 0.25.
  cairo_set_source_rgba(cairo(), c.red, c.green, c.blue, c.alpha * state_.alpha);
}

void CGContext::fillCurrentPath() {
  useColor(state_.fill);
  // Filling consumes the path, so a stroke of the same outline needs the path built again.
  cairo_fill(cairo());
}

void CGContext::strokeCurrentPath() {
  useColor(state_.stroke);
  cairo_stroke(cairo());
}

void CGContext::fillRect(const CGRect& r) {
  // Drops any path under construction, which would otherwise be painted too. This call also opens
  // the context, so cr_ can be used directly afterwards.
  cairo_new_path(cairo());
  cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
  fillCurrentPath();
}

void CGContext::strokeRect(const CGRect& r) {
  cairo_new_path(cairo());
  cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
  strokeCurrentPath();
}

void CGContextSaveGState(CGContextRef c) { c->saveGState(); }
void CGContextRestoreGState(CGContextRef c) { c->restoreGState(); }
void CGContextSetLineWidth(CGContextRef c, CGFloat width) { cairo_set_line_width(c->cairo(), width); }
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  c->setStrokeColor({r, g, b, a});
}
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  c->setFillColor({r, g, b, a});
}
void CGContextSetFillColorSpace(CGContextRef, CGColorSpaceRef) {}
void CGContextSetStrokeColorSpace(CGContextRef, CGColorSpaceRef) {}
void CGContextSetFillColor(CGContextRef c, const CGFloat k[4]) { c->setFillColor({k[0], k[1], k[2], k[3]}); }
void CGContextSetStrokeColor(CGContextRef c, const CGFloat k[4]) { c->setStrokeColor({k[0], k[1], k[2], k[3]}); }
void CGContextSetFillColorWithColor(CGContextRef c, const CGColor& color) { c->setFillColor(color); }
void CGContextSetStrokeColorWithColor(CGContextRef c, const CGColor& color) { c->setStrokeColor(color); }

CGRect CGContextGetClipBoundingBox(CGContextRef c) {
  double x1, y1, x2, y2;
  // The box is in current user coordinates, so it changes with the matrix. Merely asking for it
  // opens a waiting context.
  cairo_clip_extents(c->cairo(), &x1, &y1, &x2, &y2);
  return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) { c->strokeRect(rect); }
void CGContextFillRect(CGContextRef c, CGRect rect) { c->fillRect(rect); }
void CGContextBeginPath(CGContextRef c) { cairo_new_path(c->cairo()); }
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) { cairo_move_to(c->cairo(), x, y); }
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) { cairo_line_to(c->cairo(), x, y); }

// From (0, 0) with corner (10, 0), end (10, 10) and radius 2, the angle is 90 degrees, the tangent
// points are (8, 0) and (10, 2), and the centre is (8, 2).
void CGContextAddArcToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius) {
  cairo_t* cr = c->cairo();
  // Without a current point there is no incoming line to round, so the path just starts at the
  // corner.
  if (!cairo_has_current_point(cr)) {
    cairo_move_to(cr, x1, y1);
    return;
  }
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  // The arc touches both tangent lines (p0→p1 and p1→p2); degenerate corners become a line.
  const double ux = x0 - x1, uy = y0 - y1, vx = x2 - x1, vy = y2 - y1;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  const double cross = ux * vy - uy * vx;
  if (radius <= 0 || lu == 0 || lv == 0 || cross == 0) {
    cairo_line_to(cr, x1, y1);
    return;
  }
  // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN.
  const double angle = std::acos(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0));
  const double tangent = radius / std::tan(angle / 2);
  const double t1x = x1 + ux / lu * tangent, t1y = y1 + uy / lu * tangent;
  const double t2x = x1 + vx / lv * tangent, t2y = y1 + vy / lv * tangent;
  // The centre lies along the bisector, radius away from both tangent points.
  const double bx = ux / lu + vx / lv, by = uy / lu + vy / lv;
  const double lb = std::hypot(bx, by);
  const double dist = radius / std::sin(angle / 2);
  const double cx = x1 + bx / lb * dist, cy = y1 + by / lb * dist;
  const double a1 = std::atan2(t1y - cy, t1x - cx), a2 = std::atan2(t2y - cy, t2x - cx);
  cairo_line_to(cr, t1x, t1y);
  // The sign of the cross product tells which way the corner turns; the wrong arc call would sweep
  // the long way round the circle.
  if (cross > 0)
    cairo_arc_negative(cr, cx, cy, radius, a1, a2);
  else
    cairo_arc(cr, cx, cy, radius, a1, a2);
}

void CGContextAddRect(CGContextRef c, CGRect r) {
  cairo_rectangle(c->cairo(), r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void CGContextClosePath(CGContextRef c) { cairo_close_path(c->cairo()); }
void CGContextFillPath(CGContextRef c) { c->fillCurrentPath(); }
void CGContextStrokePath(CGContextRef c) { c->strokeCurrentPath(); }
void CGContextClipToRect(CGContextRef c, CGRect r) {
  cairo_new_path(c->cairo());
  cairo_rectangle(c->cairo(), r.origin.x, r.origin.y, r.size.width, r.size.height);
  // The new clip is intersected with the old one, so only restoring a saved state widens it again.
  // The path is consumed.
  cairo_clip(c->cairo());
}
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) { cairo_translate(c->cairo(), tx, ty); }
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) { cairo_scale(c->cairo(), sx, sy); }
void CGContextRotateCTM(CGContextRef c, CGFloat angle) { cairo_rotate(c->cairo(), angle); }
void CGContextConcatCTM(CGContextRef c, const CGAffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(c->cairo(), &m);
}

void CGContextStrokeLineSegments(CGContextRef c, const CGPoint points[], std::size_t count) {
  cairo_new_path(c->cairo());
  // Testing i + 1 avoids unsigned wrap-around at count 0 and leaves out an unpaired last point:
  // three points give one segment.
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    cairo_move_to(c->cairo(), points[i].x, points[i].y);
    cairo_line_to(c->cairo(), points[i + 1].x, points[i + 1].y);
  }
  c->strokeCurrentPath();
}

