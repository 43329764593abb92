#include "NSUserDefaults.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "BackgroundWriter.h"
#include "DamagedFile.h"
#include "FileContents.h"
#include "FolderLock.h"
#include "MadeBehindValue.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSPropertyListSerialization.h"
#include "NSRunLoop.h"
#include "PrivateFolders.h"
#include "ThreadStart.h"
#include "UnsavedFiles.h"

namespace {

constexpr char kPreferencesFile[] = "/Preferences/net.vorlix.mac.plist";
// In a folder of its own: a write of either file holds its folder's lock for as long as the disk
// takes, and the other's save must not wait on it.
constexpr char kKeptFile[] = "/Preferences/Kept/net.vorlix.mac.plist";

std::mutex standardMutex;
Ref<NSUserDefaults> standardDefaults;
Ref<NSUserDefaults> keptDefaults;

std::string libraryFolder() {
  return NSSearchPathForDirectoriesInDomains(NSLibraryDirectory, NSUserDomainMask, true).front();
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isNumberOrString(const Value& v) { return v.isNumber() || v.isString(); }

// The versions of keys' values, over every defaults object of the process.
std::atomic<std::uint64_t> lastValueVersion{0};

// Held while a file's bytes are made and written, by the writer's thread and by a synchronize on
// its caller's: the saved games' list, made for each write and let go after it, was made with
// each file's bytes twice at once (one file's on the main thread beside the other's behind), the
// peak of a two-player move. A synchronize takes it holding its object's lock; the writer's
// saves take no object's lock, nor do the values made behind that they make.
std::mutex makingBytes;

bool isMadeBehind(const Value& v) { return v.isObject() && v.objectAs<MadeBehindValue>(); }

// Numbers of different kinds compare equal; the stored kind changes all the same. Null: no value.
bool sameValue(const Value& a, const Value& b) { return a.kind() == b.kind() && a == b; }

// Whether a value the defaults hold (`held`, perhaps shared or made behind) is `value`: a value
// made already is looked at where it lies; one still to be made is never made for it, and is
// another value than any set.
bool sameHeld(const Value& held, const Value& value) {
  if (!isMadeBehind(value))
    if (const auto made = held.isObject() ? held.objectAs<MadeBehindValue>() : nullptr)
      if (const MadeBehindValue::Hold looked = made->madeAlready()) return sameValue(*looked, value);
  return sameValue(held, value);
}

// The values a write behind shares with the defaults rather than copying (see writeLocked).
bool isShared(const Value& v) { return v.isArray() || v.isDictionary() || v.isData(); }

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
    standardDefaults = std::make_shared<NSUserDefaults>(libraryFolder() + kPreferencesFile);
  }
  return standardDefaults;
}

Ref<NSUserDefaults> NSUserDefaults::keptUserDefaults() {
  // Written on the way out as the standard ones are (their first use arranged it).
  standardUserDefaults();
  const std::lock_guard lock(standardMutex);
  if (!keptDefaults) keptDefaults = std::make_shared<NSUserDefaults>(libraryFolder() + kKeptFile);
  return keptDefaults;
}

void NSUserDefaults::writeUnsavedChangesBeforeExit() {
  // Nothing is posted from here on: the process ends, and its observers with it.
  UnsavedFiles::stopPostingForExit();
  // The writes handed over (the games of the last moves among them) go first, then what is left;
  // also when the defaults were let go meanwhile (their last writes may still be on the way).
  BackgroundWriter::drain();
  Ref<NSUserDefaults> both[2];
  {
    const std::lock_guard lock(standardMutex);
    both[0] = standardDefaults;
    both[1] = keptDefaults;
  }
  for (const Ref<NSUserDefaults>& defaults : both) {
    if (!defaults) continue;
    const std::lock_guard lock(defaults->mutex_);
    defaults->foldWritesLocked();
    bool changedByOthers = false;
    if (!defaults->changed_.empty() || defaults->rewrite_) defaults->synchronizeLocked(changedByOthers, Wait::Done);
  }
}

