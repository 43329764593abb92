#include "common/PlayerNotice.h"

#include <mutex>
#include <set>

#include "NSRunLoop.h"
#include "UIAlertView.h"

namespace {
std::mutex shownMutex;
std::set<std::string>& shownKinds() {
  static std::set<std::string> kinds;
  return kinds;
}
}  // namespace

void PlayerNotice::showOnce(const std::string& kind, const std::string& title, const std::string& message) {
  {
    const std::lock_guard lock(shownMutex);
    if (!shownKinds().insert(kind).second) return;
  }
  NSRunLoop::performOnMainThread([title, message] { UIAlertView::create(title, message, nullptr, "OK", {})->show(); });
}

void PlayerNotice::forgetForTesting() {
  const std::lock_guard lock(shownMutex);
  shownKinds().clear();
}
