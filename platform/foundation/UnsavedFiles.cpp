#include "UnsavedFiles.h"

#include <atomic>
#include <mutex>

#include "NSNotificationCenter.h"
#include "NSRunLoop.h"

namespace {

struct Ledger {
  std::mutex mutex;
  std::map<std::string, std::string> unsaved;
};

// Never destroyed: the last save of the preferences may run while the process ends.
Ledger& ledger() {
  static Ledger* const kept = new Ledger;
  return *kept;
}

std::atomic<bool> posting{true};

}  // namespace

void UnsavedFiles::noteSaved(const std::string& path) {
  Ledger& l = ledger();
  const std::lock_guard lock(l.mutex);
  l.unsaved.erase(path);
}

void UnsavedFiles::noteNotSaved(const std::string& path, const std::string& reason) {
  {
    Ledger& l = ledger();
    const std::lock_guard lock(l.mutex);
    l.unsaved[path] = reason;
  }
  if (!posting.load()) return;
  // The game's observers tell the player in the window, which only the main thread touches: a
  // save written behind the game (BackgroundWriter) is told there, on the main loop's next turn.
  const auto post = [path, reason] {
    if (!posting.load()) return;
    NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
        UnsavedFilesNotification, Value(),
        Value(Dictionary{{Value("path"), Value(path)}, {Value("reason"), Value(reason)}}));
  };
  if (NSRunLoop::isMainThread())
    post();
  else
    NSRunLoop::performOnMainThread(post);
}

bool UnsavedFiles::isPosting() { return posting.load(); }

std::map<std::string, std::string> UnsavedFiles::list() {
  Ledger& l = ledger();
  const std::lock_guard lock(l.mutex);
  return l.unsaved;
}

void UnsavedFiles::stopPostingForExit() { posting.store(false); }

void UnsavedFiles::resetForTesting() {
  {
    Ledger& l = ledger();
    const std::lock_guard lock(l.mutex);
    l.unsaved.clear();
  }
  posting.store(true);
}
