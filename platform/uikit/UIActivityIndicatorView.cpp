/*
 * Draws a ring of fading spokes and turns it by moving the bright one on at each timer tick.
 * Starting schedules a tick, and each tick advances the phase, asks for a redraw and schedules the
 * next, so one ticket at most is pending; stopping cancels it.
 */
#include "UIActivityIndicatorView.h"

#include <cmath>

#include "Clock.h"

namespace {
constexpr int kSpokes = 12;
constexpr double kStep = 1.0 / 12;  // one turn a second
}  // namespace

UIActivityIndicatorView::~UIActivityIndicatorView() {
  if (ticket_) NSRunLoop::mainRunLoop().cancel(ticket_);
}

Ref<UIActivityIndicatorView> UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyle style) {
  auto v = std::make_shared<UIActivityIndicatorView>();
  const CGFloat size = style == UIActivityIndicatorViewStyleWhiteLarge ? 37 : 20;
  v->style_ = style;
  v->initWithFrame(CGRectMake(0, 0, size, size));
  v->setUserInteractionEnabled(false);
  v->setHidden(true);
  return v;
}

void UIActivityIndicatorView::setHidesWhenStopped(bool on) {
  hidesWhenStopped_ = on;
  // While it turns, the new setting waits for stopAnimating to apply it.
  if (!animating_) setHidden(on);
}

void UIActivityIndicatorView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  step();
}

void UIActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  // A tick left pending would outlive a quick restart and run beside the new chain, turning the
  // spokes twice as fast.
  if (ticket_) NSRunLoop::mainRunLoop().cancel(ticket_);
  ticket_ = {};
  if (hidesWhenStopped_) setHidden(true);
}

void UIActivityIndicatorView::step() {
  // The callback holds the view weakly, so a pending tick does not keep it alive.
  WeakRef<UIView> weak = std::static_pointer_cast<UIView>(self());
  ticket_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kStep, [weak] {
    auto v = std::static_pointer_cast<UIActivityIndicatorView>(weak.lock());
    if (!v || !v->animating_) return;
    v->phase_ = (v->phase_ + 1) % kSpokes;
    v->setNeedsDisplay();
    v->step();
  });
}

void UIActivityIndicatorView::drawContent(CGContextRef context, CGFloat opacity) const {
  cairo_t* cr = context->cairo();
  const CGRect b = bounds();
  const double cx = CGRectGetMidX(b), cy = CGRectGetMidY(b), r = std::min(b.size.width, b.size.height) / 2;
  const double shade = style_ == UIActivityIndicatorViewStyleGray ? 0.4 : 1;
  // Round caps add half the width, r/10, to spokes ending at 0.9 r, so they just reach the edge.
  cairo_set_line_width(cr, r / 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < kSpokes; ++i) {
    const double a = 2 * M_PI * i / kSpokes - M_PI / 2;
    // Spokes fade behind the bright one, so the brightness turns.
    const int behind = (phase_ - i + kSpokes) % kSpokes;
    // With phase 2, spoke 2 has full opacity, spoke 1 has 11/12 and spoke 3, being 11 behind,
    // 1/12.
    cairo_set_source_rgba(cr, shade, shade, shade, opacity * (1.0 - behind / static_cast<double>(kSpokes)));
    cairo_move_to(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
    cairo_stroke(cr);
  }
}
