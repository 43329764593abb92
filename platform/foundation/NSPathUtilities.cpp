#include "NSPathUtilities.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "NSLog.h"

namespace {

// The folders a container holds from the start, as the game expects of its home.
constexpr const char* kStandardFolders[] = {"Documents", "Library/Application Support", "Library/Caches",
                                            "Library/Preferences"};

std::mutex mutex;
std::string chosenContainer;       // set by setContainerDirectory
std::set<std::string> preparedContainers;  // containers whose folders exist already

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

std::string containerLocked() {
  if (!chosenContainer.empty()) return chosenContainer;
  const std::string configured = environment("VORLIX_CONTAINER");
  if (!configured.empty()) return withoutTrailingSlashes(configured);
  // XDG asks to ignore a relative XDG_DATA_HOME.
  const std::string dataHome = environment("XDG_DATA_HOME");
  if (!dataHome.empty() && dataHome.front() == '/') return withoutTrailingSlashes(dataHome) + "/vorlix";
  return withoutTrailingSlashes(userHome()) + "/.local/share/vorlix";
}

std::string preparedContainer() {
  const std::lock_guard lock(mutex);
  std::string container = containerLocked();
  if (preparedContainers.insert(container).second) {
    for (const char* folder : kStandardFolders) {
      std::error_code error;
      std::filesystem::create_directories(container + "/" + folder, error);
      if (error) {
        // Writes into the container will fail and say so; try again on the next call.
        NSLogMessage("cannot create " + container + "/" + folder + ": " + error.message());
        preparedContainers.erase(container);
        break;
      }
    }
  }
  return container;
}

const char* folderName(NSSearchPathDirectory directory) {
  switch (directory) {
    case NSLibraryDirectory: return "Library";
    case NSDocumentDirectory: return "Documents";
    case NSCachesDirectory: return "Library/Caches";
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
  preparedContainers.clear();
}
