#include "UIView.h"

#include <utility>
#include <algorithm>
#include <cmath>

#include "InvisibleAlpha.h"
#include "UIGraphics.h"
#include "UIViewAnimator.h"
#include "UIViewController.h"
#include "UIWindow.h"

namespace {
// More separate areas than this are merged into one: past that point one larger redraw is
// cheaper than many clips.
constexpr std::size_t kMaxDirtyRects = 24;

CGRect centredRect(CGSize size) { return CGRectMake(-size.width / 2, -size.height / 2, size.width, size.height); }
}  // namespace

UIView::UIView() {
  layer_.setChangeHandler([this] {
    if (layer_.masksToBounds() != clips_) {
      // What the subviews draw past the bounds shows or goes: all of it is drawn again.
      clips_ = layer_.masksToBounds();
      forgetReach();
      addDirty(placementAbove().visible(CGRectApplyAffineTransform(unclippedReach(), presentedToOuter())));
    }
    setNeedsDisplay();
  });
  syncModel();
}

UIView::~UIView() {
  for (auto& child : subviews_) child->superview_ = nullptr;
}

Ref<UIView> UIView::create(CGRect frame) {
  auto view = std::make_shared<UIView>();
  view->initWithFrame(frame);
  return view;
}

void UIView::initWithFrame(CGRect frame) { setFrame(frame); }

// ---------------------------------------------------------------------------------------------
// Tree

Ref<UIView> UIView::superview() const {
  return superview_ ? std::static_pointer_cast<UIView>(superview_->self()) : nullptr;
}

bool UIView::isDescendantOfView(const UIView* view) const {
  for (const UIView* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

UIView* UIView::rootView() {
  UIView* v = this;
  while (v->superview_) v = v->superview_;
  return v;
}

Ref<UIWindow> UIView::window() const {
  for (const UIView* v = this; v; v = v->superview_)
    if (auto* w = dynamic_cast<const UIWindow*>(v)) return std::static_pointer_cast<UIWindow>(w->self());
  return nullptr;
}

void UIView::detachFromSuperview() {
  if (!superview_) return;
  invalidateExtent();
  auto& siblings = superview_->subviews_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const Ref<UIView>& v) { return v.get() == this; });
  superview_->forgetReach();
  superview_ = nullptr;
  // Erasing may drop the last reference to this view; nothing of it is used afterwards.
  if (it != siblings.end()) siblings.erase(it);
}

void UIView::insertAt(const Ref<UIView>& view, std::size_t index) {
  if (!view || view.get() == this || isDescendantOfView(view.get())) return;
  const Ref<UIView> keep = view;  // the old superview may hold the only reference
  keep->detachFromSuperview();
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superview_ = this;
  forgetReach();
  if (keep->needsLayout_ || keep->layoutBelow_) keep->flagLayoutAbove();
  // A view carried its own dirty areas while it had no superview; they are in another space.
  keep->dirty_.clear();
  keep->invalidateExtent();
  keep->didMoveToSuperview();
}

void UIView::addSubview(const Ref<UIView>& view) {
  if (view && view->superview_ == this) {
    bringSubviewToFront(view);
    return;
  }
  insertAt(view, subviews_.size());
}

void UIView::insertSubview_atIndex(const Ref<UIView>& view, std::size_t index) {
  if (view && view->superview_ == this) {
    // Re-inserting a subview counts positions without it, as the platform does.
    const Ref<UIView> keep = view;
    keep->detachFromSuperview();
  }
  insertAt(view, index);
}

