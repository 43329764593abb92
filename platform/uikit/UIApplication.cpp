#include "UIApplication.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "UIWindow.h"

extern char** environ;

Ref<UIApplication> UIApplication::sharedApplication() {
  static const Ref<UIApplication> app = std::make_shared<UIApplication>();
  return app;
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
  if (!hasScheme(url, "http") && !hasScheme(url, "https") && !hasScheme(url, "itms-apps")) return false;
  // Control characters have no place in an address and must not reach another program.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  openedURLs_.push_back(url);
  if (std::getenv("VORLIX_TEST")) return true;
  // The opener gets the address as one argument, never through a shell.
  std::string target = url;
  if (hasScheme(url, "itms-apps")) target = "https:" + url.substr(std::string("itms-apps:").size());
  char* argv[] = {const_cast<char*>("xdg-open"), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the address over and exits at once; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(std::function<void()>) {
  return nextTask_++;
}

void UIApplication::endBackgroundTask(UIBackgroundTaskIdentifier) {}
