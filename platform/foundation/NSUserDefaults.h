#pragma once
// The game's settings store. The standard defaults live in the binary property list
// Library/Preferences/net.vorlix.mac.plist of the container (NSPathUtilities.h), read on first
// use and written atomically by synchronize (and once more on the way out of the process, by
// writeUnsavedChangesBeforeExit, if something is left unwritten).
//
// Values are what a property list holds: strings, numbers, bools, data, dates, and arrays and
// dictionaries (with string keys) of them. Setting anything else is refused and reported.
// Registered defaults answer for keys that hold no value of their own; they are not stored and
// survive the removal of that value.
//
// Several processes may share the file: synchronize reads it again when another process has
// replaced it since, and merges, our own unsynchronized changes winning for the keys they touch
// (or merged with the file's by the key's merge, mergeKeyWith), every other key taking the
// file's value. A key is ours to write only when it differs from what the file held when we last
// read (or wrote) it: set to that value again, or set and then set back, it is no change, and a
// newer value another process wrote stays; a removal is a change;
// the read-merge-write is done under a lock on the folder, so two writers never lose each
// other's keys. A damaged file is moved aside as <file>.damaged (then .damaged-2, ..., none
// where one holds the same bytes already: DamagedFile) and reported; the defaults then start empty.
//
// synchronize writes the file on the caller's thread, after any write of this object's still
// under way; synchronizeBehind hands the values to the BackgroundWriter and returns (each array,
// dictionary or data is moved once into a holder the writer shares, MadeBehindValue::holding,
// and read through it: a move's save copies no large value).
// Writes of one object reach the disk in order, the newest state of the file winning over one
// still waiting. A write behind checks, under the folder's lock, that the file is still the one
// this object last read or wrote; when another process replaced it in between, nothing is
// written and the next synchronize (asked for at once on the main loop) merges as above.
//
// Every operation is safe from any thread. Each change posts NSUserDefaultsDidChangeNotification
// (NSNotificationCenter.h), on the thread that made the change, with no lock held.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>

#include "MadeBehindValue.h"
#include "NSObject.h"
#include "Value.h"

class NSUserDefaults : public NSObject {
 public:
  static Ref<NSUserDefaults> standardUserDefaults();
  // Synchronizes the standard defaults and lets them go: the next standardUserDefaults() reads
  // the file of the container in use then (tests move the container between cases).
  static void resetStandardUserDefaults();
  // Kept beside the standard defaults in a file of their own (Preferences/Kept/net.vorlix.mac.plist
  // in the Library), which an earlier release of the game neither reads nor writes: what this
  // release stored, to be found again where an earlier release wrote the standard file whole
  // from what it had read before. Reset and written on the way out with the standard ones.
  static Ref<NSUserDefaults> keptUserDefaults();
  // Writes what the standard defaults hold unwritten, so that a setting changed without
  // synchronize is not lost, and posts nothing, then or later (UnsavedFiles still lists a
  // failure). For the way out of the process: the game calls it before it returns from main, so
  // that its exit status counts this write; it runs once more when the process exits (atexit),
  // for a process that ends otherwise.
  static void writeUnsavedChangesBeforeExit();

  // Defaults kept in the given file; the standard ones use the container's preferences file.
  explicit NSUserDefaults(std::string plistPath);
  std::string className() const override { return "NSUserDefaults"; }
  const std::string& plistPath() const { return path_; }

  // Adds to the registered defaults (a key registered again takes the new value).
  void registerDefaults(const Dictionary& defaults);

  // How our change of `key` meets the file's value when another process replaced the file
  // since this object read it: `merge(theirs, ours)` is kept, where ours would win; ours is null
  // where this object removed the key, and a null result removes it. For a value that either
  // process may add to (the power plant's slots bought, the turns kept unsent). It runs with these
  // defaults locked, so it must not use them.
  using Merge = std::function<Value(const Value& theirs, const Value& ours)>;
  void mergeKeyWith(const std::string& key, Merge merge);
  // The same, told also what the file held for the key when this object last read or wrote it
  // (null: none), so that a value both add to keeps both additions: theirs + (ours - base).
  using MergeFromBase = std::function<Value(const Value& theirs, const Value& ours, const Value& base)>;
  void mergeKeyFromBaseWith(const std::string& key, MergeFromBase merge);