void UIView::insertSubview_aboveSubview(const Ref<UIView>& view, const Ref<UIView>& sibling) {
  if (!view || view == sibling) return;
  const Ref<UIView> keep = view;
  if (keep->superview_ == this) keep->detachFromSuperview();
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  insertAt(keep, it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void UIView::insertSubview_belowSubview(const Ref<UIView>& view, const Ref<UIView>& sibling) {
  if (!view || view == sibling) return;
  const Ref<UIView> keep = view;
  if (keep->superview_ == this) keep->detachFromSuperview();
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  insertAt(keep, it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

void UIView::removeFromSuperview() {
  const Ref<UIView> keep = std::static_pointer_cast<UIView>(self());
  if (!superview_) return;
  // A field focused anywhere inside leaves with the view: left focused, it would keep the
  // keys' focus for a view no one sees.
  if (const auto focused = std::dynamic_pointer_cast<UIView>(firstResponder()); focused && focused->isDescendantOfView(this))
    focused->resignFirstResponder();
  detachFromSuperview();
  didMoveToSuperview();
}

void UIView::bringSubviewToFront(const Ref<UIView>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end() || it + 1 == subviews_.end()) return;
  std::rotate(it, it + 1, subviews_.end());
  view->invalidateExtent();
}

void UIView::sendSubviewToBack(const Ref<UIView>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end() || it == subviews_.begin()) return;
  std::rotate(subviews_.begin(), it, it + 1);
  view->invalidateExtent();
}

Ref<UIView> UIView::viewWithTag(int tag) {
  if (tag_ == tag) return std::static_pointer_cast<UIView>(self());
  for (auto& child : subviews_)
    if (auto found = child->viewWithTag(tag)) return found;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Geometry

CGRect UIView::frame() const {
  if (CGAffineTransformIsIdentity(transform_)) return {frameOrigin_, bounds_.size};
  return CGRectOffset(CGRectApplyAffineTransform(centredRect(bounds_.size), transform_), center_.x, center_.y);
}

void UIView::setFrame(CGRect frame) {
  frame = CGRectStandardize(frame);
  CGSize size = frame.size;
  if (!CGAffineTransformIsIdentity(transform_)) {
    // The bounds whose transformed box is the frame: solve |T|·size = frame size. A transform
    // that cannot be solved (a zero scale) keeps the old size.
    const CGFloat a = std::abs(transform_.a), b = std::abs(transform_.b), c = std::abs(transform_.c),
                  d = std::abs(transform_.d);
    const CGFloat det = a * d - b * c;
    if (det == 0)
      size = bounds_.size;
    else
      size = {(d * frame.size.width - c * frame.size.height) / det, (a * frame.size.height - b * frame.size.width) / det};
  }
  const CGPoint newCenter{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
  const CGSize oldSize = bounds_.size;
  if (newCenter == center_ && size == oldSize && frameOrigin_ == frame.origin) return;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedCenter | UIViewAnimatedBounds);
  invalidateExtent();
  center_ = newCenter;
  frameOrigin_ = frame.origin;
  bounds_.size = size;
  syncModel();
  forgetReach();
  invalidateExtent();
  if (size != oldSize) {
    boundsSizeDidChange(oldSize);
    autoresizeSubviews(oldSize);
  }
}

void UIView::setBounds(CGRect bounds) {
  bounds = CGRectStandardize(bounds);
  if (bounds == bounds_) return;
  const CGSize oldSize = bounds_.size;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedCenter | UIViewAnimatedBounds);
  invalidateExtent();
  bounds_ = bounds;
  // The centre stays; the frame grows or shrinks around it.
  frameOrigin_ = {center_.x - bounds_.size.width / 2, center_.y - bounds_.size.height / 2};
  syncModel();
  forgetReach();
  invalidateExtent();
  if (bounds.size != oldSize) {
    boundsSizeDidChange(oldSize);
    autoresizeSubviews(oldSize);
  }
}

void UIView::setCenter(CGPoint center) {
  if (center == center_) return;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedCenter);
  // A move changes none of the ancestors, nor the shape of what the view holds: the subtree's
  // box moves as the view does (every falling tile moves on every tick). A view being animated
  // shows its presented place, which this leaves as it is.
  // The superview's placement stays as it is: it is worked out once.
  const SubviewPlacement above = placementAbove();
  const CGAffineTransform before = CGAffineTransformConcat(presentedTransformToSuperview(), above.toOuter);
  const CGRect extent = subtreeExtent(before);
  frameOrigin_.x += center.x - center_.x;
  frameOrigin_.y += center.y - center_.y;
  center_ = center;
  syncModel();
  if (superview_) superview_->forgetReach();
  const CGAffineTransform after = CGAffineTransformConcat(presentedTransformToSuperview(), above.toOuter);
  for (const CGRect& r : {extent, CGRectOffset(extent, after.tx - before.tx, after.ty - before.ty)})
    addDirty(above.visible(r));
}

void UIView::setTransform(const CGAffineTransform& transform) {
  if (transform == transform_) return;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedTransform);
  invalidateExtent();
  transform_ = transform;
  if (CGAffineTransformIsIdentity(transform_))
    frameOrigin_ = {center_.x - bounds_.size.width / 2, center_.y - bounds_.size.height / 2};
  syncModel();
  if (superview_) superview_->forgetReach();
  invalidateExtent();
}

