/*
 * Builds views with a fixed set of properties, and moves, resizes and scales existing ones by
 * reading a frame, changing it and writing it back. The movers that take a new superview change
 * the superview first and the origin second, and a null superview leaves the view where it hangs.
 * The frame's numbers are not converted between the two superviews, so the caller's offset or
 * origin has to be meant for the new one. The variants with companions put the same shift on each
 * view of the list. No state is kept between calls.
 */
#include "ViewUtils.h"

#include <cstdio>

#include "NSWindow.h"
#include "UIImageMac.h"

namespace {
// The content stretch every factory sets, read from its text form as the interface files give it.
CGRect contentStretch() {
  // The starting values equal the parsed ones, so the result is the unit rectangle even if the
  // scan stops early.
  float x = 0, y = 0, w = 1, h = 1;
  std::sscanf("{{0, 0}, {1, 1}}", "{{%f, %f}, {%f, %f}}", &x, &y, &w, &h);
  return CGRectMake(x, y, w, h);
}

constexpr unsigned kFlexibleRightAndBottomMargins = UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin;
// 63 is the sum of the six autoresizing bits 1, 2, 4, 8, 16 and 32: both sizes and all four
// margins flex.
constexpr unsigned kAllFlexible = 63;

// Works on a copy of the frame, so nothing moves until setFrame; the size is written back as it
// was.
void offsetOrigin(UIView& view, CGSize offset) {
  CGRect f = view.frame();
  f.origin.x += offset.width;
  f.origin.y += offset.height;
  view.setFrame(f);
}
}  // namespace

// The frame is set again after creation, so its size is the one asked for and not the picture's;
// the picture is stretched to fill it.
Ref<UIImageView> ViewUtils::newImageViewWithFrame_andImageName(CGRect frame, const std::string& imageName) {
  auto v = UIImageView::create(frame);
  v->setFrame(frame);
  v->setAlpha(1.0);
  v->setAutoresizesSubviews(true);
  v->setAutoresizingMask(kFlexibleRightAndBottomMargins);
  v->setClearsContextBeforeDrawing(true);
  v->setClipsToBounds(false);
  v->setContentMode(UIViewContentModeScaleToFill);
  v->setContentStretch(contentStretch());
  v->setHidden(false);
  v->setHighlighted(false);
  v->setImage(nullptr);
  v->setMultipleTouchEnabled(false);
  v->setOpaque(true);
  v->setTag(0);
  v->setUserInteractionEnabled(false);
  v->setImage(UIImageMac::macImageNamed(imageName));
  return v;
}

// Only the normal state gets a picture. The two adjustsImage flags leave it to the button to alter
// that picture when it is disabled or highlighted.
Ref<UIButton> ViewUtils::newButtonWithFrame_andImageName(CGRect frame, const std::string& imageName, UIButtonType type) {
  auto b = UIButton::buttonWithType(type);
  b->setFrame(frame);
  b->setAdjustsImageWhenDisabled(true);
  b->setAdjustsImageWhenHighlighted(true);
  b->setAlpha(1.0);
  b->setAutoresizesSubviews(true);
  b->setAutoresizingMask(kFlexibleRightAndBottomMargins);
  b->setClearsContextBeforeDrawing(true);
  b->setClipsToBounds(false);
  b->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentCenter);
  b->setContentMode(UIViewContentModeScaleToFill);
  b->setContentStretch(contentStretch());
  b->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  b->setEnabled(true);
  b->setHidden(false);
  b->setHighlighted(false);
  b->setMultipleTouchEnabled(false);
  b->setOpaque(false);
  b->setReversesTitleShadowWhenHighlighted(false);
  b->setSelected(false);
  b->setShowsTouchWhenHighlighted(false);
  b->setTag(0);
  b->titleLabel()->setLineBreakMode(UILineBreakModeMiddleTruncation);
  b->titleLabel()->setShadowOffset(CGSizeMake(0, 0));
  b->setUserInteractionEnabled(true);
  b->setImage_forState(UIImageMac::macImageNamed(imageName), UIControlStateNormal);
  return b;
}