void NSUserDefaults::resetStandardUserDefaults() {
  Ref<NSUserDefaults> previous[2];
  {
    const std::lock_guard lock(standardMutex);
    previous[0] = std::move(standardDefaults);
    previous[1] = std::move(keptDefaults);
  }
  for (const Ref<NSUserDefaults>& defaults : previous)
    if (defaults) defaults->synchronize();
}

NSUserDefaults::NSUserDefaults(std::string plistPath) : path_(std::move(plistPath)) {}

std::string NSUserDefaults::damagedFileKeptAs() const {
  const std::lock_guard lock(mutex_);
  loadLocked();
  return damagedFileKeptAs_;
}

NSUserDefaults::FileStamp NSUserDefaults::stampOnDisk() const { return stampOf(path_); }

NSUserDefaults::FileStamp NSUserDefaults::stampOf(const std::string& path) {
  struct stat info {};
  // Only a missing file is no file: one that cannot be looked at (a looping link on its way, a
  // folder that may not be read) is there, to be refused by the reader and told.
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? FileStamp{} : FileStamp{true, 0, 0, 0, 0};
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
  // Moved out, not copied: a long history's list of saved games is 6 MB of it.
  if (plist && plist->isDictionary()) return std::move(*plist->mutableDictionary());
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
  loadVersion_ = ++lastValueVersion;
  const FolderLock lock(folderOf(path_));
  values_ = readFileLocked().value_or(Dictionary{});
}

void NSUserDefaults::readAhead() {
  const Ref<NSObject> self = weak_from_this().lock();
  const auto defaults = std::dynamic_pointer_cast<NSUserDefaults>(self);
  if (!defaults) return;
  {
    const std::lock_guard lock(mutex_);
    if (loaded_) return;
  }
  // Without a thread, the first use reads the file as it always did.
  ThreadStart::detached("reading the preferences ahead", [defaults] {
    const std::lock_guard lock(defaults->mutex_);
    defaults->loadLocked();
  });
}

bool NSUserDefaults::foldWritesLocked() {
  if (handed_ == 0) return false;
  const std::lock_guard lock(writes_->mutex);
  if (writes_->done != handed_) return true;
  if (folded_ != handed_) {
    folded_ = handed_;
    // A write that did not reach the disk leaves its changes for the next synchronize.
    if (!writes_->written) {
      changed_.insert(unconfirmed_.begin(), unconfirmed_.end());
      // The file still holds what it held before them: their changes are judged against that.
      for (auto& [unwritten, held] : unconfirmedReadAs_) readAs_[unwritten] = std::move(held);
      rewrite_ = true;
    }
    unconfirmed_.clear();
    unconfirmedReadAs_.clear();
    stamp_ = writes_->disk;
  }
  return false;
}

bool NSUserDefaults::synchronizeLocked(bool& changedByOthers, Wait wait) {
  loadLocked();
  const std::string key = writerKey();
  // Another process may replace the file between our write and the next, each time.
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    // A synchronize that waits comes after our writes under way, and then knows the file.
    if (wait == Wait::Done) BackgroundWriter::waitFor(key);
    const bool writing = foldWritesLocked();
    // While a write of ours is waiting or under way the file is about to be replaced by us: the
    // write itself finds out whether another process replaced it first.
    if (!writing) takeInFileLocked(changedByOthers);
    if (changed_.empty() && !rewrite_) return true;
    const bool written = writeLocked(wait);
    if (wait == Wait::Behind || written || attempt == kAttempts) return written;
    const std::lock_guard outcome(writes_->mutex);
    if (!writes_->raced) return false;
  }
}