void UIView::autoresizeSubviews(CGSize oldSize) {
  if (!autoresizesSubviews_) return;
  const CGFloat dw = bounds_.size.width - oldSize.width, dh = bounds_.size.height - oldSize.height;
  // The platform's rule: the change is shared among the flexible parts (margins and size) in
  // proportion to their current lengths, or equally when they are all zero.
  auto share = [](CGFloat delta, bool flexLead, bool flexSize, bool flexTrail, CGFloat lead, CGFloat size,
                  CGFloat trail, CGFloat& newLead, CGFloat& newSize) {
    newLead = lead;
    newSize = size;
    const int count = flexLead + flexSize + flexTrail;
    if (count == 0 || delta == 0) return;
    const CGFloat total = (flexLead ? lead : 0) + (flexSize ? size : 0) + (flexTrail ? trail : 0);
    auto part = [&](bool flex, CGFloat len) {
      if (!flex) return 0.0;
      return total > 0 ? delta * len / total : delta / count;
    };
    newLead = lead + part(flexLead, lead);
    newSize = size + part(flexSize, size);
  };
  for (auto& child : subviews_) {
    const unsigned m = child->autoresizingMask_;
    if (m == UIViewAutoresizingNone) continue;
    const CGRect f = child->frame();
    CGRect n = f;
    share(dw, m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
          m & UIViewAutoresizingFlexibleRightMargin, f.origin.x, f.size.width,
          oldSize.width - f.origin.x - f.size.width, n.origin.x, n.size.width);
    share(dh, m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
          m & UIViewAutoresizingFlexibleBottomMargin, f.origin.y, f.size.height,
          oldSize.height - f.origin.y - f.size.height, n.origin.y, n.size.height);
    if (n != f) child->setFrame(n);
  }
}

namespace {
// The bounds' middle moved to the origin, transformed, and moved to the centre: written out, as
// every frame asks it of every view it walks.
CGAffineTransform boundsToSuperview(const CGRect& bounds, const CGAffineTransform& t, const CGPoint& center) {
  const CGFloat mx = bounds.origin.x + bounds.size.width / 2, my = bounds.origin.y + bounds.size.height / 2;
  return {t.a, t.b, t.c, t.d, center.x + t.tx - mx * t.a - my * t.c, center.y + t.ty - mx * t.b - my * t.d};
}
}  // namespace

CGAffineTransform UIView::modelTransformToSuperview() const { return boundsToSuperview(bounds_, transform_, center_); }

CGAffineTransform UIView::presentedTransformToSuperview() const {
  if (!presentation_) return modelTransformToSuperview();
  const UIViewPresentation& p = *presentation_;
  return boundsToSuperview(p.bounds, p.transform, p.center);
}

CGAffineTransform UIView::transformToOuter(bool presented) const {
  CGAffineTransform t = CGAffineTransformIdentity;
  for (const UIView* v = this; v; v = v->superview_)
    t = CGAffineTransformConcat(t, presented ? v->presentedTransformToSuperview() : v->modelTransformToSuperview());
  return t;
}

namespace {
const UIView* targetOf(const UIView* view, const UIView* self) {
  if (view) return view;
  const UIView* root = self;
  while (root->superview()) root = root->superview().get();
  return root;
}
}  // namespace

