#pragma once
// A stack of screens: the top one shows, filling the navigation controller's view. Pushing puts
// a screen on top; popping takes the top one off and shows the one under it again. The root
// screen is never popped.
//
// While the stack is shown (its view in a window), the screen that goes hears that it
// disappears and the one that comes that it appears; the stack passes its own appearance on to
// its top screen. The change is immediate, animated or not: the desktop has no sliding
// transitions between screens.
#include <vector>

#include "UIViewController.h"

class UINavigationController : public UIViewController {
 public:
  static Ref<UINavigationController> initWithRootViewController(const Ref<UIViewController>& root);
  std::string className() const override { return "UINavigationController"; }

  // A controller already in a stack (this or another) is refused, as is null.
  void pushViewController_animated(const Ref<UIViewController>& controller, bool animated);
  // The controller taken off; null (and nothing changes) when only the root is left.
  Ref<UIViewController> popViewControllerAnimated(bool animated);

  const std::vector<Ref<UIViewController>>& viewControllers() const { return stack_; }
  Ref<UIViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  bool isShown();
  // Puts the top controller's view into this view, filling it (the view is loaded then).
  void showTop();

  std::vector<Ref<UIViewController>> stack_;
};
