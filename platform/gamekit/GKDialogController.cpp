#include "GKDialogController.h"

#include <cmath>

#include "UIColor.h"

Ref<GKDialogController> GKDialogController::sharedDialogController() {
  static const Ref<GKDialogController> shared = std::make_shared<GKDialogController>();
  return shared;
}

bool GKDialogController::presentViewController(const Ref<UIViewController>& controller) {
  const auto window = parentWindow();
  if (!window || !controller) return false;
  dismiss();
  const CGRect bounds = window->bounds();
  cover_ = UIView::create(bounds);
  cover_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.55));
  const auto panel = controller->view();
  const CGRect f = panel->frame();
  panel->setFrame(CGRectMake(std::floor((bounds.size.width - f.size.width) / 2),
                             std::floor((bounds.size.height - f.size.height) / 2), f.size.width, f.size.height));
  cover_->addSubview(panel);
  controller->viewWillAppear(false);
  window->addSubview(cover_);
  presented_ = controller;
  controller->viewDidAppear(false);
  return true;
}

void GKDialogController::dismiss() {
  if (cover_) cover_->removeFromSuperview();
  cover_.reset();
  presented_.reset();
}
