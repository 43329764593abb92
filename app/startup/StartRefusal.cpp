#include "startup/StartRefusal.h"

#include <memory>

#include "NSApplication.h"
#include "UIAlertView.h"
#include "UIApplication.h"

namespace {

bool refused = false;

class QuitOnAnswer : public UIAlertViewDelegate {
 public:
  void alertView_clickedButtonAtIndex(UIAlertView*, int) override {
    NSApplication::sharedApplication()->terminate(nullptr);
  }
};

}  // namespace

void StartRefusal::endWith(const std::string& title, const std::string& message) {
  refused = true;
  if (!UIApplication::sharedApplication()->keyWindow()) {
    NSApplication::sharedApplication()->terminate(nullptr);
    return;
  }
  static const auto quit = std::make_shared<QuitOnAnswer>();
  UIAlertView::create(title, message, quit, "Quit", {})->show();
  // The start ends before the shell brings its window out (full screen or windowed, as the
  // player left it): the window comes out as it was made, at the design size, so that the
  // alert is seen at all.
  if (const auto& window = NSApplication::sharedApplication()->keyWindow()) window->makeKeyAndOrderFront(nullptr);
}

bool StartRefusal::made() { return refused; }
