#pragma once
// A screen's controller: it makes its view on first use (loadView, then viewDidLoad), hears
// when the view appears and disappears, and presents other controllers modally over the window.
#include <functional>

#include "UIResponder.h"

class NSObject;
class UINavigationController;
class UIView;
class UIEvent;

class UIViewController : public UIResponder {
 public:
  UIViewController() = default;
  ~UIViewController() override;

  static Ref<UIViewController> create();
  virtual void init() {}
  // Interface files do not exist on the desktop: the name and bundle are ignored.
  virtual void initWithNibName_bundle(const std::string&, const Ref<NSObject>&) { init(); }

  // Loads the view when it is asked for the first time.
  Ref<UIView> view();
  void setView(const Ref<UIView>& view);
  bool isViewLoaded() const { return view_ != nullptr; }

  // Makes a plain view of the screen's size; overrides build their own and call setView.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewDidUnload() {}
  virtual void viewWillAppear(bool) {}
  virtual void viewDidAppear(bool) {}
  virtual void viewWillDisappear(bool) {}
  virtual void viewDidDisappear(bool) {}
  virtual void didReceiveMemoryWarning() {}
  virtual bool shouldAutorotateToInterfaceOrientation(int) { return true; }

  // Shows the controller's view over everything in the window until it is dismissed.
  void presentModalViewController_animated(const Ref<UIViewController>& controller, bool animated);
  // Sent to the presenter or to the presented controller: either way the modal one goes.
  void dismissModalViewControllerAnimated(bool animated);
  void dismissViewControllerAnimated_completion(bool animated, std::function<void()> completion);
  Ref<UIViewController> modalViewController() const { return modal_; }
  Ref<UIViewController> presentingViewController() const { return presenting_.lock(); }
  // The navigation controller whose stack holds this controller; null outside any stack.
  Ref<UINavigationController> navigationController() const { return navigationController_.lock(); }

  // The desktop's cursor request: the cursor to show while the mouse is over this screen
  // (an NSCursor of the host), or null for the default arrow.
  virtual Ref<NSObject> mouseCursorForEvent(UIEvent*) { return nullptr; }

  Ref<UIResponder> nextResponder() const override;
  std::string className() const override { return "UIViewController"; }

 private:
  friend class UINavigationController;
  Ref<UIView> view_;
  Ref<UIViewController> modal_;
  WeakRef<UIViewController> presenting_;
  WeakRef<UINavigationController> navigationController_;
};
