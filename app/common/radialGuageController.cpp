/*
 * Maps a value to a numbered picture and can freeze and blink that picture. update stores the
 * value and redraws unless the dial is maxed out; maxOut and goBerserk draw the picture for 0 and
 * then set that flag. pulseLight runs as a chain, where the end of one fade calls it again until
 * numPulses_ reaches 0, and it then redraws the stored value.
 */
#include "radialGuageController.h"

#include <cmath>

#include "ImageCache.h"
#include "NSStringFormat.h"
#include "UIViewAnimator.h"

namespace {
constexpr int kPictures = 20;
constexpr int kBlinkHalfPeriods = 8;
constexpr int kBerserkHalfPeriods = 99999;
}  // namespace

Ref<radialGuageController> radialGuageController::initWithImg_fileRoot_maxAngle(const Ref<UIImageView>& imageView,
                                                                                const std::string& fileRoot,
                                                                                float maxAngle) {
  auto g = std::make_shared<radialGuageController>();
  g->imgView_ = imageView;
  g->fileRoot_ = fileRoot;
  g->maxAngle_ = maxAngle;
  // A negative value counts as a full ratio, so picture 0 is chosen and the view stays hidden.
  g->resetDial(-1);
  g->maxedOut_ = false;
  g->numPulses_ = 0;
  return g;
}

void radialGuageController::resetDial(float maximum) {
  maxVal_ = maximum;
  numPulses_ = 0;
  // Must be cleared before update, which would otherwise store the value without drawing it.
  maxedOut_ = false;
  update(maximum);
}

// The result falls from 20 at value 0 to 10 at half the maximum. It reaches 0 shortly before the
// maximum: 975 of 1000 leaves 0.5 of a step, which floors to 0.
int radialGuageController::imageIndexFor(float value, float maximum) {
  // Single precision on purpose: 300 of 1000 is picture 14, as the float arithmetic gives it.
  const float ratio = value < 0 ? 1.0f : value / maximum;
  const float steps = std::floor((1.0f - ratio) * static_cast<float>(kPictures));
  // A maximum of 0 (or below) gives no finite ratio or one past the last picture: show none or
  // the last rather than convert an out-of-range number.
  if (!std::isfinite(steps) || steps <= 0) return 0;
  if (steps >= kPictures) return kPictures;
  return static_cast<int>(steps);
}

void radialGuageController::update(float value) {
  // Stored even while maxed out, so that the redraw after the hold shows the latest value.
  curVal_ = value;
  if (maxedOut_) return;
  auto view = imgView_.lock();
  if (!view) return;
  view->setHidden(true);
  const int k = imageIndexFor(value, maxVal_);
  if (k <= 0) return;
  view->setImage(GetUIImageNamed(NSString::stringWithFormat("%@%02d.png", fileRoot_, k)));
  view->setHidden(false);
}

void radialGuageController::maxOut(bool on) {
  if (on) {
    // Draws before the flag is set, since update stops drawing once it is.
    update(0);
    maxedOut_ = true;
    return;
  }
  if (maxedOut_) {
    // Cleared before the blink so that the redraw at the end of the chain takes effect.
    maxedOut_ = false;
    numPulses_ = kBlinkHalfPeriods;
    pulseLight();
  } else {
    update(curVal_);
  }
}

void radialGuageController::goBerserk() {
  update(0);
  maxedOut_ = true;
  numPulses_ = kBerserkHalfPeriods;
  pulseLight();
}

void radialGuageController::pulseLight() {
  auto view = imgView_.lock();
  if (!view) return;
  if (numPulses_ > 0) {
    --numPulses_;
    const bool visible = view->alpha() > 0;
    UIView::beginAnimations_context("", {});
    UIView::setAnimationCurve(UIViewAnimationCurveEaseInOut);
    UIView::setAnimationDuration(0.05);
    UIView::setAnimationDelegate(shared_from_this());
    // This makes the chain: when the fade stops, pulseLight runs again and turns the alpha the
    // other way.
    UIView::setAnimationDidStopSelector(&radialGuageController::pulseLight);
    view->setAlpha(visible ? 0.0 : 1.0);
    UIView::commitAnimations();
    return;
  }
  view->setAlpha(1.0);
  update(curVal_);
}
