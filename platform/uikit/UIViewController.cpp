/*
 * Loads a controller's view on demand, ties the two together and shows one modal controller at a
 * time by adding its view to a window. Presenter and presented refer to each other through modal_,
 * which owns, and presenting_, which is weak, so the pair forms no ownership cycle.
 */
#include "UIViewController.h"
#include <utility>

#include "UIApplication.h"
#include "UIScreen.h"
#include "UIView.h"
#include "UIWindow.h"

UIViewController::~UIViewController() = default;

Ref<UIViewController> UIViewController::create() {
  auto c = std::make_shared<UIViewController>();
  c->init();
  return c;
}

// If an override of loadView sets no view, the plain one is made instead. An override must call
// setView before it asks for view(), or loading starts again without end.
Ref<UIView> UIViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) UIViewController::loadView();
    viewDidLoad();
  }
  return view_;
}

// The old view is unlinked before the new one gets its back link. After setting null, the next
// view() loads afresh and calls viewDidLoad again.
void UIViewController::setView(const Ref<UIView>& view) {
  if (view_ == view) return;
  if (view_) view_->setViewController(nullptr);
  view_ = view;
  if (view_) view_->setViewController(std::static_pointer_cast<UIViewController>(self()));
}

void UIViewController::loadView() { setView(UIView::create(UIScreen::mainScreen()->bounds())); }

Ref<UIResponder> UIViewController::nextResponder() const {
  if (view_) return view_->superview();
  return nullptr;
}

void UIViewController::presentModalViewController_animated(const Ref<UIViewController>& controller, bool animated) {
  if (!controller || modal_) return;
  // Reads view_ and not view(), so that presenting does not load the presenter's own view.
  Ref<UIWindow> window = view_ ? view_->window() : nullptr;
  if (!window) window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return;
  modal_ = controller;
  controller->presenting_ = std::static_pointer_cast<UIViewController>(self());
  const Ref<UIView> v = controller->view();
  controller->viewWillAppear(animated);
  window->addSubview(v);
  controller->viewDidAppear(animated);
}

void UIViewController::dismissModalViewControllerAnimated(bool animated) {
  dismissViewControllerAnimated_completion(animated, nullptr);
}

void UIViewController::dismissViewControllerAnimated_completion(bool animated, std::function<void()> completion) {
  // Sent to the presented controller, the request goes to its presenter.
  if (!modal_) {
    if (auto presenter = presenting_.lock()) presenter->dismissViewControllerAnimated_completion(animated, completion);
    return;
  }
  // modal_ is cleared before the callbacks so that they can present another controller; the local
  // reference keeps this one alive until they have run.
  const Ref<UIViewController> gone = std::exchange(modal_, nullptr);
  gone->presenting_.reset();
  gone->viewWillDisappear(animated);
  if (gone->view_) gone->view_->removeFromSuperview();
  gone->viewDidDisappear(animated);
  if (completion) completion();
}
