#include "UIWindow.h"
#include <utility>

#include "UIAlertView.h"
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

void UIWindow::sendKey(unsigned short macKeyCode, bool command, const std::string& characters) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  const Ref<UIEvent> event = UIEvent::keyEvent(macKeyCode, command, characters);
  if (auto alert = UIAlertView::frontmostAlert()) {
    alert->keyPressed_withEvent(event.get());
    return;
  }
  if (auto responder = UIResponder::firstResponder())
    responder->keyPressed_withEvent(event.get());
  else if (rootViewController_)
    rootViewController_->keyPressed_withEvent(event.get());
}

void UIWindow::sendText(const std::string& text) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents() || UIAlertView::frontmostAlert()) return;
  if (auto responder = UIResponder::firstResponder()) responder->insertText(text);
}

void UIWindow::sendScrollWheel(CGPoint point, CGFloat dx, CGFloat dy) {
  if (UIApplication::sharedApplication()->isIgnoringInteractionEvents()) return;
  for (Ref<UIView> v = hitTest_withEvent(point, nullptr); v; v = v->superview())
    if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(v)) {
      scroll->scrollByWheel(dx, dy);
      return;
    }
}
