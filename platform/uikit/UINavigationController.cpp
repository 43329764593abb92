/*
 * Swaps the views of stacked controllers in and out of its own view. A push or pop changes the
 * stack, then calls showTop, which does nothing until this view is loaded; viewDidLoad calls it
 * again to catch up. Controllers hear of a change only if isShown held when it began.
 */
#include "UINavigationController.h"

#include "UIView.h"
#include "UIWindow.h"

Ref<UINavigationController> UINavigationController::initWithRootViewController(const Ref<UIViewController>& root) {
  auto navigation = std::make_shared<UINavigationController>();
  navigation->init();
  navigation->pushViewController_animated(root, false);
  return navigation;
}

bool UINavigationController::isShown() {
  // The loaded check comes first because view() would load the view just to answer.
  return isViewLoaded() && view()->window() != nullptr;
}

void UINavigationController::showTop() {
  const auto top = topViewController();
  if (!top || !isViewLoaded()) return;
  const Ref<UIView> own = view();
  const Ref<UIView> shown = top->view();
  shown->setFrame(own->bounds());
  own->addSubview(shown);
}

void UINavigationController::pushViewController_animated(const Ref<UIViewController>& controller, bool animated) {
  // The link is weak, so a controller whose former stack is gone can be pushed; pushing this one
  // would make the stack own itself.
  if (!controller || controller->navigationController_.lock() || controller.get() == this) return;
  const bool shown = isShown();
  const auto old = topViewController();
  if (old && shown) old->viewWillDisappear(animated);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  if (old && shown) old->viewDidDisappear(animated);
  stack_.push_back(controller);
  controller->navigationController_ = std::static_pointer_cast<UINavigationController>(self());
  if (shown) {
    controller->view();  // loaded before it hears that it appears
    controller->viewWillAppear(animated);
  }
  showTop();
  if (shown) controller->viewDidAppear(animated);
}

Ref<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  if (stack_.size() < 2) return nullptr;
  const bool shown = isShown();
  // Held because pop_back drops the stack's reference. With root and A stacked, A is returned and
  // root becomes top.
  const Ref<UIViewController> gone = stack_.back();
  if (shown) gone->viewWillDisappear(animated);
  if (gone->isViewLoaded()) gone->view()->removeFromSuperview();
  stack_.pop_back();
  // Without this reset, pushing the controller again would be refused while this stack lives.
  gone->navigationController_.reset();
  if (shown) gone->viewDidDisappear(animated);
  const auto top = topViewController();
  if (shown) top->viewWillAppear(animated);
  showTop();
  if (shown) top->viewDidAppear(animated);
  return gone;
}

void UINavigationController::viewDidLoad() {
  UIViewController::viewDidLoad();
  showTop();
}

// A null root is refused by the push and leaves the stack empty, so there may be no top to tell.
void UINavigationController::viewWillAppear(bool animated) {
  if (const auto top = topViewController()) top->viewWillAppear(animated);
}
void UINavigationController::viewDidAppear(bool animated) {
  if (const auto top = topViewController()) top->viewDidAppear(animated);
}
void UINavigationController::viewWillDisappear(bool animated) {
  if (const auto top = topViewController()) top->viewWillDisappear(animated);
}
void UINavigationController::viewDidDisappear(bool animated) {
  if (const auto top = topViewController()) top->viewDidDisappear(animated);
}
