/*
 * Helpers for a full-window screen over the key window. slideUp and leavesByKeys are tied by the
 * view's frame: the slide sets a negative y, and the key handler reads that as a screen already
 * leaving.
 */
#include "economy/EconomyPanels.h"

#include "UIApplication.h"
#include "UIEvent.h"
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
  // The delegate, curve and duration are set before the frame changes, because only changes made
  // between begin and commit are animated with them.
  UIView::beginAnimations_context("", {});
  UIView::setAnimationCurve(kEaseIn);
  UIView::setAnimationDuration(kEconomyPanelsSlideSeconds);
  UIView::setAnimationDelegate(delegate);
  UIView::setAnimationDidStop(std::move(didStop));
  CGRect frame = view.frame();
  // A view 480 high goes to y = -480, just above the top edge.
  frame.origin.y = -frame.size.height;
  view.setFrame(frame);
  UIView::commitAnimations();
  const unsigned id = EconomySound::play("coverUp.caf");
  EconomySound::play("coverUpLand.caf");
  return id;
}

void leavesByKeys(UIView& screen, std::function<void()> leave) {
  // The answer lives in the screen, so the screen outlives it.
  screen.setKeyLayer([&screen, leave = std::move(leave)](const UIEvent& event) {
    const int key = event.keyCode();
    // With Command held the key is passed on, so a shortcut using Return or Escape does not close
    // the screen.
    if (event.isCommandKeyPressed() || (key != kMacKeyEscape && key != kMacKeyReturn)) return false;
    // Sliding up out of sight it has left already: a second Escape is the board's.
    if (screen.frame().origin.y < 0) return false;
    leave();
    return true;
  });
}

void rootBecomesFirstResponder() {
  const auto window = UIApplication::sharedApplication()->keyWindow();
  if (const auto root = window ? window->rootViewController() : nullptr) root->becomeFirstResponder();
}
}  // namespace EconomyPanels
