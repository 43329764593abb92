/*
 * Keeps a UIKit window and its renderer at one size, from construction through each resize. A
 * launch runs in two steps: the launch view goes up at once, and a main-loop callback later
 * removes it and starts the delegate.
 */
#include "UIKitView.h"

#include "DefinitionPopup.h"

#include "Clock.h"
#include "NSRunLoop.h"
#include "UIScreen.h"

UIKitView::UIKitView(int width, int height)
    : window_(UIWindow::create(CGRectMake(0, 0, width, height))), renderer_(width, height) {
  window_->setBackgroundColor(UIColor::blackColor());
  window_->makeKeyAndVisible();
  renderer_.setClearColor({0, 0, 0, 1});
}

void UIKitView::resize(int width, int height) {
  window_->setFrame(CGRectMake(0, 0, width, height));
  renderer_.resize(width, height);
}

Ref<UIView> UIKitView::launchApplicationWithDelegate_afterDelay(const std::shared_ptr<UIApplicationDelegate>& delegate,
                                                                double delay) {
  auto launch = UIView::create(UIScreen::mainScreen()->bounds());
  launch->setBackgroundColor(UIColor::blackColor());
  window_->addSubview(launch);
  // Held weakly, so the waiting callback keeps neither the delegate nor the view alive.
  const std::weak_ptr<UIApplicationDelegate> weakDelegate = delegate;
  const WeakRef<UIView> weakLaunch = launch;
  NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + delay, [weakDelegate, weakLaunch] {
    // The first screen takes the launch view's place.
    if (auto v = weakLaunch.lock()) v->removeFromSuperview();
    // The launch view is already removed here, even when the delegate died during the delay and
    // nothing launches.
    auto d = weakDelegate.lock();
    if (!d) return;
    const auto app = UIApplication::sharedApplication();
    app->setDelegate(d);
    d->application_didFinishLaunchingWithOptions(app.get(), app->launchOptions());
  });
  return launch;
}

void UIKitView::showDefinitionForAttributedString_atPoint(const std::string& word, CGPoint point) {
  if (!window_) return;
  // Flips y against the current height: in a 600-high window, y 100 from the bottom becomes 500
  // from the top.
  DefinitionPopup::showInWindow(window_, word, CGPointMake(point.x, window_->frame().size.height - point.y));
}