// A text too wide for its single line first shrinks, down to a font size of 10, and is then cut
// off at its tail. Unlike the other two factories, this one clips to its bounds and lets every
// margin and both sizes flex.
Ref<UILabel> ViewUtils::newLabelWithFrame_andString(CGRect frame, const std::string& text) {
  auto l = UILabel::create(frame);
  l->setFrame(frame);
  l->setAdjustsFontSizeToFitWidth(true);
  l->setAlpha(1.0);
  l->setAutoresizesSubviews(true);
  l->setAutoresizingMask(kAllFlexible);
  l->setBaselineAdjustment(1);
  l->setClearsContextBeforeDrawing(true);
  l->setClipsToBounds(true);
  l->setContentMode(UIViewContentModeLeft);
  l->setContentStretch(contentStretch());
  l->setEnabled(true);
  l->setHidden(false);
  l->setLineBreakMode(UILineBreakModeTailTruncation);
  l->setMinimumFontSize(10.0);
  l->setMultipleTouchEnabled(false);
  l->setNumberOfLines(1);
  l->setOpaque(false);
  l->setShadowOffset(CGSizeMake(0, -1));
  l->setTag(0);
  l->setText(text);
  l->setTextAlignment(UITextAlignmentCenter);
  l->setTextColor(UIColor::colorWithRed_green_blue_alpha(0, 0, 0, 1));
  l->setUserInteractionEnabled(false);
  return l;
}

// The old superview lets go before the new one takes hold, so the reference passed in has to keep
// the view alive in between.
void ViewUtils::intoSuper(const Ref<UIView>& view, const Ref<UIView>& newSuper) {
  if (!newSuper || !view) return;
  view->removeFromSuperview();
  newSuper->addSubview(view);
}

void ViewUtils::nudgeView_byOffset(UIView& view, CGSize offset) { offsetOrigin(view, offset); }

// With a new superview, the offset can make up for the change of coordinates: a view at (10, 20)
// in a superview at (100, 50) keeps its place in the outer view when the offset is (100, 50),
// ending at (110, 70).
void ViewUtils::nudgeView_byOffset_withNewSuper(const Ref<UIView>& view, CGSize offset, const Ref<UIView>& newSuper) {
  if (!view) return;
  intoSuper(view, newSuper);
  offsetOrigin(*view, offset);
}

void ViewUtils::nudgeSubviewsOfView_byOffset(UIView& view, CGSize offset) {
  for (const Ref<UIView>& sub : view.subviews()) offsetOrigin(*sub, offset);
}

// A null main view is skipped but the companions still shift. A view listed twice shifts twice.
void ViewUtils::nudgeView_andAssociatedViews_byOffset_withNewSuper(const Ref<UIView>& view,
                                                                   const std::vector<Ref<UIView>>& associated,
                                                                   CGSize offset, const Ref<UIView>& newSuper) {
  nudgeView_byOffset_withNewSuper(view, offset, newSuper);
  for (const Ref<UIView>& v : associated) nudgeView_byOffset_withNewSuper(v, offset, newSuper);
}

void ViewUtils::moveView_toOrigin(UIView& view, CGPoint origin) {
  CGRect f = view.frame();
  f.origin = origin;
  view.setFrame(f);
}

void ViewUtils::moveView_toOrigin_withNewSuper(const Ref<UIView>& view, CGPoint origin, const Ref<UIView>& newSuper) {
  if (!view) return;
  intoSuper(view, newSuper);
  moveView_toOrigin(*view, origin);
}