void NSUserDefaults::takeInFileLocked(bool& changedByOthers) {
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
      for (const std::string& changedKey : changed_) {
        const auto ours = values_.find(Value(changedKey));
        const auto theirs = disk->find(Value(changedKey));
        const auto merge = merges_.find(changedKey);
        const auto read = readAs_.find(changedKey);
        const Value base = read == readAs_.end() ? Value() : read->second;
        // The file's value is now the one our change is judged against: set back to it, the
        // key is no longer ours to write.
        readAs_[changedKey] = theirs == disk->end() ? Value() : theirs->second;
        if (merge != merges_.end() && theirs != disk->end()) {
          // A key with its own merge decides a removal too: what another process added
          // since may stay. It is handed the values themselves, not their shared holders.
          static const Value none;
          const MadeBehindValue::Hold oursHeld = madeValueOf(ours == values_.end() ? none : ours->second);
          const MadeBehindValue::Hold baseHeld = madeValueOf(base);
          Value kept = merge->second(theirs->second, *oursHeld, *baseHeld);
          if (kept.isNull()) disk->erase(theirs);
          else theirs->second = std::move(kept);
        } else if (ours == values_.end()) {
          disk->erase(Value(changedKey));
        } else {
          (*disk)[ours->first] = ours->second;
        }
      }
      // The keys whose value the other writer changed take a new version. A value made behind
      // that the file holds as it was made stays as it is: its version tells that it is still
      // the one set here.
      for (auto& [name, theirs] : *disk) {
        const auto ours = values_.find(name);
        if (ours != values_.end() && isMadeBehind(ours->second) && sameValue(*madeValueOf(ours->second), theirs))
          theirs = ours->second;
        if (ours == values_.end() || !sameValue(ours->second, theirs)) {
          noteNewVersionLocked(name.string());
          changedByOthers = true;
        }
      }
      for (const auto& [name, ours] : values_)
        if (!disk->contains(name)) {
          noteNewVersionLocked(name.string());
          changedByOthers = true;
        }
      values_ = std::move(*disk);
    }
  }
  const std::lock_guard known(writes_->mutex);
  writes_->disk = stamp_;
}

void NSUserDefaults::takeInOthersChanges() {
  bool changedByOthers = false;
  {
    const std::lock_guard lock(mutex_);
    loadLocked();
    // Our writes under way go first: then the file is known.
    BackgroundWriter::waitFor(writerKey());
    if (!foldWritesLocked()) takeInFileLocked(changedByOthers);
  }
  if (changedByOthers) postChange();
}

