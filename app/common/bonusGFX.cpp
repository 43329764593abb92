/*
 * Turns a bonus type into a picture view and plays its single rise and fade. The launch call
 * stores the target rectangle and schedules the animation; when the delay is over the picture is
 * shown, placed and animated, and the end of the animation takes it out of its superview. The
 * caller hides the picture and adds it to a layer, since launching does neither.
 */
#include "bonusGFX.h"

#include <array>

#include "ImageCache.h"
#include "PerformRequests.h"
#include "UIDevice.h"
#include "UIScreen.h"
#include "UIViewAnimator.h"
#include "bonusView.h"

namespace {
// The index is the bonus type, so the order must agree with the numbers in bonusView.cpp: 6 is the
// x2 picture, 17 the plus30 Gigawatts and 24 the swap flourish.
constexpr std::array<const char*, 25> kImages{
    "no-pts.png",
    "wv-ui-ipad-vert-bonus-plus5.png",
    "wv-ui-ipad-vert-bonus-plus10.png",
    "wv-ui-ipad-vert-bonus-plus15.png",
    "wv-ui-ipad-vert-bonus-plus20.png",
    "bonus-toxic-plus30.png",
    "wv-ui-ipad-vert-bonus-x2.png",
    "wv-ui-ipad-vert-bonus-x3.png",
    "wv-ui-ipad-vert-bonus-x4.png",
    nullptr,  // a Gigawatt tile has no picture of its own
    "bonus-gw-plus2.png",
    "bonus-gw-plus4.png",
    "bonus-gw-plus8.png",
    "bonus-gw-plus10.png",
    "bonus-gw-plus15.png",
    "bonus-gw-plus20.png",
    "bonus-gw-plus25.png",
    "bonus-gw-plus30.png",
    "bonus-gw-plus40.png",
    "bonus-gw-plus50.png",
    "bonus-gw-plus60.png",
    "bonus-gw-plus80.png",
    "bonus-gw-plus100.png",
    "bonus-gw-plus200.png",
    "wv-ui-ipad-new-swap-type-flourish.png",
};

constexpr double kRiseSeconds = 1.5;

bool isTabletLayout() { return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad; }
bool isPhoneLayout() { return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone; }
}  // namespace

std::string bonusGFX::imageNameForType(int type) {
  // The range is tested before the table is read, and the null entry is caught before it could be
  // made into a string.
  if (type < 0 || type >= static_cast<int>(kImages.size()) || !kImages[type]) return {};
  return kImages[type];
}

Ref<bonusGFX> bonusGFX::initWithType(int type) {
  const std::string name = imageNameForType(type);
  if (name.empty()) return nullptr;
  auto image = GetUIImageNamed(name);
  auto g = std::make_shared<bonusGFX>();
  // A picture that fails to load still gives a view, of zero size; only a type without a name
  // gives null.
  g->initWithFrame(image ? CGRectMake(0, 0, image->size().width, image->size().height) : CGRectZero);
  g->type_ = type;
  g->setImage(image);
  // The pictures are drawn for the tablet; the phone and the Mac show them at half size.
  if (!isTabletLayout()) {
    CGRect f = g->frame();
    f.size = CGSizeMake(f.size.width / 2, f.size.height / 2);
    g->setFrame(f);
  }
  return g;
}

void bonusGFX::launchFromRect_withDelay_fromView(CGRect rect, float delay, const Ref<bonusView>& from) {
  destRect_ = rect;
  delay_ = delay;
  // Held weakly because the layer owns this picture as a subview, and a strong reference back
  // would form a cycle.
  superView_ = from;
  performSelector_withObject_afterDelay(shared_from_this(), [this](const Value&) { triggerAnim(); }, {}, delay);
}

void bonusGFX::triggerAnim() {
  setHidden(false);
  // Only the phone gets the shorter rise; the Mac halves the picture but keeps the full 100.
  const CGFloat rise = isPhoneLayout() ? 50 : 100;
  CGRect f = frame();
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
  f.origin.x = destRect_.origin.x;
  // On a screen 320 wide, a picture 60 wide at x 290 moves back to 260. The left edge is checked
  // last, so a picture wider than the screen starts at 0.
  if (f.origin.x + f.size.width > screenWidth) f.origin.x = screenWidth - f.size.width;
  if (f.origin.x < 0) f.origin.x = 0;
  f.origin.y = destRect_.origin.y;
  // The starting place is set before the animation block opens; the frame and alpha set inside it
  // are the values animated towards.
  setFrame(f);
  UIView::beginAnimations_context("", {});
  UIView::setAnimationCurve(UIViewAnimationCurveEaseIn);
  UIView::setAnimationDuration(kRiseSeconds);
  UIView::setAnimationDelegate(shared_from_this());
  UIView::setAnimationDidStopSelector(&bonusGFX::stoppedAnim);
  f.origin.y -= rise;
  setFrame(f);
  setAlpha(0);
  UIView::commitAnimations();
}

void bonusGFX::stoppedAnim() { removeFromSuperview(); }
