#include "common/PlayerNotice.h"

#include <mutex>
#include <set>

#include "Clock.h"
#include "NSRunLoop.h"
#include "UIApplication.h"
#include "UIAlertView.h"

namespace {
// A moment to wait for the window when none is up yet.
constexpr double kWindowWait = 0.25;

std::mutex shownMutex;
std::set<std::string>& shownKinds() {
  static std::set<std::string> kinds;
  return kinds;
}

// On the main loop. Until the game's window is up (early in the start) an alert has nowhere to
// show, so it waits for the window rather than being lost.
void present(const std::string& title, const std::string& message) {
  if (!UIApplication::sharedApplication()->keyWindow()) {
    NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kWindowWait, [title, message] { present(title, message); });
    return;
  }
  UIAlertView::create(title, message, nullptr, "OK", {})->show();
}
}  // namespace

void PlayerNotice::showOnce(const std::string& kind, const std::string& title, const std::string& message) {
  {
    const std::lock_guard lock(shownMutex);
    if (!shownKinds().insert(kind).second) return;
  }
  NSRunLoop::performOnMainThread([title, message] { present(title, message); });
}

void PlayerNotice::forgetForTesting() {
  const std::lock_guard lock(shownMutex);
  shownKinds().clear();
}