  // Null when the key holds nothing.
  Value objectForKey(const std::string& key) const;
  // Hands the key's value (null when it holds nothing) to `read` where these defaults hold it,
  // not copied: for a value as large as the saved games' list. `read` runs with these defaults
  // locked, so it must not use them.
  void withObjectForKey(const std::string& key, const std::function<void(const Value&)>& read) const;
  // A string, or the text of a number ("3", "0.5", "1" for YES); none for anything else.
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::optional<Array> arrayForKey(const std::string& key) const;
  std::optional<Dictionary> dictionaryForKey(const std::string& key) const;
  std::optional<Data> dataForKey(const std::string& key) const;
  // Numbers, and strings by their leading number ("YES"/"true" for boolForKey); 0 / NO for a
  // missing key or a value of any other kind.
  std::int64_t integerForKey(const std::string& key) const;
  float floatForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;

  // A null value removes the key.
  void setObject_forKey(const Value& value, const std::string& key);
  void setInteger_forKey(std::int64_t value, const std::string& key);
  void setFloat_forKey(float value, const std::string& key);
  void setDouble_forKey(double value, const std::string& key);
  void setBool_forKey(bool value, const std::string& key);
  void removeObjectForKey(const std::string& key);
  // Sets a value made behind (MadeBehindValue.h): the writer's thread makes it for the file, and
  // a reader of the key on any thread makes it first if it reads it before. The value it
  // replaces is its fallback, handed over, not copied.
  void setValueMadeBehind_forKey(const Ref<MadeBehindValue>& value, const std::string& key);
  // A number that changes whenever the key's value does: set here to another value, or taken in
  // from the file another writer replaced with another value. Never the same for two values
  // over the process, whichever defaults object held them: a save that noted it when it stored
  // a value knows, without reading that value, that the key still holds it.
  std::uint64_t versionOfKey(const std::string& key) const;

  // Reads the file on a thread of its own, for a caller that needs these defaults later and has
  // other work first: the first use then waits for that read, if still under way, instead of
  // making it (the start reads the kept defaults, 6 MB for a long history, while it sets up).
  void readAhead();

  // Every key that answers: the registered defaults overlaid with the stored values.
  Dictionary dictionaryRepresentation() const;

  // Where the last damaged file this object read was moved aside (the values it held are no
  // longer in these defaults); empty when none was.
  std::string damagedFileKeptAs() const;

  // Writes our changes now (and takes in those of other processes); false when the file could
  // not be written, in which case the changes are kept for the next try. Nothing is written
  // when nothing changed: setting a key to the value it holds, or back to the value the file
  // held when last read, is no change.
  bool synchronize();
  // Synchronizes without waiting for the disk: the values are handed (shared) to the
  // BackgroundWriter, whose thread makes the file's bytes and writes them, after the writes
  // handed over before them. True once handed over (or while writes are held); the write's
  // outcome goes to UnsavedFiles, and a write that failed leaves the changes for the next
  // synchronize. For the saves of play, which must not wait on a slow disk nor on making the
  // bytes of large preferences.
  bool synchronizeBehind();
  // Takes in what other processes wrote since this object last read or wrote the file, merged
  // as synchronize merges it, and writes nothing; it waits for this object's writes under way
  // first. For a save that must judge what the file holds now.
  void takeInOthersChanges();
  // What names this object's writes in the BackgroundWriter: a save that must reach the disk
  // after the values handed over before it follows this key.
  std::string writerKey() const;