void ViewUtils::moveView_andAssociatedViews_toOrigin_withNewSuper(const Ref<UIView>& view,
                                                                  const std::vector<Ref<UIView>>& associated,
                                                                  CGPoint origin, const Ref<UIView>& newSuper) {
  // Without the main view there is no displacement to work out, so the companions stay put as
  // well.
  if (!view) return;
  // The old origin has to be read before the move. Going from (10, 20) to (50, 20) gives a shift
  // of (40, 0), which takes a companion at (15, 60) to (55, 60).
  const CGPoint old = view->frame().origin;
  moveView_toOrigin_withNewSuper(view, origin, newSuper);
  const CGSize shift = CGSizeMake(origin.x - old.x, origin.y - old.y);
  for (const Ref<UIView>& v : associated) nudgeView_byOffset_withNewSuper(v, shift, newSuper);
}

void ViewUtils::resizeView_toSize(UIView& view, CGSize size) {
  CGRect f = view.frame();
  f.size = size;
  view.setFrame(f);
}

void ViewUtils::resizeViewAndMoveSubviews_toSize(UIView& view, CGSize size) {
  resizeViewAndMoveSubviews_toSize_andLocation(view, size, ResizeCentre);
}

void ViewUtils::resizeViewAndMoveSubviews_toSize_andLocation(UIView& view, CGSize size, int location) {
  const CGFloat w0 = view.frame().size.width;
  const CGFloat w1 = size.width;
  // From width 100 to 160 the subviews shift by 60 for right, -60 for left and 30 for centre. A
  // change of height shifts nothing.
  const CGFloat dx = location == ResizeRight ? w1 - w0 : location == ResizeLeft ? w0 - w1 : (w1 - w0) / 2;
  // The subviews keep their places while the view changes size, then shift as a group.
  const bool autoresizes = view.autoresizesSubviews();
  // With autoresizing left on, the new size would also adjust the subviews by their masks, and the
  // shift below would come on top of that. The view's own setting is put back afterwards.
  view.setAutoresizesSubviews(false);
  resizeView_toSize(view, size);
  view.setAutoresizesSubviews(autoresizes);
  nudgeSubviewsOfView_byOffset(view, CGSizeMake(dx, 0));
}

// The origin stays, so the rectangle grows or shrinks from its origin corner; a null pointer is
// ignored.
void ViewUtils::scaleRect_withScale(CGRect* rect, float scale) {
  if (!rect) return;
  rect->size.width *= scale;
  rect->size.height *= scale;
}

void ViewUtils::scaleView_withScale_reposition(UIView& view, float scale, bool reposition) {
  CGRect f = view.frame();
  const CGFloat w = f.size.width * scale;
  const CGFloat h = f.size.height * scale;
  // Half the lost size goes to the origin: (10, 10) with size 100 × 40 at scale 0.5 becomes (35,
  // 20) with size 50 × 20, and the centre stays at (60, 30). This must use the old size, so it
  // comes before the size is replaced.
  if (reposition) {
    f.origin.x += (f.size.width - w) / 2;
    f.origin.y += (f.size.height - h) / 2;
  }
  f.size = CGSizeMake(w, h);
  view.setFrame(f);
}

// Replaces the view's transform instead of adding to it: scaling by 2 twice still leaves 2, and an
// earlier rotation is lost.
void ViewUtils::applyScale_toView(float scale, UIView& view) { view.setTransform(CGAffineTransformMakeScale(scale, scale)); }

// Visits the view itself and then its subviews at every depth, going on below labels too.
void ViewUtils::applyFontScale_toView(float scale, UIView& view) {
  if (auto* label = dynamic_cast<UILabel*>(&view)) label->scaleFont(scale);
  for (const Ref<UIView>& sub : view.subviews()) applyFontScale_toView(scale, *sub);
}

float ViewUtils::titleBarHeight() {
  // Any frame height would do as long as the same number is used in the subtraction: a content
  // height of 78 would give a bar of 22.
  const CGRect content = NSWindow::contentRectForFrameRect_styleMask(CGRectMake(0, 0, 100, 100), NSTitledWindowMask);
  return static_cast<float>(100 - content.size.height);
}
