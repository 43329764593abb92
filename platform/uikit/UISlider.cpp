/*
 * Turns a drag along the track into a value and draws track and thumb at that value. Press, moves
 * and release all pass through continueTracking, which maps the point with valueAtPoint and stores
 * the result with setValue. Drawing goes the other way through thumbCentreForValue. Both mappings
 * inset the track by half a thumb at each end, so they must change together.
 */
#include "UISlider.h"

#include <algorithm>
#include <cmath>

Ref<UISlider> UISlider::create(CGRect frame) {
  auto s = std::make_shared<UISlider>();
  s->initWithFrame(frame);
  s->setOpaque(false);
  return s;
}

// The upper limit is never taken below min_, which std::clamp requires. Setting a minimum of 5
// while the maximum is still 1 moves the value to 5, and it stays there when the maximum then
// becomes 10.
void UISlider::setValue(float value) {
  value = std::clamp(value, min_, std::max(min_, max_));
  if (value == value_) return;
  changeContent([&] { value_ = value; });
}

void UISlider::setMinimumValue(float v) {
  min_ = v;
  setValue(value_);
}

void UISlider::setMaximumValue(float v) {
  max_ = v;
  setValue(value_);
}

void UISlider::setThumbImage_forState(const Ref<UIImage>& image, unsigned state) {
  changeContent([&] { thumb_[state] = image; });
}
void UISlider::setMinimumTrackImage_forState(const Ref<UIImage>& image, unsigned state) {
  minTrack_[state] = image;
  setNeedsDisplay();
}
void UISlider::setMaximumTrackImage_forState(const Ref<UIImage>& image, unsigned state) {
  maxTrack_[state] = image;
  setNeedsDisplay();
}

// A missing or null image for the present state falls back to the normal one, which may itself be
// null, so callers must check.
Ref<UIImage> UISlider::imageFor(const std::map<unsigned, Ref<UIImage>>& images) const {
  if (auto it = images.find(state()); it != images.end() && it->second) return it->second;
  auto it = images.find(UIControlStateNormal);
  return it == images.end() ? nullptr : it->second;
}

UIViewContent UISlider::content() const {
  UIViewContent c;
  if (const CGRect thumb = thumbRect(); !CGRectContainsRect(bounds(), thumb)) c.reach = thumb;
  return c;
}

CGRect UISlider::thumbRect() const {
  const CGSize ts = thumbSize();
  return CGRectMake(thumbCentreForValue(value_) - ts.width / 2, CGRectGetMidY(bounds()) - ts.height / 2, ts.width, ts.height);
}

CGSize UISlider::thumbSize() const {
  const Ref<UIImage> t = imageFor(thumb_);
  return t ? t->size() : CGSizeMake(bounds().size.height, bounds().size.height);
}

CGFloat UISlider::thumbCentreForValue(float value) const {
  const CGRect b = bounds();
  const CGFloat half = thumbSize().width / 2;
  const CGFloat span = std::max(0.0, b.size.width - 2 * half);
  const CGFloat t = max_ > min_ ? (value - min_) / (max_ - min_) : 0;
  return b.origin.x + half + span * t;
}

float UISlider::valueAtPoint(CGPoint p) const {
  const CGRect b = bounds();
  const CGFloat half = thumbSize().width / 2;
  const CGFloat span = b.size.width - 2 * half;
  // No room to move the thumb means no division below; the value is the minimum.
  if (span <= 0) return min_;
  const CGFloat t = std::clamp((p.x - b.origin.x - half) / span, 0.0, 1.0);
  return static_cast<float>(min_ + t * (max_ - min_));
}

void UISlider::beginTracking(CGPoint p) {
  changed_ = false;
  continueTracking(p);
}

void UISlider::continueTracking(CGPoint p) {
  const float before = value_;
  setValue(valueAtPoint(p));
  // Compared after clamping, so dragging on past an end sends nothing more.
  if (value_ == before) return;
  changed_ = true;
  if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
}

// The release point counts as a last move. A slider that is not continuous sends once here if any
// step of the drag changed the value, even if it came back to where it began.
void UISlider::endTracking(CGPoint p) {
  continueTracking(p);
  if (changed_ && !continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISlider::drawContent(CGContextRef context, CGFloat opacity) const {
  cairo_t* cr = context->cairo();
  const CGRect b = bounds();
  const CGFloat x = thumbCentreForValue(value_);
  const Ref<UIImage> minTrack = imageFor(minTrack_), maxTrack = imageFor(maxTrack_), thumb = imageFor(thumb_);
  const CGFloat trackH = minTrack ? minTrack->size().height : 4;
  const CGFloat trackY = CGRectGetMidY(b) - trackH / 2;
  if (minTrack) minTrack->drawInRect(cr, CGRectMake(b.origin.x, trackY, x - b.origin.x, trackH), opacity);
  if (maxTrack) maxTrack->drawInRect(cr, CGRectMake(x, trackY, CGRectGetMaxX(b) - x, trackH), opacity);
  if (!minTrack && !maxTrack) {
    cairo_set_source_rgba(cr, 0.7, 0.7, 0.7, opacity);
    cairo_rectangle(cr, b.origin.x, trackY, b.size.width, trackH);
    cairo_fill(cr);
  }
  const CGRect place = thumbRect();
  if (thumb) {
    thumb->drawInRect(cr, place, opacity);
  } else {
    cairo_set_source_rgba(cr, 1, 1, 1, opacity);
    cairo_arc(cr, CGRectGetMidX(place), CGRectGetMidY(place), place.size.height / 2 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}