  // Start-up and the save on leaving go through parts that each synchronize their own values:
  // while writes are held, synchronize keeps the changes (and answers true), so that the file,
  // however large, is written once when the hold ends. Holds nest: the outermost release writes.
  void holdWrites();
  // Ends a hold; the last one writes what changed during it, if anything. False when that write
  // failed.
  bool releaseWrites();
  // Ends a hold as releaseWrites does, but the last one hands what changed to the writer
  // (synchronizeBehind) rather than waiting for it: for the start, whose first screen must not
  // wait on making and writing the preferences, however large. A quit still writes it: the way
  // out drains the writer (writeUnsavedChangesBeforeExit).
  bool releaseWritesBehind();

 private:
  // What tells one version of the file from another: an atomic write makes a new inode.
  struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };

  FileStamp stampOnDisk() const;
  // The file's dictionary (empty when there is no file); none when it was damaged and moved
  // aside. Records the stamp of what was read.
  std::optional<Dictionary> readFileLocked() const;
  void loadLocked() const;
  // What the writer thread tells of this object's writes. Shared with the saves handed over,
  // and guarded by its own lock, never by mutex_, which a synchronize holds while it waits for
  // the writer.
  struct Writes {
    std::mutex mutex;
    std::uint64_t done = 0;  // the newest write that ended (earlier ones were replaced)
    bool written = true;     // whether it reached the disk
    bool raced = false;      // another process had replaced the file: it was not written
    FileStamp disk;          // the file as this object last read or wrote it
  };
  enum class Wait { Done, Behind };

  // synchronize and synchronizeBehind: the lock, the hold, and the post of others' changes.
  bool synchronizeWaiting(Wait wait);
  // Brings in other processes' changes and writes ours, or hands ours to the writer; tells
  // whether values changed under us.
  bool synchronizeLocked(bool& changedByOthers, Wait wait);
  // Reads the file when another process replaced it since and merges our changes into it.
  void takeInFileLocked(bool& changedByOthers);
  // Writes the values (Wait::Done: here, telling the outcome) or hands them to the writer.
  bool writeLocked(Wait wait);
  // Takes in the outcome of our last write; true while it is still waiting or under way.
  bool foldWritesLocked();
  // The file's bytes; none, told to UnsavedFiles, when the values cannot be made into them.
  static std::optional<Data> bytesOf(const Dictionary& values, const std::string& path);
  // Runs on the writer thread, or on the caller's for a synchronize that waits.
  static void writeFile(Writes& writes, const std::string& path, const Data& bytes, std::uint64_t generation);
  static FileStamp stampOf(const std::string& path);
  // What the key holds, as these defaults hold it (null when nothing); a value held here is
  // valid while locked, one made behind while the hold is.
  MadeBehindValue::Hold lookupLocked(const std::string& key) const;
  Value lookup(const std::string& key) const;
  void store(const std::string& key, Value value);
  void noteNewVersionLocked(const std::string& key);
  void postChange();

  const std::string path_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable FileStamp stamp_;
  mutable Dictionary values_;
  Dictionary registered_;
  std::map<std::string, MergeFromBase> merges_;
  // Keys set or removed since the last successful write.
  std::set<std::string> changed_;
  // For the changed keys: the value the file held when last read (null: none); after a write
  // that failed, the value the file still holds.
  std::map<std::string, Value> readAs_;
  // Set when the file on disk no longer holds our values (it was damaged) and must be rewritten.
  mutable bool rewrite_ = false;
  int writesHeld_ = 0;
  const std::shared_ptr<Writes> writes_ = std::make_shared<Writes>();
  // The newest write handed to the writer (0: none yet), and the newest whose outcome was taken in.
  std::uint64_t handed_ = 0;
  std::uint64_t folded_ = 0;
  // The keys of the writes handed over and not known to be on the disk yet: ours in a merge,
  // and changed again when the write fails.
  std::set<std::string> unconfirmed_;
  // For those keys: what the file held before the first of those writes, which the file holds
  // still when they fail.
  std::map<std::string, Value> unconfirmedReadAs_;
  mutable std::string damagedFileKeptAs_;
  // versionOfKey: the keys whose value changed since the file was first read; the others have
  // the version of that read.
  std::map<std::string, std::uint64_t> versions_;
  mutable std::uint64_t loadVersion_ = 0;
};