std::string NSUserDefaults::writerKey() const {
  // Two objects on one file merge each other's writes as two processes do: neither replaces the
  // other's write waiting in the writer.
  return path_ + '\n' + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

std::optional<Data> NSUserDefaults::bytesOf(const Dictionary& values, const std::string& path) {
  // The values made behind are made here (on the writer's thread for a write behind); one that
  // cannot be made leaves the key as its fallback, or out. Each is written where it lies: a copy
  // of the saved games' list into a dictionary to write cost its megabytes once more.
  NSPropertyListSerialization::Entries entries;
  entries.reserve(values.size());
  // Held together until the bytes are made: a value made from another (the list's digest) finds
  // it made already.
  std::vector<MadeBehindValue::Hold> holds;
  holds.reserve(values.size());
  for (const auto& [key, value] : values) {
    const MadeBehindValue::Hold& written = holds.emplace_back(madeValueOf(value));
    if (!written->isNull()) entries.emplace_back(&key, written.get());
  }
  std::string why;
  std::optional<Data> bytes = NSPropertyListSerialization::binaryDataWithEntries(entries, &why);
  if (!bytes) {
    NSLogMessage("user defaults cannot be written: " + why);
    UnsavedFiles::noteNotSaved(path, why);
  }
  return bytes;
}

bool NSUserDefaults::writeLocked(Wait wait) {
  std::unique_lock making(makingBytes, std::defer_lock);
  std::optional<Data> bytes;
  if (wait == Wait::Done) {
    making.lock();
    if (!(bytes = bytesOf(values_, path_))) return false;
  }
  const std::uint64_t generation = ++handed_;
  unconfirmed_.insert(changed_.begin(), changed_.end());
  for (const std::string& key : changed_)
    if (const auto read = readAs_.find(key); read != readAs_.end()) unconfirmedReadAs_.try_emplace(key, read->second);
  changed_.clear();
  readAs_.clear();
  rewrite_ = false;
  if (wait == Wait::Done) {
    // Written here, as every write was before there was a writer: the caller waits for it anyway,
    // and its failure is told on the caller's thread.
    writeFile(*writes_, path_, *bytes, generation);
    bytes.reset();
    making.unlock();
    foldWritesLocked();
    const std::lock_guard lock(writes_->mutex);
    return writes_->written;
  }
  // Only the values are handed over here; their bytes cost many times more (BM_PreferencesBytes:
  // the largest preferences accepted, 61 MB, take 1.5 s to make and 6 to 20 ms to copy) and are
  // made on the writer's thread. Not even the values are copied: each array, dictionary or data
  // is moved once into a holder that the writer's snapshot shares (the kept places of a long
  // history alone are a thousand entries, which every move's save copied, BM_MoveSaveWith1000Matches).
  // A value set later replaces its key's holder, and never changes the one shared.
  for (auto& [key, value] : values_)
    if (isShared(value)) value = Value(MadeBehindValue::holding(std::move(value)));
  const Ref<NSObject> self = weak_from_this().lock();
  BackgroundWriter::write(writerKey(), [writes = writes_, path = path_, values = values_, generation,
                                        owner = std::weak_ptr<NSObject>(self)] {
    std::unique_lock making(makingBytes);
    if (const std::optional<Data> made = bytesOf(values, path)) {
      writeFile(*writes, path, *made, generation);
    } else {
      const std::lock_guard lock(writes->mutex);
      writes->done = generation;
      writes->written = false;
      writes->raced = false;
    }
    making.unlock();
    const std::lock_guard lock(writes->mutex);
    // Merged with what the other process wrote, on the main loop, which every save of play runs on.
    if (writes->done == generation && writes->raced)
      NSRunLoop::performOnMainThread([owner] {
        if (const auto defaults = std::dynamic_pointer_cast<NSUserDefaults>(owner.lock())) defaults->synchronizeBehind();
      });
  });
  return true;
}

void NSUserDefaults::writeFile(Writes& writes, const std::string& path, const Data& bytes, std::uint64_t generation) {
  const FolderLock lock(folderOf(path));
  FileStamp known;
  {
    const std::lock_guard hold(writes.mutex);
    known = writes.disk;
  }
  const bool raced = stampOf(path) != known;
  const bool written = !raced && NSData::writeToFile_atomically(bytes, path, true);
  if (!raced && !written) NSLogMessage("user defaults cannot be written to " + path + ": " + std::strerror(errno));
  // Told under the folder's lock, so that whoever takes it next knows what the file is.
  const std::lock_guard hold(writes.mutex);
  writes.done = generation;
  writes.written = written;
  writes.raced = raced;
  if (written) writes.disk = stampOf(path);
}

bool NSUserDefaults::synchronize() { return synchronizeWaiting(Wait::Done); }

bool NSUserDefaults::synchronizeBehind() { return synchronizeWaiting(Wait::Behind); }

bool NSUserDefaults::synchronizeWaiting(Wait wait) {
  bool changedByOthers = false;
  bool done;
  {
    const std::lock_guard lock(mutex_);
    if (writesHeld_ > 0) return true;
    done = synchronizeLocked(changedByOthers, wait);
  }
  if (changedByOthers) postChange();
  return done;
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

bool NSUserDefaults::releaseWritesBehind() {
  {
    const std::lock_guard lock(mutex_);
    if (writesHeld_ > 0) --writesHeld_;
  }
  return synchronizeBehind();
}

void NSUserDefaults::postChange() {
  const Ref<NSObject> self = weak_from_this().lock();
  NSNotificationCenter::defaultCenter().postNotificationName_object(NSUserDefaultsDidChangeNotification,
                                                                    self ? Value(self) : Value());
}

void NSUserDefaults::mergeKeyWith(const std::string& key, Merge merge) {
  mergeKeyFromBaseWith(key, [merge = std::move(merge)](const Value& theirs, const Value& ours, const Value&) {
    return merge(theirs, ours);
  });
}

void NSUserDefaults::mergeKeyFromBaseWith(const std::string& key, MergeFromBase merge) {
  const std::lock_guard lock(mutex_);
  merges_[key] = std::move(merge);
}

void NSUserDefaults::registerDefaults(const Dictionary& defaults) {
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_[key] = value;
  }
  postChange();
}

MadeBehindValue::Hold NSUserDefaults::lookupLocked(const std::string& key) const {
  loadLocked();
  const Value name(key);
  if (const auto it = values_.find(name); it != values_.end()) return madeValueOf(it->second);
  if (const auto it = registered_.find(name); it != registered_.end()) return madeValueOf(it->second);
  static const Value none;
  return madeValueOf(none);
}

Value NSUserDefaults::lookup(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  return *lookupLocked(key);
}

Value NSUserDefaults::objectForKey(const std::string& key) const { return lookup(key); }

void NSUserDefaults::withObjectForKey(const std::string& key, const std::function<void(const Value&)>& read) const {
  const std::lock_guard lock(mutex_);
  read(*lookupLocked(key));
}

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
    static const Value none;
    const Value& holds = held == values_.end() ? none : held->second;
    if (!sameHeld(holds, value)) {
      noteNewVersionLocked(key);
      if (const auto made = value.objectAs<MadeBehindValue>(); made && held != values_.end()) {
        // The value replaced, however large, is handed on rather than copied: held as a value
        // made already, it is both what the file held and what the new one falls back to.
        if (!isMadeBehind(held->second)) held->second = Value(MadeBehindValue::holding(std::move(held->second)));
        made->setFallback(held->second);
      }
      // A change is judged against the value last read from the file (or written there), not
      // against the calls made: set back to that value, the key is unchanged again, and the
      // newer value another process may have written meanwhile is not replaced by it.
      // A value made behind is judged by itself only (set back to the one the file held, it is a
      // change still, and written once more): what the file held is not held for it, as the
      // value it replaced, however large, is let go on the writer's thread (the fallback) and
      // not on the caller's.
      if (!changed_.contains(key))
        readAs_[key] = isMadeBehind(value) ? Value(Ref<NSObject>(std::make_shared<NSObject>())) : holds;
      const auto read = readAs_.find(key);
      const bool backToRead = read != readAs_.end() && sameHeld(read->second, value);
      if (value.isNull())
        values_.erase(held);
      else
        values_[Value(key)] = std::move(value);
      if (backToRead) {
        changed_.erase(key);
        readAs_.erase(read);
      } else {
        changed_.insert(key);
      }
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

void NSUserDefaults::setValueMadeBehind_forKey(const Ref<MadeBehindValue>& value, const std::string& key) {
  store(key, value ? Value(value) : Value());
}

std::uint64_t NSUserDefaults::versionOfKey(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  loadLocked();
  const auto version = versions_.find(key);
  return version == versions_.end() ? loadVersion_ : version->second;
}

void NSUserDefaults::noteNewVersionLocked(const std::string& key) { versions_[key] = ++lastValueVersion; }

void NSUserDefaults::setInteger_forKey(std::int64_t value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setFloat_forKey(float value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setDouble_forKey(double value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::setBool_forKey(bool value, const std::string& key) { store(key, Value(value)); }
void NSUserDefaults::removeObjectForKey(const std::string& key) { store(key, Value()); }

Dictionary NSUserDefaults::dictionaryRepresentation() const {
  const std::lock_guard lock(mutex_);
  loadLocked();
  Dictionary all = registered_;
  for (const auto& [key, value] : values_) all[key] = *madeValueOf(value);
  return all;
}
