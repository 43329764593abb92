#include "UIApplication.h"

#include <algorithm>
#include <cctype>

#include "DesktopOpener.h"
#include "UIAlertView.h"
#include "UIWindow.h"

Ref<UIApplication> UIApplication::sharedApplication() {
  static const Ref<UIApplication> app = std::make_shared<UIApplication>();
  return app;
}

void UIApplication::keyPressed_withEvent(UIEvent* event) {
  if (auto d = delegate()) d->application_keyPressed(this, event);
}

void UIApplication::setKeyWindow(const Ref<UIWindow>& window) {
  keyWindow_ = window;
  std::erase_if(windows_, [](const WeakRef<UIWindow>& w) { return w.expired(); });
  if (window && std::none_of(windows_.begin(), windows_.end(), [&](auto& w) { return w.lock() == window; }))
    windows_.push_back(window);
}

std::vector<Ref<UIWindow>> UIApplication::windows() const {
  std::vector<Ref<UIWindow>> out;
  for (const auto& w : windows_)
    if (auto window = w.lock()) out.push_back(window);
  return out;
}

namespace {
bool hasScheme(const std::string& url, const char* scheme) {
  const std::string prefix = std::string(scheme) + ":";
  if (url.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

bool UIApplication::openURL(const std::string& url) {
  // Other schemes belong to programs this desktop doesn't have ("fbauth:", "itms-apps:",
  // "gamecenter:"): answering NO sends their callers down their own fallback, as the login does.
  if (!hasScheme(url, "http") && !hasScheme(url, "https")) return false;
  // Control characters have no place in an address and must not reach another program.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  openedURLs_.push_back(url);
  // On a desktop without a browser the click would do nothing visible: the player is told, and
  // given the address to open by hand.
  DesktopOpener::open(url, [url](bool opened) {
    if (!opened)
      UIAlertView::create("Could Not Open the Link", "No web browser opened this address:\n" + url, nullptr, "OK", {})
          ->show();
  });
  return true;
}

UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(std::function<void()>) {
  return nextTask_++;
}

void UIApplication::endBackgroundTask(UIBackgroundTaskIdentifier) {}