CGPoint UIView::convertPoint_toView(CGPoint point, const UIView* view) const {
  const UIView* target = targetOf(view, this);
  const CGPoint outer = CGPointApplyAffineTransform(point, transformToOuter(false));
  return CGPointApplyAffineTransform(outer, CGAffineTransformInvert(target->transformToOuter(false)));
}

CGPoint UIView::convertPoint_fromView(CGPoint point, const UIView* view) const {
  const UIView* source = targetOf(view, this);
  const CGPoint outer = CGPointApplyAffineTransform(point, source->transformToOuter(false));
  return CGPointApplyAffineTransform(outer, CGAffineTransformInvert(transformToOuter(false)));
}

CGRect UIView::convertRect_toView(CGRect rect, const UIView* view) const {
  const UIView* target = targetOf(view, this);
  const CGAffineTransform t =
      CGAffineTransformConcat(transformToOuter(false), CGAffineTransformInvert(target->transformToOuter(false)));
  return CGRectApplyAffineTransform(rect, t);
}

// ---------------------------------------------------------------------------------------------
// Look

void UIView::setAlpha(CGFloat alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedAlpha);
  alpha_ = alpha;
  syncModel();
  invalidateExtent();
}

void UIView::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (superview_) superview_->forgetReach();
  if (!hidden_ && (needsLayout_ || layoutBelow_)) flagLayoutAbove();
  invalidateExtent();
}

void UIView::setBackgroundColor(const Ref<UIColor>& color) {
  if (color == backgroundColor_ || (color && backgroundColor_ && color->isEqual(*backgroundColor_))) return;
  UIViewAnimator::shared().willChange(*this, UIViewAnimatedBackground);
  backgroundColor_ = color;
  layer_.setBackgroundColor(color ? std::optional<CGColor>(color->cgColor()) : std::nullopt);
  syncModel();
}

void UIView::setContentMode(UIViewContentMode mode) {
  if (mode == contentMode_) return;
  // A picture placed by the mode may reach past the bounds.
  changeContent([&] { contentMode_ = mode; });
}

void UIView::syncModel() {
  model_.center = center_;
  model_.bounds = bounds_;
  model_.transform = transform_;
  model_.alpha = alpha_;
  model_.backgroundColor = layer_.backgroundColor();
}

// ---------------------------------------------------------------------------------------------
// Input

bool UIView::pointInside_withEvent(CGPoint point, UIEvent*) { return CGRectContainsPoint(bounds_, point); }

Ref<UIView> UIView::hitTest_withEvent(CGPoint point, UIEvent* event) {
  if (hidden_ || !userInteraction_ || alpha_ < kInvisibleAlpha) return nullptr;
  if (!pointInside_withEvent(point, event)) return nullptr;
  // Topmost first; iterate over a copy, a pointInside override might change the tree.
  const auto children = subviews_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const CGPoint local =
        CGPointApplyAffineTransform(point, CGAffineTransformInvert((*it)->modelTransformToSuperview()));
    if (auto hit = (*it)->hitTest_withEvent(local, event)) return hit;
  }
  return std::static_pointer_cast<UIView>(self());
}

// ---------------------------------------------------------------------------------------------
// Responder chain

Ref<UIResponder> UIView::nextResponder() const {
  if (auto controller = controller_.lock()) return controller;
  return superview();
}

void UIView::setViewController(const Ref<UIViewController>& controller) { controller_ = controller; }

void UIView::setKeyLayer(KeyAnswer answer) {
  keyLayer_ = true;
  keyAnswer_ = std::move(answer);
}

