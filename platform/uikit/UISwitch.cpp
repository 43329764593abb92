/*
 * Draws a switch as a pill with a round knob and flips it when a press is released inside its
 * bounds. setOn stores the state and asks for a redraw but sends no event; endTracking sends it,
 * so setting the switch from code does not call its handlers.
 */
#include "UISwitch.h"

#include <cmath>

Ref<UISwitch> UISwitch::create(CGRect frame) {
  auto s = std::make_shared<UISwitch>();
  s->initWithFrame(frame);
  return s;
}

void UISwitch::initWithFrame(CGRect frame) {
  // A switch always has its natural size; only the origin is taken from the frame.
  UIControl::initWithFrame(CGRectMake(frame.origin.x, frame.origin.y, 79, 27));
  setOpaque(false);
}

void UISwitch::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  setNeedsDisplay();
}

void UISwitch::endTracking(CGPoint p) {
  if (!CGRectContainsPoint(bounds(), p)) return;
  setOn(!on_);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISwitch::drawContent(CGContextRef context, CGFloat opacity) const {
  cairo_t* cr = context->cairo();
  const CGRect b = bounds();
  const double r = b.size.height / 2;
  // Starts without a current point, so no line runs in from an earlier path. At 79 × 27 the half
  // circles have radius 13.5 and centres at x 13.5 and 65.5; cairo joins them with straight edges.
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.origin.x + r, b.origin.y + r, r, M_PI / 2, 3 * M_PI / 2);
  cairo_arc(cr, CGRectGetMaxX(b) - r, b.origin.y + r, r, 3 * M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  if (on_)
    cairo_set_source_rgba(cr, 0.2, 0.5, 0.9, opacity);
  else
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.85, opacity);
  cairo_fill(cr);
  const double knobX = on_ ? CGRectGetMaxX(b) - r : b.origin.x + r;
  cairo_arc(cr, knobX, b.origin.y + r, r - 2, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 1, opacity);
  cairo_fill(cr);
}
