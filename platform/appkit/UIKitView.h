#pragma once
// The host view inside the AppKit window that holds the UIKit layer: the UIKit window (sized
// to the host window) and the renderer that draws it. It launches the UIKit-side application
// delegate after a delay, as the Mac shell asks.
#include <memory>

#include "NSObject.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "UIView.h"
#include "UIWindow.h"

class UIKitView : public NSObject {
 public:
  UIKitView(int width, int height);

  const Ref<UIWindow>& window() const { return window_; }
  UIRenderer& renderer() { return renderer_; }
  // Follows the host window's size: the UIKit window and the image take it.
  void resize(int width, int height);
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }

  // Shows a plain launch view (the design surface, black) and, after the delay on the main
  // loop, hands the delegate to the UIKit application and tells it the launch finished. The
  // launch view is what the caller scales until the first screen replaces it.
  Ref<UIView> launchApplicationWithDelegate_afterDelay(const std::shared_ptr<UIApplicationDelegate>& delegate,
                                                       double delay);
  // The system's definition pop-up for the word at a point in this view's bottom-up
  // coordinates (AppKit's): shown over the UIKit window at the same place, top-down.
  void showDefinitionForAttributedString_atPoint(const std::string& word, CGPoint point);
  std::string className() const override { return "UIKitView"; }

 private:
  Ref<UIWindow> window_;
  UIRenderer renderer_;
  unsigned autoresizingMask_ = 0;
};
