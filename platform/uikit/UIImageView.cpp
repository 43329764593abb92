/*
 * Picks one picture out of a plain image, a highlighted one and a frame sequence, and places it in
 * the bounds by the content mode. Setters that may alter the shown picture make their change
 * inside changeContent, and both content and drawContent then ask displayedImage and imageRect, so
 * what is reported and what is drawn agree. Playback is a chain of single run-loop turns:
 * showFrame picks a frame from the clock and schedules the next turn, until stopAnimating cancels
 * the pending ticket.
 */
#include "UIImageView.h"

#include <algorithm>
#include <cmath>

#include "Clock.h"

UIImageView::~UIImageView() {
  if (ticket_) NSRunLoop::mainRunLoop().cancel(ticket_);
}

Ref<UIImageView> UIImageView::create(CGRect frame) {
  auto v = std::make_shared<UIImageView>();
  v->initWithFrame(frame);
  return v;
}

Ref<UIImageView> UIImageView::createWithImage(const Ref<UIImage>& image) {
  auto v = create(image ? CGRect{CGPointZero, image->size()} : CGRectZero);
  v->setImage(image);
  return v;
}

void UIImageView::initWithFrame(CGRect frame) {
  setUserInteractionEnabled(false);
  UIView::initWithFrame(frame);
}

void UIImageView::setImage(const Ref<UIImage>& image) {
  if (image == image_) return;
  changeContent([&] { image_ = image; });
}

void UIImageView::setHighlightedImage(const Ref<UIImage>& image) {
  if (image == highlightedImage_) return;
  // While not highlighted this image is not on show, so it is stored without a content change.
  if (highlighted_)
    changeContent([&] { highlightedImage_ = image; });
  else
    highlightedImage_ = image;
}

void UIImageView::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  if (highlightedImage_)
    changeContent([&] { highlighted_ = highlighted; });
  else
    highlighted_ = highlighted;
}

void UIImageView::setDrawsDarkened(bool darkened) {
  if (darkened == darkened_) return;
  darkened_ = darkened;
  setNeedsDisplay();
}

void UIImageView::setAnimationImages(std::vector<Ref<UIImage>> images) {
  std::erase(images, nullptr);
  // Stops first, so that no pending turn or frame index outlives the list it was computed for;
  // playback does not resume by itself.
  if (animating_) stopAnimating();
  animationImages_ = std::move(images);
}

// Needs a non-empty list, which startAnimating checks. With 12 images and no duration set, 12 / 30
// = 0.4 s, so each frame lasts 1/30 s.
double UIImageView::frameInterval() const {
  const double duration = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
  return duration / static_cast<double>(animationImages_.size());
}

void UIImageView::startAnimating() {
  if (animationImages_.empty() || animating_) return;
  changeContent([&] {
    animating_ = true;
    animationStart_ = Clock::current().now();
    frame_ = 0;
  });
  showFrame();
}

void UIImageView::showFrame(std::size_t atLeast) {
  // Frames follow the clock, not the count of ticks, so a late turn of the loop skips frames
  // instead of slowing the sequence down.
  const double interval = frameInterval();
  const double elapsed = Clock::current().now() - animationStart_;
  const auto step =
      std::max(atLeast, static_cast<std::size_t>(std::floor(elapsed / interval + 1e-9)));
  const std::size_t count = animationImages_.size();
  // Steps count from 0 across repeats: 4 images played twice show steps 0 to 7, and step 8 ends
  // the sequence.
  if (animationRepeatCount_ > 0 && step >= count * static_cast<std::size_t>(animationRepeatCount_)) {
    stopAnimating();
    return;
  }
  if (step % count != frame_) changeContent([&] { frame_ = step % count; });
  // Held weakly, so a scheduled turn does not keep the view alive.
  WeakRef<UIView> weak = std::static_pointer_cast<UIView>(self());
  // Timed from the start of the sequence, not from now, so lateness does not add up over the
  // turns.
  ticket_ = NSRunLoop::mainRunLoop().scheduleAt(animationStart_ + (step + 1) * interval, [weak, step] {
    if (auto v = std::static_pointer_cast<UIImageView>(weak.lock())) {
      v->ticket_ = {};
      if (v->animating_) v->showFrame(step + 1);
    }
  });
}

void UIImageView::stopAnimating() {
  if (!animating_) return;
  if (ticket_) NSRunLoop::mainRunLoop().cancel(ticket_);
  ticket_ = {};
  changeContent([&] { animating_ = false; });
}

Ref<UIImage> UIImageView::displayedImage() const {
  if (animating_ && frame_ < animationImages_.size()) return animationImages_[frame_];
  if (highlighted_ && highlightedImage_) return highlightedImage_;
  return image_;
}

void UIImageView::sizeToFit() {
  if (!image_) return;
  const CGRect f = frame();
  setFrame({f.origin, image_->size()});
}

CGRect UIImageView::imageRect(const UIImage& image) const {
  const CGRect b = bounds();
  const CGSize s = image.size();
  CGRect target = b;
  switch (contentMode()) {
    case UIViewContentModeScaleAspectFit:
    case UIViewContentModeScaleAspectFill: {
      // A 200 × 200 image in 100 × 50 bounds gives factors 0.5 and 0.25: fit draws 50 × 50 at x
      // 25, fill draws 100 × 100 at y −25.
      const CGFloat sx = b.size.width / s.width, sy = b.size.height / s.height;
      const CGFloat k = contentMode() == UIViewContentModeScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      target.size = {s.width * k, s.height * k};
      target.origin = {CGRectGetMidX(b) - target.size.width / 2, CGRectGetMidY(b) - target.size.height / 2};
      break;
    }
    case UIViewContentModeCenter:
      target = {{CGRectGetMidX(b) - s.width / 2, CGRectGetMidY(b) - s.height / 2}, s};
      break;
    default:
      break;
  }
  return target;
}

UIViewContent UIImageView::content() const {
  const Ref<UIImage> image = displayedImage();
  if (!image) return {};
  UIViewContent c;
  c.pictureRect = imageRect(*image);
  // Aspect fill and centre place a larger picture past the bounds.
  if (!CGRectContainsRect(bounds(), c.pictureRect)) c.reach = c.pictureRect;
  // Only an opaque bitmap stretched over the whole bounds; the other modes may leave a margin.
  c.coversBounds = !image->isStretchable() && contentMode() == UIViewContentModeScaleToFill && image->CGImage()->isOpaque();
  // A darkened picture is drawn twice, the second time through a mask.
  if (!darkened_) c.picture = image;
  return c;
}

void UIImageView::drawContent(CGContextRef context, CGFloat opacity) const {
  const Ref<UIImage> image = displayedImage();
  if (!image) return;
  const CGRect target = imageRect(*image);
  cairo_t* cr = context->cairo();
  image->drawInRect(cr, target, opacity);
  if (darkened_) {
    // The second drawing serves only as a mask: black at a third of the opacity goes through its
    // alpha, so transparent parts stay untouched and an opaque channel of 0.9 becomes 0.6 at full
    // opacity.
    cairo_push_group(cr);
    image->drawInRect(cr, target, 1);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, opacity / 3);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
  }
}
