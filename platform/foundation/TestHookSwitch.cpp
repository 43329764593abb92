#include "TestHookSwitch.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "NSLog.h"

namespace {

constexpr std::string_view kSwitches[] = {
    "VORLIX_WRITES_FAIL",
    "VORLIX_OFFLINE",
    "VORLIX_MAIL_ABSENT",
    "VORLIX_SOCIAL_ABSENT",
    "VORLIX_FAST_START",
    "VORLIX_DEVELOPER",
    "VORLIX_STOREKIT_EXIT_AFTER_STORE",
    "VORLIX_STOREKIT_EXIT_BEFORE_FINISH",
    "VORLIX_TEST",
};

// Some switches are read at every use (whether mail can be sent, at each request), so a refused
// value is told the first time only; a value a test sets afresh is told afresh.
bool firstRefusal(std::string_view name, const std::string& value) {
  static std::mutex lock;
  static std::set<std::pair<std::string, std::string>> told;
  std::lock_guard guard(lock);
  return told.emplace(std::string(name), value).second;
}

}  // namespace

bool TestHookSwitch::isOn(std::string_view name) {
  if (std::find(std::begin(kSwitches), std::end(kSwitches), name) == std::end(kSwitches)) {
    NSLog("%@ is no test hook that switches; ignored", std::string(name));
    return false;
  }
  const char* text = std::getenv(std::string(name).c_str());
  if (!text || !*text) return false;
  if (std::string_view(text) == "1") return true;
  if (firstRefusal(name, text)) NSLog("%@=%@ is no switch: 1 turns it on, nothing else; ignored", std::string(name), std::string(text));
  return false;
}
