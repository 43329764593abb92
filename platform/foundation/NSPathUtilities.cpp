#include "NSPathUtilities.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <system_error>

#include "NSLog.h"
#include "PrivateFolders.h"

namespace {

// The folders a container holds from the start, as the game expects of its home.
constexpr const char* kStandardFolders[] = {"Documents", "Library/Application Support", "Library/Preferences"};
// The caches' folder inside a container that was moved (VORLIX_CONTAINER, setContainerDirectory).
constexpr char kContainerCaches[] = "Library/Caches";

std::mutex mutex;
std::string chosenContainer;           // set by setContainerDirectory
std::set<std::string> preparedFolders;  // folders known to exist already

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string userHome() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  // No HOME (a service, a bare environment): the password database still knows.
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/tmp";
}

bool containerMoved() { return !chosenContainer.empty() || !environment("VORLIX_CONTAINER").empty(); }

std::string containerLocked() {
  if (!chosenContainer.empty()) return chosenContainer;
  const std::string configured = environment("VORLIX_CONTAINER");
  if (!configured.empty()) return withoutTrailingSlashes(configured);
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const std::string dataHome = environment("XDG_DATA_HOME");
  if (!dataHome.empty() && dataHome.front() == '/') return withoutTrailingSlashes(dataHome) + "/vorlix";
  return withoutTrailingSlashes(userHome()) + "/.local/share/vorlix";
}

// Caches go where the desktop keeps them, which a player or a cleaner may empty at any time and
// which backups leave out. A moved container keeps them inside, so that a test's files all stay
// in its own folder.
std::string cachesLocked() {
  if (containerMoved()) return containerLocked() + "/" + kContainerCaches;
  // As with XDG_DATA_HOME, a relative XDG_CACHE_HOME is ignored.
  const std::string cacheHome = environment("XDG_CACHE_HOME");
  if (!cacheHome.empty() && cacheHome.front() == '/') return withoutTrailingSlashes(cacheHome) + "/vorlix";
  return withoutTrailingSlashes(userHome()) + "/.cache/vorlix";
}

// Makes each of `folders` below `base` the first time `base` is asked for; a failure is
// reported and tried again on the next call (writes into the folder will fail and say so).
void prepareLocked(const std::string& base, std::span<const char* const> folders) {
  if (!preparedFolders.insert(base).second) return;
  for (const char* folder : folders) {
    const std::string path = *folder ? base + "/" + folder : base;
    std::error_code error;
    if (!PrivateFolders::create(path, error)) {
      NSLogMessage("cannot create " + path + ": " + error.message());
      preparedFolders.erase(base);
      return;
    }
  }
}

std::string preparedContainer() {
  const std::lock_guard lock(mutex);
  std::string container = containerLocked();
  prepareLocked(container, kStandardFolders);
  return container;
}

std::string preparedCaches() {
  const std::lock_guard lock(mutex);
  std::string caches = cachesLocked();
  constexpr const char* kItself[] = {""};
  prepareLocked(caches, kItself);
  return caches;
}

const char* folderName(NSSearchPathDirectory directory) {
  switch (directory) {
    case NSLibraryDirectory: return "Library";
    case NSDocumentDirectory: return "Documents";
    case NSCachesDirectory: return kContainerCaches;
    case NSApplicationSupportDirectory: return "Library/Application Support";
  }
  return nullptr;
}

}  // namespace

std::string NSHomeDirectory() { return preparedContainer(); }

std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domains, bool expandTilde) {
  const char* folder = folderName(directory);
  if (!(domains & NSUserDomainMask) || !folder) return {};
  const std::string container = preparedContainer();
  if (directory == NSCachesDirectory) {
    // Outside the container the caches have no "~" form: the folder is named in full.
    const std::string caches = preparedCaches();
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    if (!expandTilde && caches.starts_with(container + "/")) return {'~' + caches.substr(container.size())};
    return {caches};
  }
  return {(expandTilde ? container : std::string("~")) + "/" + folder};
}

std::string expandTildeInContainer(const std::string& path) {
  if (path == "~") return NSHomeDirectory();
  if (path.starts_with("~/")) return NSHomeDirectory() + path.substr(1);
  return path;
}

void setContainerDirectory(const std::string& path) {
  const std::lock_guard lock(mutex);
  chosenContainer = path.empty() ? std::string() : withoutTrailingSlashes(path);
  // The caller may have removed a container's folders since; let them be made again.
  preparedFolders.clear();
}
