#include "UIWindow.h"

#include <memory>
#include <utility>
#include <vector>

#include "CGGeometry.h"

#include "InvisibleAlpha.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIScrollView.h"
#include "UITouch.h"
#include "UIViewController.h"

Ref<UIWindow> UIWindow::create(CGRect frame) {
  auto w = std::make_shared<UIWindow>();
  w->initWithFrame(frame);
  return w;
}

void UIWindow::setRootViewController(const Ref<UIViewController>& controller) {
  if (controller == rootViewController_) return;
  const Ref<UIViewController> old = rootViewController_;
  rootViewController_ = controller;
  if (old && old->isViewLoaded()) {
    old->viewWillDisappear(false);
    if (old->view()->superview().get() == this) old->view()->removeFromSuperview();
    old->viewDidDisappear(false);
  }
  if (controller) {
    const Ref<UIView> v = controller->view();
    controller->viewWillAppear(false);
    insertSubview_atIndex(v, 0);
    controller->viewDidAppear(false);
  }
}

void UIWindow::makeKeyAndVisible() {
  setHidden(false);
  UIApplication::sharedApplication()->setKeyWindow(std::static_pointer_cast<UIWindow>(self()));
}

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication()->keyWindow().get() == this; }

void UIWindow::sendMouseDown(CGPoint point, int tapCount, double timestamp) {
  if (touch_) cancelTouches(timestamp);
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  const Ref<UIView> hit = hitTest_withEvent(point, nullptr);
  if (!hit) return;
  touch_ = std::make_shared<UITouch>();
  touch_->begin(std::static_pointer_cast<UIWindow>(self()), hit, point, std::max(1, tapCount), timestamp);
  touchView_ = hit;
  UIEvent event(UIEventTypeTouches);
  event.setTouches({touch_});
  hit->touchesBegan_withEvent(UITouchSet{{touch_}}, &event);
}

void UIWindow::sendMouseDragged(CGPoint point, double timestamp) {
  const Ref<UIView> view = touchView_.lock();
  if (!touch_ || !view) return;
  touch_->update(UITouchPhaseMoved, point, timestamp);
  UIEvent event(UIEventTypeTouches);
  event.setTouches({touch_});
  view->touchesMoved_withEvent(UITouchSet{{touch_}}, &event);
}

void UIWindow::finishTouch(UITouchPhase phase, CGPoint point, double timestamp) {
  const Ref<UITouch> touch = std::exchange(touch_, nullptr);
  const Ref<UIView> view = touchView_.lock();
  touchView_.reset();
  if (!touch || !view) return;
  touch->update(phase, point, timestamp);
  UIEvent event(UIEventTypeTouches);
  event.setTouches({touch});
  if (phase == UITouchPhaseCancelled)
    view->touchesCancelled_withEvent(UITouchSet{{touch}}, &event);
  else
    view->touchesEnded_withEvent(UITouchSet{{touch}}, &event);
}

void UIWindow::sendMouseUp(CGPoint point, double timestamp) { finishTouch(UITouchPhaseEnded, point, timestamp); }

void UIWindow::cancelTouches(double timestamp) {
  if (touch_) finishTouch(UITouchPhaseCancelled, touch_->locationInView(nullptr), timestamp);
}

Ref<UIResponder> UIWindow::nextResponder() const { return UIApplication::sharedApplication(); }

