/*
 * Finds the game's resource folder and serves files, Info.plist values and localized texts from
 * it. The shared main bundle is made on first request from a path set by the program, else the
 * environment, else a place relative to the executable. Resource lookups ask the file system each
 * time, while the info dictionary and each string table are loaded on first use and then kept in
 * the bundle. Separate locks guard the main bundle and the string tables.
 */
#include "NSBundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "NSData.h"
#include "NSLog.h"
#include "PropertyListFile.h"

namespace {

constexpr char kBundleFolderName[] = "vorlix-mac.resources";
constexpr char kLanguageFolder[] = "en.lproj";
constexpr char kDefaultTable[] = "Localizable";

std::mutex mainBundleMutex;
Ref<NSBundle> currentMainBundle;
std::string chosenMainBundlePath;

// True for a directory as well as a file, since stat succeeds on both; a path that cannot be
// reached counts as absent.
bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The folder beside the executable (the build tree), else where an installation puts it, as
// Debian lays out a game: the executable in <prefix>/games, the bundle in
// <prefix>/share/games/vorlix. With neither there, the
// folder beside the executable, so that a missing bundle reads as missing resources.
std::string defaultBundlePath() {
  char buffer[4096];
  // readlink writes no terminating null, so the string below is built from the returned count.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return kBundleFolderName;
  const std::string executable(buffer, static_cast<std::size_t>(n));
  const auto slash = executable.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : executable.substr(0, slash);
  const std::string beside = folder + "/" + kBundleFolderName;
  const std::string installed = folder + "/../share/games/vorlix/" + kBundleFolderName;
  // The installed folder wins only when it exists and the one beside the executable does not.
  return !exists(beside) && exists(installed) ? installed : beside;
}

// The caller holds mainBundleMutex, which guards the chosen path. An empty VORLIX_BUNDLE counts as
// unset.
std::string mainBundlePathLocked() {
  if (!chosenMainBundlePath.empty()) return chosenMainBundlePath;
  if (const char* configured = std::getenv("VORLIX_BUNDLE"); configured && *configured) return configured;
  return defaultBundlePath();
}

std::string joined(const std::string& folder, std::string_view part) {
  if (part.empty()) return folder;
  return folder + "/" + std::string(part);
}

}  // namespace

Ref<NSBundle> NSBundle::mainBundle() {
  const std::lock_guard lock(mainBundleMutex);
  if (!currentMainBundle) currentMainBundle = std::make_shared<NSBundle>(mainBundlePathLocked());
  return currentMainBundle;
}

// Dropping the current bundle makes the next mainBundle() build one from the new path; holders of
// the earlier Ref keep the old bundle. An empty path brings back the environment and default
// lookup.
void NSBundle::setMainBundlePath(const std::string& path) {
  const std::lock_guard lock(mainBundleMutex);
  chosenMainBundlePath = path;
  currentMainBundle.reset();
}

NSBundle::NSBundle(std::string path) : path_(std::move(path)) {}

std::string NSBundle::pathForResource_ofType(const std::string& name, const std::string& type) const {
  return pathForResource_ofType_inDirectory(name, type, "");
}

std::string NSBundle::pathForResource_ofType_inDirectory(const std::string& name, const std::string& type,
                                                         const std::string& directory) const {
  // With an empty type as well, the joined path would be the folder itself, which exists and would
  // pass for a resource.
  if (name.empty()) return "";
  // The type may carry its dot: "plist" and ".plist" both give "name.plist".
  const std::string_view extension = std::string_view(type).starts_with('.') ? std::string_view(type).substr(1) : type;
  const std::string file = extension.empty() ? name : name + "." + std::string(extension);
  const std::string folder = joined(path_, directory);
  // A file directly in the folder hides one of the same name in its en.lproj.
  for (const std::string& candidate : {joined(folder, file), joined(joined(folder, kLanguageFolder), file)})
    if (exists(candidate)) return candidate;
  return "";
}

const Dictionary& NSBundle::infoDictionary() const {
  // After this single load info_ is not written again here, so the reference can be read without a
  // lock.
  std::call_once(infoLoaded_, [this] {
    info_ = PropertyListFile::dictionaryWithContentsOfFile(joined(path_, "Info.plist")).dictionary();
    // The version is the build's, whatever the file says, so that it cannot drift from it.
    info_[Value("CFBundleVersion")] = Value(VORLIX_BUNDLE_VERSION);
  });
  return info_;
}

Value NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  const Dictionary& info = infoDictionary();
  const auto it = info.find(Value(key));
  return it == info.end() ? Value() : it->second;
}

// Called with tablesMutex_ held, as it may add to tables_.
const StringsFile::Table& NSBundle::stringTable(const std::string& name) const {
  if (const auto it = tables_.find(name); it != tables_.end()) return it->second;
  // The empty entry goes in before the file is looked for, so a missing or damaged table is
  // remembered as empty and neither read nor logged again.
  StringsFile::Table& table = tables_[name];
  const std::string path = pathForResource_ofType(name, "strings");
  if (path.empty()) return table;
  std::string error;
  const std::optional<Data> bytes = NSData::dataWithContentsOfFile(path, kMaximumResourceSize, &error);
  if (!bytes) error = "it cannot be read: " + error;
  std::optional<StringsFile::Table> parsed;
  if (bytes) parsed = StringsFile::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (parsed)
    table = std::move(*parsed);
  else
    NSLogMessage("string table " + path + " is damaged, its texts are not used: " + error);
  return table;
}

std::string NSBundle::localizedStringForKey_value_table(const std::string& key, const std::string& value,
                                                        const std::string& table) const {
  // Held until the text is copied into the result, as entries refers into the shared tables.
  const std::lock_guard lock(tablesMutex_);
  const StringsFile::Table& entries = stringTable(table.empty() ? kDefaultTable : table);
  if (const auto it = entries.find(key); it != entries.end()) return it->second;
  // A key without an entry gives the caller's value, or the key itself when that is empty.
  return value.empty() ? key : value;
}
