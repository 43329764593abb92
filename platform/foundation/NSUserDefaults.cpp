#include "NSUserDefaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "DamagedFile.h"
#include "FileContents.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSPropertyListSerialization.h"
#include "PrivateFolders.h"
#include "UnsavedFiles.h"

namespace {

constexpr char kPreferencesFile[] = "/Preferences/net.vorlix.mac.plist";

std::mutex standardMutex;
Ref<NSUserDefaults> standardDefaults;

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Holds the lock that orders the processes sharing a preferences file. The folder is locked
// rather than the file, because every write replaces the file with a new one.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

bool isNumberOrString(const Value& v) { return v.isNumber() || v.isString(); }

}  // namespace

Ref<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  const std::lock_guard lock(standardMutex);
  if (!standardDefaults) {
    // The platform writes pending changes by itself soon after they are made; the standard
    // defaults do it at the latest when the process ends, so a setting changed without
    // synchronize is not lost. At that point statics made after this one are destroyed: the
    // write uses none of them (UnsavedFiles' list is never freed) and posts nothing.
    static const bool flushesAtExit = std::atexit(writeUnsavedChangesBeforeExit) == 0;
    (void)flushesAtExit;
    const auto library = NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, NSUserDomainMask, true);
    standardDefaults = std::make_shared<NSUserDefaults>(library.front() + kPreferencesFile);
  }
  return standardDefaults;
}

void NSUserDefaults::writeUnsavedChangesBeforeExit() {
  // Nothing is posted from here on: the process ends, and its observers with it.
  UnsavedFiles::stopPostingForExit();
  Ref<NSUserDefaults> defaults;
  {
    const std::lock_guard lock(standardMutex);
    defaults = standardDefaults;
  }
  if (!defaults) return;
  const std::lock_guard lock(defaults->mutex_);
  bool changedByOthers = false;
  if (!defaults->changed_.empty()) defaults->synchronizeLocked(changedByOthers);
}

void NSUserDefaults::resetStandardUserDefaults() {
  Ref<NSUserDefaults> previous;
  {
    const std::lock_guard lock(standardMutex);
    previous = std::move(standardDefaults);
  }
  if (previous) previous->synchronize();
}

NSUserDefaults::NSUserDefaults(std::string plistPath) : path_(std::move(plistPath)) {}

std::string NSUserDefaults::damagedFileKeptAs() const {
  const std::lock_guard lock(mutex_);
  loadLocked();
  return damagedFileKeptAs_;
}

