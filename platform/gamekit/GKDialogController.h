#pragma once
// Shows one Game Center panel at a time over the application's window: a clear cover over the
// whole window (the screen beneath takes no touches) with the panel's view centred on it and
// drawn at the game's scale; the panel takes the keys while it shows. Presenting another panel
// replaces the one shown; dismiss takes it away.
#include "UIViewController.h"
#include "UIWindow.h"

class GKDialogController : public NSObject {
 public:
  static Ref<GKDialogController> sharedDialogController();

  std::string className() const override { return "GKDialogController"; }

  Ref<UIWindow> parentWindow() const { return parentWindow_.lock(); }
  void setParentWindow(const Ref<UIWindow>& window) { parentWindow_ = window; }

  // False (and nothing shown) without a parent window.
  bool presentViewController(const Ref<UIViewController>& controller);
  void dismiss();
  // Puts the panel shown back over everything else in the window (screens added after it
  // would hide it).
  void bringToFront();
  // The panel shown, if any.
  Ref<UIViewController> presented() const { return presented_; }

 private:
  // Whether the panel shown, or a view in it, takes the keys.
  bool hasTheKeys() const;

  WeakRef<UIWindow> parentWindow_;
  Ref<UIViewController> presented_;
  Ref<UIView> cover_;
};