void UIView::keyPressed_withEvent(UIEvent* event) {
  if (event && keyAnswer_ && keyAnswer_(*event)) return;
  UIResponder::keyPressed_withEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Drawing and redraw areas

// Layout itself marks nothing: what it moves, adds or removes marks its own areas. A label
// whose text changes asks its container for layout, and redrawing the whole container (a
// screen-sized panel behind a running counter) on every change cost more than the rest of
// the frame.
void UIView::setNeedsLayout() {
  needsLayout_ = true;
  flagLayoutAbove();
}

void UIView::flagLayoutAbove() {
  // An ancestor already flagged has its own ancestors flagged too, or is hidden and passes its
  // flag up when it shows.
  for (UIView* v = superview_; v && !v->layoutBelow_; v = v->superview_) v->layoutBelow_ = true;
}

void UIView::layoutIfNeeded() {
  if (!needsLayout_) return;
  needsLayout_ = false;
  layoutSubviews();
}

// A frame's tree holds some hundred views and nearly none waits for layout: only the paths the
// flags mark are walked. Layout may add, remove or flag views as it goes, so the list is read
// afresh at each step, and the flag is worked out again from the shown subviews afterwards (one
// flagged behind the walk waits for the next frame). A hidden subview keeps its own flags and
// passes them up when it shows.
void UIView::layoutSubtreeIfNeeded() {
  layoutIfNeeded();
  if (!layoutBelow_) return;
  layoutBelow_ = false;
  const auto waiting = [](const Ref<UIView>& child) {
    return !child->isHidden() && (child->needsLayout_ || child->layoutBelow_);
  };
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    const Ref<UIView> child = subviews_[i];
    if (waiting(child)) child->layoutSubtreeIfNeeded();
  }
  layoutBelow_ = std::any_of(subviews_.begin(), subviews_.end(), waiting);
}

void UIView::drawRect(CGRect) {}
void UIView::drawContent(CGContextRef, CGFloat) const {}

// Worked out from the top down on each call: keeping it between calls, keyed by what changed on
// the way up, measured no faster (64 falling tiles ask for their board's placement on every
// tick) and was the easiest key in the tree to get wrong.
UIView::SubviewPlacement UIView::subviewPlacement() const {
  SubviewPlacement placement = placementAbove();
  placement.toOuter = CGAffineTransformConcat(presentedTransformToSuperview(), placement.toOuter);
  if (clipsToBounds()) {
    const CGRect box = CGRectApplyAffineTransform(presentation().bounds, placement.toOuter);
    placement.clip = placement.clip ? CGRectIntersection(*placement.clip, box) : box;
  }
  return placement;
}

// What an ancestor clips away is never drawn, so it needs no redraw: a board that clips its
// falling tiles redraws the board, not the tiles' path above it.
CGRect UIView::SubviewPlacement::visible(const CGRect& outer) const {
  return clip ? CGRectIntersection(outer, *clip) : outer;
}

UIView::SubviewPlacement UIView::placementAbove() const {
  // Nothing above: the outermost space, unclipped.
  return superview_ ? superview_->subviewPlacement() : SubviewPlacement{};
}

CGAffineTransform UIView::presentedToOuter() const {
  return CGAffineTransformConcat(presentedTransformToSuperview(), placementAbove().toOuter);
}

// The view's own drawing, past its bounds included.
void UIView::setNeedsDisplay() { setNeedsDisplayInRect(CGRectUnion(presentation().bounds, content().reach)); }

void UIView::setNeedsDisplayInRect(CGRect rect) {
  addDirty(placementAbove().visible(CGRectApplyAffineTransform(rect, presentedToOuter())));
}

CGRect UIView::subtreeExtent(const CGAffineTransform& toOuter) const {
  return CGRectApplyAffineTransform(reach(), toOuter);
}

CGRect UIView::reach() const {
  if (!reachKnown_) {
    reach_ = clipsToBounds() ? presentation().bounds : unclippedReach();
    reachKnown_ = true;
  }
  return reach_;
}

CGRect UIView::unclippedReach() const {
  CGRect box = CGRectUnion(presentation().bounds, content().reach);
  // A hidden subview draws nothing where it is, and showing it marks its own area: a tile's
  // hidden weld edges and overlays add nothing to what the tile's move must redraw.
  for (const auto& child : subviews_)
    if (!child->isHidden())
      box = CGRectUnion(box, CGRectApplyAffineTransform(child->reach(), child->presentedTransformToSuperview()));
  return box;
}