namespace {
// The view a responder stands for: itself, or a controller's view.
Ref<UIView> viewOfResponder(const Ref<UIResponder>& responder) {
  if (auto view = std::dynamic_pointer_cast<UIView>(responder)) return view;
  if (auto controller = std::dynamic_pointer_cast<UIViewController>(responder); controller && controller->isViewLoaded())
    return controller->view();
  return nullptr;
}

// Whether some of the view is on the window's screen: it lies in the window, and its area,
// cut by every view above it that clips (the scaled root clips, so the letterbox bars count as
// off), meets the window's bounds. A panel slid off the window but left in the tree is not.
bool onScreen(const UIView& view, const UIWindow& window) {
  CGRect area = view.convertRect_toView(view.bounds(), &window);
  for (Ref<UIView> above = view.superview(); above; above = above->superview()) {
    if (above.get() == &window) return !CGRectIsEmpty(CGRectIntersection(area, window.bounds()));
    if (above->clipsToBounds()) area = CGRectIntersection(area, above->convertRect_toView(above->bounds(), &window));
    if (CGRectIsEmpty(area)) return false;
  }
  return false;
}

// Whether the view shows in the window: on its screen, and neither it nor any view above it
// hidden or faded out.
bool showsIn(const UIView& view, const UIWindow& window) {
  for (const UIView* v = &view; v; v = v->superview().get())
    if (v->isHidden() || v->alpha() < kInvisibleAlpha) return false;
  return onScreen(view, window);
}

// The front-most shown view that is a key layer or the focused one: depth first from the
// front, a view's subviews (the last added on top) before the view itself. A hidden view hides
// its whole subtree; a view off the screen is passed over, its subviews still asked (they may
// reach past it).
Ref<UIView> frontmostKeyView(const std::vector<Ref<UIView>>& views, const UIView* focused, const UIWindow& window) {
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    const Ref<UIView>& view = *it;
    if (view->isHidden() || view->alpha() < kInvisibleAlpha) continue;
    if (Ref<UIView> found = frontmostKeyView(view->subviews(), focused, window)) return found;
    if ((view->isKeyLayer() || view.get() == focused) && onScreen(*view, window)) return view;
  }
  return nullptr;
}
}  // namespace

Ref<UIResponder> UIWindow::keyResponder() const {
  Ref<UIResponder> focused = UIResponder::firstResponder();
  Ref<UIView> focusedView = viewOfResponder(focused);
  // A focused view, or a controller's, that has left this window or no longer shows would
  // swallow every key unseen: the keys go on as if nothing were focused.
  const bool standsForAView = focusedView || std::dynamic_pointer_cast<UIViewController>(focused);
  if (standsForAView && !(focusedView && showsIn(*focusedView, *this))) {
    focused = nullptr;
    focusedView = nullptr;
  }
  const Ref<UIView> top = frontmostKeyView(subviews(), focusedView.get(), *this);
  // A focused responder over every layer, or inside the top one, keeps the keys.
  if (top && top != focusedView) return top;
  if (focused) return focused;
  return rootViewController_;
}

void UIWindow::sendKey(unsigned short macKeyCode, bool command, const std::string& characters) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  const Ref<UIEvent> event = UIEvent::keyEvent(macKeyCode, command, characters);
  if (const Ref<UIResponder> responder = keyResponder()) responder->keyPressed_withEvent(event.get());
}

void UIWindow::sendText(const std::string& text) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  const Ref<UIResponder> responder = UIResponder::firstResponder();
  if (responder && responder == keyResponder()) responder->insertText(text);
}

void UIWindow::sendMarkedText(const std::string& text, std::size_t cursor) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  const Ref<UIResponder> responder = UIResponder::firstResponder();
  if (responder && responder == keyResponder()) responder->setMarkedText(text, cursor);
}

bool UIWindow::takesText() const {
  const Ref<UIResponder> responder = UIResponder::firstResponder();
  return responder && responder->editsText() && responder == keyResponder();
}

CGRect UIWindow::textInputRect() const {
  if (!takesText()) return CGRectZero;
  const auto view = std::dynamic_pointer_cast<UIView>(UIResponder::firstResponder());
  return view ? view->convertRect_toView(view->bounds(), this) : CGRectZero;
}

void UIWindow::sendScrollWheel(CGPoint point, CGFloat dx, CGFloat dy) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  for (Ref<UIView> v = hitTest_withEvent(point, nullptr); v; v = v->superview())
    if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(v)) {
      scroll->scrollByWheel(dx, dy);
      return;
    }
}
