#include "economy/EconomyPanels.h"

#include "UIApplication.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "economy/EconomySound.h"

namespace {
constexpr double kEconomyPanelsSlideSeconds = 0.5;
constexpr int kEaseIn = 1;
}  // namespace

namespace EconomyPanels {
Ref<UIView> windowHost() {
  const auto window = UIApplication::sharedApplication()->keyWindow();
  if (!window) return nullptr;
  if (const auto root = window->rootViewController()) return root->view();
  return window;
}

unsigned slideUp(UIView& view, const Ref<NSObject>& delegate, UIAnimationDidStop didStop) {
  UIView::beginAnimations_context("", {});
  UIView::setAnimationCurve(kEaseIn);
  UIView::setAnimationDuration(kEconomyPanelsSlideSeconds);
  UIView::setAnimationDelegate(delegate);
  UIView::setAnimationDidStop(std::move(didStop));
  CGRect frame = view.frame();
  frame.origin.y = -frame.size.height;
  view.setFrame(frame);
  UIView::commitAnimations();
  const unsigned id = EconomySound::play("coverUp.caf");
  EconomySound::play("coverUpLand.caf");
  return id;
}

void rootBecomesFirstResponder() {
  const auto window = UIApplication::sharedApplication()->keyWindow();
  if (const auto root = window ? window->rootViewController() : nullptr) root->becomeFirstResponder();
}
}  // namespace EconomyPanels
