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
// replaced it since, and merges, our own unsynchronized changes winning for the keys they touch;
// the read-merge-write is done under a lock on the folder, so two writers never lose each
// other's keys. A damaged file is moved aside as <file>.damaged (then .damaged-2, ..., or onto
// the copy that holds the same bytes already) and reported; the defaults then start empty.
//
// Every operation is safe from any thread. Each change posts NSUserDefaultsDidChangeNotification
// (NSNotificationCenter.h), on the thread that made the change, with no lock held.
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>

#include "NSObject.h"
#include "Value.h"

class NSUserDefaults : public NSObject {
 public:
  static Ref<NSUserDefaults> standardUserDefaults();
  // Synchronizes the standard defaults and lets them go: the next standardUserDefaults() reads
  // the file of the container in use then (tests move the container between cases).
  static void resetStandardUserDefaults();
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

  // Null when the key holds nothing.
  Value objectForKey(const std::string& key) const;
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

  // Every key that answers: the registered defaults overlaid with the stored values.
  Dictionary dictionaryRepresentation() const;

  // Where the last damaged file this object read was moved aside (the values it held are no
  // longer in these defaults); empty when none was.
  std::string damagedFileKeptAs() const;

  // Writes our changes now (and takes in those of other processes); false when the file could
  // not be written, in which case the changes are kept for the next try. Nothing is written
  // when nothing changed: setting a key to the value it holds is no change.
  bool synchronize();

  // Start-up and the save on leaving go through parts that each synchronize their own values:
  // while writes are held, synchronize keeps the changes (and answers true), so that the file,
  // however large, is written once when the hold ends. Holds nest: the outermost release writes.
  void holdWrites();
  // Ends a hold; the last one writes what changed during it, if anything. False when that write
  // failed.
  bool releaseWrites();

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
  // Brings in other processes' changes and writes ours; tells whether values changed under us.
  bool synchronizeLocked(bool& changedByOthers);
  Value lookupLocked(const std::string& key) const;
  Value lookup(const std::string& key) const;
  void store(const std::string& key, Value value);
  void postChange();

  const std::string path_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable FileStamp stamp_;
  mutable Dictionary values_;
  Dictionary registered_;
  // Keys set or removed since the last successful write.
  std::set<std::string> changed_;
  // Set when the file on disk no longer holds our values (it was damaged) and must be rewritten.
  mutable bool rewrite_ = false;
  int writesHeld_ = 0;
  mutable std::string damagedFileKeptAs_;
};
