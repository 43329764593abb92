#include "UIMetalPlate.h"

#include <cairo.h>

#include <cmath>

#include "CGContext.h"
#include "RoundedRectPath.h"
#include "UIButton.h"
#include "UIColor.h"

namespace {
constexpr CGFloat kRadius = 10;

// A vertical sheen from `top` to `bottom` (grey levels) over the current path.
void fillSheen(cairo_t* cr, double y0, double y1, double top, double bottom, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top, top + 0.01, top + 0.03, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.5, (top + bottom) / 2, (top + bottom) / 2 + 0.01, (top + bottom) / 2 + 0.03, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom, bottom + 0.01, bottom + 0.03, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

void rivet(cairo_t* cr, double x, double y, double alpha) {
  cairo_arc(cr, x + 0.6, y + 0.9, 3.2, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55 * alpha);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - 1, y - 1, 0.3, x, y, 3);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.93, 0.95, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.38, 0.40, 0.43, alpha);
  cairo_arc(cr, x, y, 2.8, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}
}  // namespace

Ref<UIMetalPlate> UIMetalPlate::create(CGRect frame) {
  auto plate = std::make_shared<UIMetalPlate>();
  plate->initWithFrame(frame);
  return plate;
}

void UIMetalPlate::drawContent(CGContextRef context, CGFloat opacity) const {
  cairo_t* cr = context->cairo();
  const CGRect b = bounds();
  const double w = b.size.width, h = b.size.height;
  if (w < 2 * kRim || h < 2 * kRim) return;
  cairo_save(cr);
  // The rim: steel, lit from above, with a dark edge that sets the plate off what lies under it.
  addRoundedRectPath(cr, CGRectMake(0.5, 0.5, w - 1, h - 1), kRadius);
  fillSheen(cr, 0, h, 0.62, 0.34, opacity);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.06, opacity);
  cairo_stroke(cr);
  addRoundedRectPath(cr, CGRectMake(1.5, 1.5, w - 3, h - 3), kRadius - 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28 * opacity);
  cairo_stroke(cr);
  // The face: dark brushed gunmetal, sunk into the rim.
  const double inset = kRim - 2;
  addRoundedRectPath(cr, CGRectMake(inset, inset, w - 2 * inset, h - 2 * inset), kRadius - 4);
  fillSheen(cr, inset, h - inset, 0.25, 0.15, opacity);
  cairo_save(cr);
  cairo_clip(cr);
  // Brush marks: faint horizontal strokes whose brightness wanders along the plate.
  cairo_set_line_width(cr, 1);
  for (double y = inset + 1.5; y < h - inset; y += 2) {
    const double shade = 0.5 + 0.5 * std::sin(y * 0.37) * std::sin(y * 0.071 + 1.3);
    cairo_move_to(cr, inset, y);
    cairo_line_to(cr, w - inset, y);
    cairo_set_source_rgba(cr, 1, 1, 1, (0.015 + 0.035 * shade) * opacity);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The face's sunk edge: shadow along the top and left, light along the bottom and right.
  addRoundedRectPath(cr, CGRectMake(inset, inset, w - 2 * inset, h - 2 * inset), kRadius - 4);
  cairo_pattern_t* edge = cairo_pattern_create_linear(0, inset, 0, h - inset);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 0.75 * opacity);
  cairo_pattern_add_color_stop_rgba(edge, 1, 1, 1, 1, 0.22 * opacity);
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(edge);
  cairo_restore(cr);
  // Rivets in the rim's corners.
  const double r = kRim / 2 + 0.5;
  for (double x : {r + 2, w - r - 2})
    for (double y : {r + 2, h - r - 2}) rivet(cr, x, y, opacity);
}

void UIMetalPlate::dressButton(UIButton& button, bool answersReturn) {
  button.setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.40, 0.43, 0.47, 1));
  button.layer()->setCornerRadius(6);
  // The button Return answers wears a rim of the heading's colour, twice as wide.
  button.layer()->setBorderWidth(answersReturn ? 3 : 1.5);
  button.layer()->setBorderColor(answersReturn ? headingColor() : CGColor{0.07, 0.07, 0.08, 1});
  button.setTitleColor_forState(UIColor::colorWithCGColor(textColor()), UIControlStateNormal);
  button.setTitleColor_forState(UIColor::colorWithCGColor(headingColor()), UIControlStateHighlighted);
  button.setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 0.35), UIControlStateDisabled);
}