NSUserDefaults::FileStamp NSUserDefaults::stampOnDisk() const {
  struct stat info {};
  // Only a missing file is no file: one that cannot be looked at (a looping link on its way, a
  // folder that may not be read) is there, to be refused by the reader and told.
  if (::stat(path_.c_str(), &info) != 0) return errno == ENOENT ? FileStamp{} : FileStamp{true, 0, 0, 0, 0};
  return {true, info.st_dev, info.st_ino, info.st_size,
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::optional<Dictionary> NSUserDefaults::readFileLocked() const {
  // The stamp is taken before reading: should the file change in between, the next
  // synchronize reads it once more rather than missing the change.
  stamp_ = stampOnDisk();
  if (!stamp_.exists) return Dictionary{};
  const FileContents file = FileContents::read(path_, NSPropertyListSerialization::kMaxInputSize);
  std::string why = file.reason();
  std::optional<Value> plist;
  if (file.ok()) plist = NSPropertyListSerialization::propertyListWithData(file.data(), &why);
  if (plist && plist->isDictionary()) return plist->dictionary();
  if (plist) why = "its root is not a dictionary";
  // Starting empty: the file as it was stays beside the new one.
  if (std::string aside = DamagedFile::moveAside(path_, "user defaults", why); !aside.empty())
    damagedFileKeptAs_ = std::move(aside);
  stamp_ = stampOnDisk();
  return std::nullopt;
}

void NSUserDefaults::loadLocked() const {
  if (loaded_) return;
  loaded_ = true;
  const FolderLock lock(folderOf(path_));
  values_ = readFileLocked().value_or(Dictionary{});
}

bool NSUserDefaults::synchronizeLocked(bool& changedByOthers) {
  loadLocked();
  const std::string folder = folderOf(path_);
  std::error_code ignored;
  PrivateFolders::create(folder, ignored);
  const FolderLock lock(folder);

  if (stampOnDisk() != stamp_) {
    std::optional<Dictionary> disk = readFileLocked();
    if (!disk) {
      // What was on disk is damaged and kept aside; what we hold is the best there is.
      rewrite_ = true;
    } else {
      for (const std::string& key : changed_) {
        const auto ours = values_.find(Value(key));
        if (ours == values_.end())
          disk->erase(Value(key));
        else
          (*disk)[ours->first] = ours->second;
      }
      changedByOthers = *disk != values_;
      values_ = std::move(*disk);
    }
  }
  if (changed_.empty() && !rewrite_) return true;

  std::string why;
  const std::optional<Data> bytes = NSPropertyListSerialization::dataWithPropertyList(
      Value(values_), NSPropertyListSerialization::Format::Binary, &why);
  if (!bytes) {
    NSLogMessage("user defaults cannot be written: " + why);
    UnsavedFiles::noteNotSaved(path_, why);
    return false;
  }
  if (!NSData::writeToFile_atomically(*bytes, path_, true)) {
    NSLogMessage("user defaults cannot be written to " + path_ + ": " + std::strerror(errno));
    return false;
  }
  stamp_ = stampOnDisk();
  changed_.clear();
  rewrite_ = false;
  return true;
}

bool NSUserDefaults::synchronize() {
  bool changedByOthers = false;
  bool written;
  {
    const std::lock_guard lock(mutex_);
    if (writesHeld_ > 0) return true;
    written = synchronizeLocked(changedByOthers);
  }
  if (changedByOthers) postChange();
  return written;
}

void NSUserDefaults::holdWrites() {
  const std::lock_guard lock(mutex_);
  ++writesHeld_;
}

bool NSUserDefaults::releaseWrites() {
  {
    const std::lock_guard lock(mutex_);
    if (writesHeld_ > 0) --writesHeld_;
  }
  return synchronize();
}

void NSUserDefaults::postChange() {
  const Ref<NSObject> self = weak_from_this().lock();
  NSNotificationCenter::defaultCenter().postNotificationName_object(NSUserDefaultsDidChangeNotification,
                                                                    self ? Value(self) : Value());
}

void NSUserDefaults::registerDefaults(const Dictionary& defaults) {
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_[key] = value;
  }
  postChange();
}

Value NSUserDefaults::lookupLocked(const std::string& key) const {
  loadLocked();
  const Value name(key);
  if (const auto it = values_.find(name); it != values_.end()) return it->second;
  if (const auto it = registered_.find(name); it != registered_.end()) return it->second;
  return {};
}

Value NSUserDefaults::lookup(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  return lookupLocked(key);
}

Value NSUserDefaults::objectForKey(const std::string& key) const { return lookup(key); }

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const {
  const Value v = lookup(key);
  if (!isNumberOrString(v)) return std::nullopt;
  return v.stringValue();
}

std::optional<Array> NSUserDefaults::arrayForKey(const std::string& key) const {
  const Value v = lookup(key);
  if (!v.isArray()) return std::nullopt;
  return v.array();
}

std::optional<Dictionary> NSUserDefaults::dictionaryForKey(const std::string& key) const {
  const Value v = lookup(key);
  if (!v.isDictionary()) return std::nullopt;
  return v.dictionary();
}

std::optional<Data> NSUserDefaults::dataForKey(const std::string& key) const {
  const Value v = lookup(key);
  if (!v.isData()) return std::nullopt;
  return v.data();
}

std::int64_t NSUserDefaults::integerForKey(const std::string& key) const {
  const Value v = lookup(key);
  return isNumberOrString(v) ? v.integerValue() : 0;
}

float NSUserDefaults::floatForKey(const std::string& key) const { return static_cast<float>(doubleForKey(key)); }

double NSUserDefaults::doubleForKey(const std::string& key) const {
  const Value v = lookup(key);
  return isNumberOrString(v) ? v.doubleValue() : 0.0;
}

bool NSUserDefaults::boolForKey(const std::string& key) const {
  const Value v = lookup(key);
  return isNumberOrString(v) && v.boolValue();
}

void NSUserDefaults::store(const std::string& key, Value value) {
  {
    const std::lock_guard lock(mutex_);
    loadLocked();
    const auto held = values_.find(Value(key));
    // Numbers of different kinds compare equal; the stored kind changes all the same.
    const bool same =
        held == values_.end() ? value.isNull() : held->second.kind() == value.kind() && held->second == value;
    if (!same) {
      if (value.isNull())
        values_.erase(held);
      else
        values_[Value(key)] = std::move(value);
      changed_.insert(key);
    }
  }
  postChange();
}

void NSUserDefaults::setObject_forKey(const Value& value, const std::string& key) {
  std::string why;
  if (!value.isNull() && !NSPropertyListSerialization::isValidPropertyList(value, &why)) {
    NSLogMessage("user default \"" + key + "\" not set: " + why);
    return;
  }
  store(key, value);
}

void NSUserDefaults::setInteger_forKey(std::int64_t value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setFloat_forKey(float value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setDouble_forKey(double value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setBool_forKey(bool value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::removeObjectForKey(const std::string& key) { store(key, Value()); }

Dictionary NSUserDefaults::dictionaryRepresentation() const {
  const std::lock_guard lock(mutex_);
  loadLocked();
  Dictionary all = registered_;
  for (const auto& [key, value] : values_) all[key] = value;
  return all;
}
