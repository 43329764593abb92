#include "GKDialogController.h"

#include <cmath>

#include "SurfaceScale.h"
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
  // Clear, not dimmed: it only keeps touches from the screen beneath while the panel shows.
  cover_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0));
  const auto panel = controller->view();
  const CGRect f = panel->frame();
  panel->setFrame(CGRectMake(std::floor((bounds.size.width - f.size.width) / 2),
                             std::floor((bounds.size.height - f.size.height) / 2), f.size.width, f.size.height));
  // Drawn at the game's scale, as the alerts are, about its centre (the window's): a panel of
  // fixed pixels would be a small plate of unreadable rows on a screen 3840 wide.
  const CGFloat scale = surfaceScale(*window);
  panel->setTransform(CGAffineTransformMakeScale(scale, scale));
  cover_->addSubview(panel);
  controller->viewWillAppear(false);
  window->addSubview(cover_);
  presented_ = controller;
  controller->viewDidAppear(false);
  // The panel has the keys (Escape closes it) unless a field of its own took them as it appeared.
  if (!hasTheKeys()) controller->becomeFirstResponder();
  return true;
}

bool GKDialogController::hasTheKeys() const {
  const auto responder = UIResponder::firstResponder();
  if (!responder || !cover_) return false;
  if (responder == presented_) return true;
  const auto view = std::dynamic_pointer_cast<UIView>(responder);
  return view && view->isDescendantOfView(cover_.get());
}

void GKDialogController::dismiss() {
  // The keys go back to the screen beneath.
  if (hasTheKeys()) UIResponder::firstResponder()->resignFirstResponder();
  if (cover_) cover_->removeFromSuperview();
  cover_.reset();
  presented_.reset();
}

void GKDialogController::bringToFront() {
  const auto window = parentWindow();
  if (window && cover_ && cover_->superview() == window) window->bringSubviewToFront(cover_);
}