void UIView::forgetReach() {
  for (UIView* v = this; v && v->reachKnown_; v = v->superview_) v->reachKnown_ = false;
}

void UIView::invalidateExtent() { addDirty(placementAbove().visible(subtreeExtent(presentedToOuter()))); }

void UIView::addDirty(CGRect rect) {
  if (CGRectIsNull(rect) || CGRectIsEmpty(rect)) return;
  // Whole pixels, one more on each side for antialiased edges.
  rect = CGRectInset(CGRectIntegral(rect), -1, -1);
  auto& dirty = rootView()->dirty_;
  // Areas whose bounding box is no larger than the two together are drawn as one: the places
  // a view moved from and to, a row of neighbours, an area inside another. What the area took
  // in may reach another one, so the search starts over.
  const auto size = [](const CGRect& r) { return r.size.width * r.size.height; };
  for (auto it = dirty.begin(); it != dirty.end();) {
    const CGRect both = CGRectUnion(*it, rect);
    if (size(both) > size(*it) + size(rect)) {
      ++it;
      continue;
    }
    rect = both;
    dirty.erase(it);
    it = dirty.begin();
  }
  dirty.push_back(rect);
  if (dirty.size() > kMaxDirtyRects) {
    CGRect all = CGRectNull();
    for (const CGRect& r : dirty) all = CGRectUnion(all, r);
    dirty.assign(1, all);
  }
}

std::vector<CGRect> UIView::takeDirtyRects() { return std::exchange(dirty_, {}); }

void UIView::beginPresenting() {
  if (!presentation_) presentation_ = model_;
}

void UIView::setPresentation(const UIViewPresentation& p) {
  invalidateExtent();
  presentation_ = p;
  forgetReach();
  invalidateExtent();
}

void UIView::endPresenting() {
  if (!presentation_) return;
  invalidateExtent();
  presentation_.reset();
  forgetReach();
  invalidateExtent();
}

// ---------------------------------------------------------------------------------------------
// Animations

void UIView::beginAnimations_context(const std::string& id, const Value& context) {
  UIViewAnimator::shared().beginAnimations(id, context);
}
void UIView::setAnimationDuration(double seconds) { UIViewAnimator::shared().setDuration(seconds); }
void UIView::setAnimationDelay(double seconds) { UIViewAnimator::shared().setDelay(seconds); }
void UIView::setAnimationCurve(int curve) {
  UIViewAnimator::shared().setCurve(static_cast<UIViewAnimationCurve>(std::clamp(curve, 0, 3)));
}
void UIView::setAnimationBeginsFromCurrentState(bool on) { UIViewAnimator::shared().setBeginsFromCurrentState(on); }
void UIView::setAnimationDelegate(const Ref<NSObject>& delegate) { UIViewAnimator::shared().setDelegate(delegate); }
void UIView::setAnimationDidStop(UIAnimationDidStop didStop) { UIViewAnimator::shared().setDidStop(std::move(didStop)); }
void UIView::setAnimationTransition_forView_cache(int transition, const Ref<UIView>& view, bool) {
  UIViewAnimator::shared().setTransition(static_cast<UIViewAnimationTransition>(transition), view);
}
void UIView::commitAnimations() { UIViewAnimator::shared().commitAnimations(); }
void UIView::animateWithDuration_delay_options_animations_completion(double duration, double delay, unsigned options,
                                                                     const std::function<void()>& animations,
                                                                     std::function<void(bool)> completion) {
  UIViewAnimator::shared().animate(duration, delay, options, animations, std::move(completion));
}
void UIView::animateWithDuration_animations_completion(double duration, const std::function<void()>& animations,
                                                       std::function<void(bool)> completion) {
  UIViewAnimator::shared().animate(duration, 0, 0, animations, std::move(completion));
}
void UIView::animateWithDuration_animations(double duration, const std::function<void()>& animations) {
  UIViewAnimator::shared().animate(duration, 0, 0, animations, nullptr);
}
